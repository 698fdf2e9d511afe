/*
 * Assembles the window that a derived class fills in: the constructor takes texts, size and form
 * definition from a `Look` and routes events to the virtual `open` and `save`. `enter` and
 * `new_record` are helpers for the derived class to call from its own handlers. Binding the form
 * to the database and starting the timer are left to the derived `open`, as nothing here does
 * either.
 */
#include "coredocs/cashbook/form_window.h"

#include "common/globals.h"
#include "common/trade/hint_line.h"
#include "coredocs/cashbook/closing.h"
#include "runtime/values/clock.h"

namespace cashbook {

FormWindow::FormWindow(const Look& look)
    : Window(std::string(look.window)), dw_2(look.second_grid ? &add<rt::DataWindow>("dw_2") : nullptr) {
    set_title(std::string(look.title));
    preferred_size = look.size;
    st_1.set_text(std::string(look.hint));
    cb_1.set_text("保存");
    cb_2.set_text("关闭");
    dw_1.set_dataobject(std::string(look.form));
    // The handlers reach `open` and `save` only when an event fires; called straight from this
    // constructor, the pure virtuals would have no derived body to run.
    on("open", [this] { open(); });
    on("closequery", [this] { return ask_to_save(dw_1, [this] { return save(); }); });
    on("timer", [this] { trade::HintLine(st_1).blink(); });
    cb_1.on("clicked", [this] { save(); });
    cb_2.on("clicked", [this] { close(); });
    using namespace rt;
    // The form's frame shows nothing of its own: it stands where the hint line leaves room.
    layout(Column{Grow{dw_1}, Row{Grow{st_1}, gb_1, cb_1, cb_2}});
    tab_road({&dw_1, &cb_1, &cb_2});
}

void FormWindow::enter(bool both_ways) {
    // Typed text is taken into the row first, so the copies below read the new amount.
    if (dw_1.accept_text() != 1) return;
    const long row = dw_1.get_row();
    if (row < 1) return;
    const std::string column = dw_1.get_column_name();
    if (column == "khmc") {
        look_up_partner(dw_1, class_name());
        return;
    }
    const rt::Num nothing(rt::Decimal{});
    if (column == "account_rec") dw_1.set_item(row, "ready_money", rt::Value(dw_1.get_item_decimal(row, column)));
    // With cash 50 typed and 0 due, 50 becomes due as well; an amount due of 30 stays 30.
    if (both_ways && column == "ready_money" && dw_1.get_item_decimal(row, "account_rec") == nothing)
        dw_1.set_item(row, "account_rec", rt::Value(dw_1.get_item_decimal(row, column)));
    dw_1.move_as_tab();
}

long FormWindow::new_record(const std::string& bh, std::string_view types) {
    const long row = dw_1.insert_row();
    dw_1.set_item(row, "rq", rt::Value(rt::clock::now()));
    dw_1.set_item(row, "bh", rt::Value(bh));
    dw_1.set_item(row, "types", rt::Value(std::string(types)));
    dw_1.set_item(row, "account_rec", rt::Value(rt::Decimal()));
    dw_1.set_item(row, "ready_money", rt::Value(rt::Decimal()));
    dw_1.set_item(row, "ywy", rt::Value(gstr_user.empname));
    dw_1.set_item(row, "empname", rt::Value(gstr_user.empname));
    dw_1.scroll_to_row(row);
    return row;
}

}  // namespace cashbook
