/*
 * Lets the operator edit a ledger's opening lines in a grid and stores them as a set. Two constant
 * descriptions supply what differs between the two windows, and `OpeningWindow` reads its own
 * through a reference. Opening retrieves the lines of the description's kind, `add_line` adds
 * prefilled rows, and edits and deletions wait in the grid until `save` writes them in one unit of
 * work. The save button and the closing question both end in that same `save`.
 */
#include "coredocs/cashbook/opening_balances.h"

#include <set>

#include "common/books/cash.h"
#include "common/functions.h"
#include "common/globals.h"
#include "common/trade/hint_line.h"
#include "common/trade/unit_of_work.h"
#include "common/vocabulary.h"
#include "common/windows/row_conflicts.h"
#include "coredocs/cashbook/closing.h"
#include "runtime/objects/registry.h"
#include "runtime/sql/transaction.h"
#include "runtime/values/clock.h"
#include "runtime/windows/controls.h"
#include "runtime/windows/datawindow.h"
#include "runtime/windows/message_box.h"
#include "runtime/windows/window.h"

namespace cashbook {
namespace {

const OpeningBalances receivables{
    .window = "w_report_cred_temp",
    .kind = cash::opening_receivable,
    .partner_kind = partners::customer,
    .ledger = "receivables",
    .grid = "dw_report_cred_temp",
    .title = "期初应收款",
};

const OpeningBalances payables{
    .window = "w_report_debt_temp",
    .kind = cash::opening_payable,
    .partner_kind = partners::supplier,
    .ledger = "payables",
    .grid = "dw_report_debt_temp",
    .title = "期初应付款",
};

class OpeningWindow : public rt::Window {
  public:
    explicit OpeningWindow(const OpeningBalances& d) : Window(std::string(d.window)), d_(d) {
        set_title(std::string(d_.title));
        preferred_size = {900, 560};
        cb_1.set_text("增加");
        cb_2.set_text("删除");
        cb_3.set_text("保存");
        cb_4.set_text("关闭");
        st_2.set_text(std::string(d_.title) + "日期");
        dw_1.set_dataobject(d_.grid);
        st_1.set_text("提示：每行填写一个单位和建帐时的欠款金额；回车按部分名称查找单位。");
        on("open", [this] { open(); });
        on("closequery", [this] { return ask_to_save(dw_1, [this] { return save(); }); });
        on("timer", [this] { trade::HintLine(st_1).blink(); });
        cb_1.on("clicked", [this] { add_line(); });
        // The row leaves the grid without a question; the removal is pending until `save`, and
        // `ask_to_save` counts it.
        cb_2.on("clicked", [this] {
            if (dw_1.get_row() > 0) dw_1.delete_row(dw_1.get_row());
        });
        cb_3.on("clicked", [this] { save(); });
        cb_4.on("clicked", [this] { close(); });
        dw_1.on("ue_enter", [this] {
            if (dw_1.accept_text() != 1) return -1;
            // The answer is not used: the cursor moves on even when the look-up window opened,
            // where `FormWindow::enter` would stay in the cell.
            if (dw_1.get_column_name() == "khmc") look_up_partner(dw_1, std::string(d_.window));
            dw_1.move_as_tab();
            return -1;
        });
        dw_1.on("ue_key", [this] { cb_1.trigger("clicked"); });
        using namespace rt;
        // The frame shows nothing of its own: it stands past the date, in the room the row leaves.
        layout(Column{Row{st_2, uo_1, Space{}, gb_1}, Grow{dw_1}, Row{Grow{st_1}, cb_1, cb_2, cb_3, cb_4}});
        tab_as_laid_out();
    }

    rt::Button cb_4{*this, "cb_4"};
    rt::Button cb_3{*this, "cb_3"};
    rt::Button cb_2{*this, "cb_2"};
    rt::Button cb_1{*this, "cb_1"};
    rt::StaticText st_2{*this, "st_2"};
    rt::DateControl uo_1{*this, "uo_1"};
    rt::StaticText st_1{*this, "st_1"};
    rt::DataWindow dw_1{*this, "dw_1"};
    rt::GroupBox gb_1{*this, "gb_1"};

  private:
    void open() {
        fn::f_window_init(*this);
        dw_1.set_trans_object(SQLCA);
        // The partners first, so that the stored lines show their names.
        list_partners(dw_1, {rt::Value(d_.partner_kind)});
        if (dw_1.retrieve({rt::Value(d_.kind)}) > 0) {
            // A table name cannot be a bound parameter, so the ledger is joined into the text from
            // the constants above, while the kind is bound.
            const auto date = SQLCA.select_one("select max(rq) from " + std::string(d_.ledger) + " where types = ?1",
                                               {rt::Value(d_.kind)});
            if (date) fn::f_setdate(uo_1, date->front().display());
        }
        start_timer(0.5);
    }

    void add_line() {
        // A date that does not parse falls back to today.
        const auto date = rt::Date::parse(fn::f_getdate(uo_1)).value_or(rt::clock::today());
        const long row = dw_1.insert_row();
        dw_1.scroll_to_row(row);
        dw_1.set_item(row, "ready_money", rt::Value(rt::Decimal()));
        // The date query in `open` selects by `types`, so a line needs the kind here to count
        // towards it.
        dw_1.set_item(row, "types", rt::Value(d_.kind));
        dw_1.set_item(row, "bh", rt::Value(d_.kind));
        dw_1.set_item(row, "empname", rt::Value(gstr_user.empname));
        dw_1.set_item(row, "ywy", rt::Value(gstr_user.empname));
        // Day from the box, time from the clock: an earlier day chosen at 14:30 is stored as that
        // day at 14:30.
        dw_1.set_item(row, "rq", rt::Value(rt::DateTime(date, rt::clock::now().time())));
        dw_1.set_focus();
        dw_1.set_row(row);
        dw_1.set_column("khmc");
    }

    // The lines as they stand, and every partner they name that the list lacks, as one.
    bool save() {
        if (dw_1.accept_text() != 1) return false;
        // On closing, this second question follows the one in `ask_to_save`; any answer but yes
        // returns false, which keeps the window open.
        if (rt::message_box("", "是否确认保存单据?", rt::Icon::exclamation, rt::Buttons::yes_no, 2) != 1) return false;
        if (fn::f_save_text(this, &dw_1) != "yes") return false;
        const bool stored = trade::store_in_books(trade::Saving::whole_set, std::string(d_.kind), nullptr, [&] {
            conflicts::update_told(dw_1);
            // This takes in every row now in the grid, changed or not; deleted rows have left it,
            // so their partners are not added.
            for (long row = 1; row <= dw_1.row_count(); ++row)
                books::keep_partner(SQLCA, dw_1.get_item_string(row, "khmc"), d_.partner_kind);
        });
        if (!stored) return false;
        close();
        return true;
    }

    const OpeningBalances& d_;
};

}  // namespace

void offer_opening_balances(rt::Registry& registry) {
    // `d` is copied into the factory, since the loop variable is gone by the time a window is
    // made; the description it points to lasts as long as the program.
    for (const OpeningBalances* d : {&receivables, &payables})
        registry.add_window(std::string(d->window), [d] { return std::make_unique<OpeningWindow>(*d); });
}

}  // namespace cashbook
