/*
 * Edits the single opening-cash record through the shared form window. `open` retrieves the
 * record, or starts a new one when none is stored. `save` derives the cash and its converted text
 * from the amount due, asks, runs the checks and then stores the record and its partner in one
 * unit of work.
 */
#include "coredocs/cashbook/opening_cash.h"

#include "common/books/cash.h"
#include "common/functions.h"
#include "common/globals.h"
#include "common/trade/unit_of_work.h"
#include "common/vocabulary.h"
#include "common/windows/row_conflicts.h"
#include "coredocs/cashbook/closing.h"
#include "coredocs/cashbook/form_window.h"
#include "runtime/objects/registry.h"
#include "runtime/windows/message_box.h"

namespace cashbook {
namespace {

constexpr const char* window_name = "w_finance_income_setvalue";

class w_finance_income_setvalue : public FormWindow {
  public:
    w_finance_income_setvalue()
        : FormWindow({.window = window_name,
                      .title = "期初现金",
                      .size = {640, 380},
                      .hint = "提示：填写建帐时的现金金额，保存后计入现金帐。",
                      .form = "dw_finance_setvalue",
                      .second_grid = true}) {
        // Given the books and nothing else, never shown.
        dw_2->set_visible(false);
        dw_1.on("ue_enter", [this] {
            // With `false`, cash typed into `ready_money` does not fill the amount due; `save`
            // replaces it with that amount anyway.
            enter(false);
            return -1;
        });
    }

  private:
    void open() override {
        fn::f_window_init(*this);
        dw_1.set_trans_object(SQLCA);
        // Entry starts at the amount; the cursor goes there straight.
        dw_1.set_column("account_rec");
        const long rows = dw_1.retrieve({rt::Value(cash::opening_cash)});
        list_partners(dw_1);
        dw_2->set_trans_object(SQLCA);
        // Only a count of exactly 0 starts a new record; a negative result adds none, and row 1 is
        // then selected only if it exists.
        if (rows == 0) {
            const long row = new_record(std::string(cash::opening_cash_number), cash::opening_cash);
            dw_1.set_item(row, "khmc", rt::Value(cash::opening_cash));
            dw_1.set_focus();
        }
        if (dw_1.row_count() > 0) dw_1.set_row(1);
        start_timer(0.5);
    }

    // The cash is always the amount typed, whatever the second box holds.
    bool save() override {
        if (dw_1.accept_text() != 1) return false;
        // Everything below reads row 1, which is missing when `open` neither found nor added a
        // record.
        if (dw_1.row_count() < 1) return false;
        const rt::Num amount = dw_1.get_item_decimal(1, "account_rec");
        const auto partner = dw_1.get_item_string(1, "khmc");
        // With 500 due and 200 in the cash box, both hold 500 from here on, even if the operator
        // then declines to save.
        dw_1.set_item(1, "ready_money", rt::Value(amount));
        // A null amount is passed on as empty text.
        dw_1.set_item(1, "money_char", rt::Value(fn::f_numberchange(amount.text().value_or(""))));
        if (rt::message_box("", "是否确认保存单据?", rt::Icon::exclamation, rt::Buttons::yes_no, 2) != 1) return false;
        if (fn::f_save_text(this, &dw_1) != "yes") return false;
        const bool stored =
            trade::store_in_books(trade::Saving::whole_set, std::string(cash::opening_cash_number), nullptr, [&] {
                conflicts::update_told(dw_1);
                books::keep_partner(SQLCA, partner, partners::account);
            });
        if (!stored) return false;
        close();
        return true;
    }
};

}  // namespace

void offer_opening_cash(rt::Registry& registry) {
    registry.add_window(window_name, [] { return std::make_unique<w_finance_income_setvalue>(); });
}

}  // namespace cashbook
