// The save road of a trade document: the partner and the amount paid are checked, the operator
// confirms, the lines are checked, numbered and brought into their stored form, and the whole
// document goes into the books as one unit of work. The operator hears of the balance only once
// it is committed; then come the print and, for a new document, the next one.
#include <optional>
#include <stdexcept>

#include "common/books/trade.h"
#include "common/functions.h"
#include "common/globals.h"
#include "common/trade/trade_window.h"
#include "common/trade/unit_of_work.h"
#include "runtime/sql/transaction.h"
#include "runtime/values/clock.h"
#include "runtime/windows/application.h"
#include "runtime/windows/message_box.h"

namespace trade {
namespace {

// An empty box is 0; anything else must be a plain number.
std::optional<rt::Decimal> amount_in(const std::string& text) {
    if (text.empty()) return rt::Decimal();
    return rt::Decimal::parse(text);
}

// The customer's telephone, which the header keeps; empty for a customer not in the list.
books::Text telephone_of(const std::string& khmc) {
    auto row = SQLCA.select_one("select tel from clientml where khmc = ?1 limit 1", {rt::Value(khmc)});
    return row ? row->front().as_text().value_or("") : std::string();
}

}  // namespace

bool TradeWindow::save() {
    if (!partner_.chosen()) {
        rt::message_box("", std::string(d_.texts.no_partner_save));
        return false;
    }
    // A cell whose text the grid refuses stops the save, with the cursor in it.
    if (dw_1.accept_text() != 1) return false;
    const auto paid = amount_in(sle_1.text());
    if (!paid) {
        rt::message_box("提示", "金额必须是数字!", rt::Icon::stop);
        return false;
    }
    if (rt::message_box("", "是否确认保存单据?", rt::Icon::exclamation, rt::Buttons::yes_no, 2) != 1) return false;
    rt::WaitWindow wait("正在保存,请稍候.....");
    if (fn::f_save_text(this, &dw_1) != "yes") return false;

    const rt::Num total = lines_.prepare(number_.text());
    const rt::Decimal rounded = total.or_zero().round(2);
    books::TradeRecord record{
        .bh = number_.text(),
        .rq = rt::DateTime(uo_1.date(), rt::clock::now().time()),
        .khmc = ddlb_1.text(),
        .total = d_.sign < 0 ? -rounded.abs() : rounded,
        .paid = d_.sign < 0 ? -paid->abs() : *paid,
        .ywy = ddlb_2.text(),
        .empname = ddlb_3.text(),
        .demo = sle_2.text(),
        .client_info2 = d_.books.client_info ? telephone_of(ddlb_1.text()) : books::Text(),
        .money_char = fn::f_numberchange(total.text().value_or("0")),
        .lines = lines_.lines(),
    };
    if (!store(record)) return false;
    // The notice, the print offer and the next document are asked while the wait window stands
    // behind them; it closes as the save ends, with the window or before the next document.
    posted_ = record;
    trigger("ue_saveas");
    posted_.reset();
    const int print =
        rt::message_box("", std::string(d_.texts.print_question), rt::Icon::question, rt::Buttons::yes_no, 2);
    if (print == 1) rt::open("w_printchoose", std::string(d_.window));
    if (d_.amendment) {
        close();
        return true;
    }
    if (rt::message_box("", "是否继续录入新单据?", rt::Icon::exclamation, rt::Buttons::yes_no, 2) == 1)
        go_on();
    else
        close();
    return true;
}

// All of the document, or none of it: on a failure nothing is stored and the lines stay, their
// marks intact, so that a second try stores them again.
bool TradeWindow::store(const books::TradeRecord& record) {
    if (!store_in_books(
            d_.amendment ? Saving::amendment : Saving::new_document, record.bh, &read_,
            [&] {
                lines_.hold_listed_names();
                books::replace(SQLCA, d_.books, record);
            },
            d_.failure_icon)) {
        lines_.read_lists_if_refused();
        return false;
    }
    dw_1.reset_update();
    return true;
}

// The balance is told after the commit, in the document's own words.
void TradeWindow::announce() {
    if (!posted_) return;
    const auto& t = d_.texts;
    const int owed = posted_->balance().sign() * d_.sign;
    if (owed > 0) rt::message_box(std::string(t.notice_title), std::string(t.unpaid_notice), rt::Icon::exclamation);
    if (owed < 0) rt::message_box(std::string(t.notice_title), std::string(t.overpaid_notice), rt::Icon::exclamation);
}

// The next document keeps the partner, handler, operator, date and remark; the money starts at 0,
// so the same cash is never booked twice. The clerk goes on where a new window starts, in the
// partner box, never on the save button that was pressed last.
void TradeWindow::go_on() {
    dw_1.reset();
    // The next document offers the names this one added to the lists, and what others changed there.
    lines_.read_lists();
    if (dw_2) dw_2->reset();
    st_10.set_text(total_text(rt::Num(0), d_.sign));
    sle_1.set_text("0");
    if (!number_.draw()) {
        close();
        return;
    }
    ddlb_1.set_focus();
}

}  // namespace trade
