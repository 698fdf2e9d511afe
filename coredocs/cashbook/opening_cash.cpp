#include "coredocs/cashbook/opening_cash.h"

#include "common/books/cash.h"
#include "common/functions.h"
#include "common/globals.h"
#include "common/trade/hint_line.h"
#include "common/vocabulary.h"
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

constexpr const char* window_name = "w_finance_income_setvalue";

class w_finance_income_setvalue : public rt::Window {
  public:
    w_finance_income_setvalue() : Window(window_name) {
        set_title("期初现金");
        preferred_size = {640, 380};
        st_1.set_text("提示：填写建帐时的现金金额，保存后计入现金帐。");
        cb_1.set_text("保存");
        cb_2.set_text("关闭");
        dw_2.set_visible(false);
        dw_1.set_dataobject("dw_finance_setvalue");
        on("open", [this] { open(); });
        on("closequery", [this] { return ask_to_save(dw_1, [this] { return save(); }); });
        on("timer", [this] { trade::HintLine(st_1).blink(); });
        cb_1.on("clicked", [this] { save(); });
        cb_2.on("clicked", [this] { close(); });
        dw_1.on("ue_enter", [this] {
            enter();
            return -1;
        });
        using namespace rt;
        layout(Column{Grow{dw_1}, Row{Grow{st_1}, cb_1, cb_2}});
    }

    rt::StaticText st_1{*this, "st_1"};
    rt::Button cb_2{*this, "cb_2"};
    rt::Button cb_1{*this, "cb_1"};
    rt::DataWindow dw_2{*this, "dw_2"};
    rt::DataWindow dw_1{*this, "dw_1"};
    rt::GroupBox gb_1{*this, "gb_1"};

  private:
    void open() {
        const rt::DateTime stamp = rt::clock::now();
        fn::f_window_init(*this);
        dw_1.set_trans_object(SQLCA);
        // Entry starts at the amount; the cursor goes there straight.
        dw_1.set_column("account_rec");
        const long rows = dw_1.retrieve({rt::Value(cash::opening_cash)});
        list_partners(dw_1);
        dw_2.set_trans_object(SQLCA);
        if (rows == 0) {
            const long row = dw_1.insert_row();
            dw_1.scroll_to_row(row);
            dw_1.set_item(row, "rq", rt::Value(stamp));
            dw_1.set_item(row, "types", rt::Value(cash::opening_cash));
            dw_1.set_item(row, "khmc", rt::Value(cash::opening_cash));
            dw_1.set_item(row, "bh", rt::Value(cash::opening_cash_number));
            dw_1.set_item(row, "account_rec", rt::Value(rt::Decimal()));
            dw_1.set_item(row, "ready_money", rt::Value(rt::Decimal()));
            dw_1.set_item(row, "ywy", rt::Value(gstr_user.empname));
            dw_1.set_item(row, "empname", rt::Value(gstr_user.empname));
            dw_1.set_focus();
        }
        if (dw_1.row_count() > 0) dw_1.set_row(1);
        start_timer(0.5);
    }

    void enter() {
        if (dw_1.accept_text() != 1) return;
        const long row = dw_1.get_row();
        if (row < 1) return;
        const std::string column = dw_1.get_column_name();
        if (column == "khmc") {
            look_up_partner(dw_1, window_name);
            return;
        }
        if (column == "account_rec")
            dw_1.set_item(row, "ready_money", rt::Value(dw_1.get_item_decimal(row, "account_rec")));
        dw_1.move_as_tab();
    }

    // The cash is always the amount typed, whatever the second box holds.
    bool save() {
        if (dw_1.accept_text() != 1) return false;
        if (dw_1.row_count() < 1) return false;
        const rt::Num amount = dw_1.get_item_decimal(1, "account_rec");
        const auto partner = dw_1.get_item_string(1, "khmc");
        dw_1.set_item(1, "ready_money", rt::Value(amount));
        dw_1.set_item(1, "money_char", rt::Value(fn::f_numberchange(amount.text().value_or(""))));
        if (rt::message_box("", "是否确认保存单据?", rt::Icon::exclamation, rt::Buttons::yes_no, 2) != 1) return false;
        if (fn::f_save_text(this, &dw_1) != "yes") return false;
        try {
            rt::sql::UnitOfWork work(SQLCA);
            dw_1.update();
            books::keep_partner(SQLCA, partner, partners::account);
            work.commit();
        } catch (const std::exception& failure) {
            rt::message_box("错误信息", std::string("保存失败!\r") + failure.what(), rt::Icon::stop);
            return false;
        }
        close();
        return true;
    }
};

}  // namespace

void offer_opening_cash(rt::Registry& registry) {
    registry.add_window(window_name, [] { return std::make_unique<w_finance_income_setvalue>(); });
}

}  // namespace cashbook
