/*
 * Shows the orders not yet collected and hands the work on them to other windows. A click on a
 * status refills the device names, a click on a name filters the orders, and a click on an order
 * shows its parts and labour through `lines_`. Change, collect and delete act on the current row
 * of `dw_1`. The order window triggers `ue_reload` when it closes, which brings the lists up to
 * date.
 */
#include "extradocs/repair_orders/repair_browser.h"

#include <stdexcept>

#include "common/books/tables.h"
#include "common/functions.h"
#include "common/globals.h"
#include "extradocs/repair_orders/repair_order.h"
#include "runtime/datawindow/expression.h"
#include "runtime/objects/registry.h"
#include "runtime/services/grid_print.h"
#include "runtime/sql/transaction.h"
#include "runtime/windows/application.h"
#include "runtime/windows/layout.h"
#include "runtime/windows/message_box.h"

namespace repairs {
namespace {

// A collection writes this status to `djflag`; given to the retrieve of `dw_1`, it keeps such
// orders off the list.
const rt::Value leave_out_collected{std::string(collected)};

}  // namespace

w_repair_find::w_repair_find() : Window("w_repair_find") {
    set_title("维修单查询");
    preferred_size = {1200, 680};
    cb_3.set_text("新  单");
    cb_4.set_text("修  改");
    cb_6.set_text("取  机");
    cb_5.set_text("删  除");
    cb_2.set_text("维修历史");
    cb_1.set_text("打  印");
    cb_7.set_text("关  闭");
    st_9.set_text("单击状态列出其机器名称，单击机器名称筛选维修单");
    st_1.set_text("提示：取机时在列表中选中维修单，单击“取机”结算收款；结算金额计入现金收入。");
    uo_1.set_visible(false);
    dw_4.set_dataobject("d_repair_names");
    dw_5.set_dataobject("d_repair_states");
    using namespace rt;
    // The frames show nothing of their own: they stand after the buttons' stretch.
    layout(Column{Grow{Row{Column{st_9, dw_5, Grow{dw_4}}, Grow{Column{Grow{dw_1}, Row{Grow{dw_2}, Grow{dw_3}}}}}},
                  st_1, Row{cb_3, cb_4, cb_6, cb_5, Space{}, gb_1, gb_2, gb_3, cb_2, cb_1, cb_7}});
    tab_as_laid_out();

    on("open", [this] { open(); });
    on("timer", [this] { hint_.blink(); });
    // The order window finds this window by its class name and triggers the event by this string,
    // so both must stay the same there.
    on("ue_reload", [this] { reload(); });
    on("printa4", [this] { rt::print::print_grid(dw_1); });
    dw_5.on("clicked", [this] { choose_state(); });
    dw_4.on("clicked", [this] { choose_device(); });
    dw_1.on("clicked", [this] { lines_.show_clicked(); });
    // Opened without a number, the order window draws a fresh one and starts a new order.
    cb_3.on("clicked", [] { rt::open("w_repair_temp"); });
    cb_4.on("clicked", [this] { change(false); });
    cb_6.on("clicked", [this] { change(true); });
    cb_5.on("clicked", [this] { remove(); });
    cb_2.on("clicked", [] { rt::open("w_repair_title_h"); });
    cb_1.on("clicked", [this] {
        if (rt::Registry::instance().has_window("w_printchoose"))
            rt::open("w_printchoose", "w_repair_find");
        else
            rt::print::print_grid(dw_1);
    });
    cb_7.on("clicked", [this] { close(); });
}

// The grids need their transaction before the first retrieve. The device names start with those of
// the first status, and the half-second timer drives the blinking hint.
void w_repair_find::open() {
    fn::f_window_init(*this);
    lines_.bind();
    dw_4.set_trans_object(SQLCA);
    dw_5.set_trans_object(SQLCA);
    dw_1.retrieve({leave_out_collected});
    if (dw_5.retrieve() > 0) dw_4.retrieve({dw_5.get_item(1, "djflag")});
    lines_.show_current();
    start_timer(0.5);
}

void w_repair_find::choose_state() {
    const long row = dw_5.get_clicked_row();
    if (row > 0) dw_4.retrieve({dw_5.get_item(row, "djflag")});
}

// Each device name replaces the last one's filter. The lines stay those of the order shown
// last, until an order of the narrowed list is clicked.
void w_repair_find::choose_device() {
    // A click off the rows keeps the present filter. A row without a name needs `isnull`, since a
    // comparison with null matches nothing. `set_filter` only stores the expression; `filter`
    // applies it.
    const long row = dw_4.get_clicked_row();
    if (row < 1) return;
    const auto name = dw_4.get_item_string(row, "spmc");
    dw_1.set_filter(name ? "spmc = " + rt::dw::quote(*name) : "isnull(spmc)");
    dw_1.filter();
}

// The current row can lie outside the list once a filter or a delete has shortened it: row 3 of 2
// gives an empty number, as does a null `djbh`.
std::string w_repair_find::current_order() const {
    const long row = dw_1.get_row();
    if (row < 1 || row > dw_1.row_count()) return {};
    return dw_1.get_item_string(row, "djbh").value_or("");
}

// A change starts with no collect mark, whatever another window left in the parameter.
void w_repair_find::change(bool collect) {
    const std::string number = current_order();
    // An empty number must stop here: the order window would take it for a new order.
    if (number.empty()) return;
    // The mark is set before the opening, because the order window reads it while it loads: any
    // text means collect, an empty one a plain change.
    gstr_parm.parm1 = rt::Value(std::string(collect ? collected : ""));
    rt::open("w_repair_temp", number);
}

// The order goes with its lines and whatever its settlement booked.
void w_repair_find::remove() {
    const std::string number = current_order();
    if (number.empty()) return;
    try {
        // A failure skips the commit and leaves the lists as they were, with the cause shown to
        // the operator.
        rt::sql::UnitOfWork work(SQLCA);
        books::remove_document(SQLCA, books::Document::repair, number);
        work.commit();
    } catch (const std::exception& failure) {
        rt::message_box("错误信息", std::string("删除失败!\r") + failure.what(), rt::Icon::stop);
        return;
    }
    dw_1.retrieve({leave_out_collected});
    dw_4.retrieve({leave_out_collected});
    lines_.show_current();
}

// After a repair order closes: every order still in the shop, unfiltered.
void w_repair_find::reload() {
    // The filter goes before the retrieve, so an order saved under another device name is listed
    // too.
    dw_1.set_filter("");
    dw_1.filter();
    dw_1.retrieve({leave_out_collected});
    dw_4.retrieve({leave_out_collected});
    if (dw_5.retrieve() > 0) dw_4.retrieve({dw_5.get_item(1, "djflag")});
    lines_.show_current();
}

}  // namespace repairs
