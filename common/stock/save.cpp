// The save road of a stock document: the operator confirms, the lines are checked, numbered and
// valued, and the whole document goes into the books as one unit of work, dated by the day the
// window shows (or, where the document is dated by its save, by the moment of the save). Then
// comes the print, and the window closes.
#include <optional>
#include <stdexcept>

#include "common/books/stock.h"
#include "common/functions.h"
#include "common/globals.h"
#include "common/stock/stock_window.h"
#include "common/trade/unit_of_work.h"
#include "runtime/sql/transaction.h"
#include "runtime/values/clock.h"
#include "runtime/windows/application.h"
#include "runtime/windows/message_box.h"

namespace stock {

bool StockWindow::save() {
    if (ddlb_1 && ddlb_1->text().empty()) {
        rt::message_box("", "请先选择供货商!");
        return false;
    }
    // A cell whose text the grid refuses stops the save, with the cursor in it.
    if (dw_1.accept_text() != 1) return false;
    if (rt::message_box("", "是否确认保存单据?", rt::Icon::exclamation, rt::Buttons::yes_no, 2) != 1) return false;
    if (changing() && d_.unchanged != Unchanged::stored && dw_1.modified_count() + dw_1.deleted_count() <= 0) {
        if (d_.unchanged == Unchanged::stays) return false;
        close();
        return true;
    }
    std::optional<rt::WaitWindow> wait;
    if (d_.waits) wait.emplace("正在保存,请稍候.....");
    if (fn::f_save_text(this, &dw_1) != "yes") return false;

    for (long row = 1; row <= dw_1.row_count(); ++row) own_rules(row, "save");
    lines_.prepare(number_.text());
    const books::StockRecord stored = record();
    if (!store(stored)) return false;
    // The print is offered while the wait window stands behind the question; it closes with the
    // window.
    const std::string_view question = changing() ? d_.reprint_question : d_.print_question;
    if (!question.empty() &&
        rt::message_box("", std::string(question), rt::Icon::question, rt::Buttons::yes_no, 2) == 1)
        rt::open("w_printchoose", std::string(d_.window));
    close();
    wait.reset();
    return true;
}

// The document as the books keep it, each line dated as the document's rule says.
books::StockRecord StockWindow::record() {
    const rt::DateTime now = rt::clock::now();
    books::StockRecord r{
        .bh = number_.text(),
        .rq = d_.dated_by_save ? now : line_date(),
        .empname = gstr_user.empname,
        .demo = sle_2 ? sle_2->text() : std::string(),
    };
    if (ddlb_1) {
        r.khmc = ddlb_1->text();
        r.ywy = ddlb_2 ? ddlb_2->text() : std::string();
    }
    const books::StockBooks& b = d_.books;
    long row = 0;
    for (const books::TradeLine& t : lines_.lines()) {
        ++row;
        books::StockLine l{.idbh = t.idbh,
                           .spmc = t.spmc,
                           .spbh = t.spbh,
                           .sptm = t.sptm,
                           .splb = t.splb,
                           .ggdw = t.ggdw,
                           .ggxh = t.ggxh,
                           .spys = t.spys,
                           .mdmc = t.mdmc,
                           .price = t.price,
                           .quantity = t.quantity,
                           .amount = t.amount};
        switch (d_.lines.dated) {
            case LineDate::document:
                break;
            case LineDate::own:
                l.rq = dw_1.get_item_datetime(row, "rq");
                break;
            case LineDate::save_day:
                l.rq = rt::DateTime(now.date(), rt::Time());
                break;
        }
        if (!d_.lines.target.empty()) l.target = dw_1.get_item_string(row, d_.lines.target);
        if (!d_.lines.direction.empty()) l.flag = dw_1.get_item_string(row, d_.lines.direction);
        if (b.flow == books::Flow::revalue) {
            l.new_price = dw_1.get_item_decimal(row, b.new_price);
            l.new_amount = dw_1.get_item_decimal(row, b.new_amount);
        }
        r.lines.push_back(std::move(l));
    }
    return r;
}

// All of the document, or none of it: on a failure nothing is stored and the lines stay, their
// marks intact, so that a second try stores them again.
bool StockWindow::store(const books::StockRecord& record) {
    const trade::Saving saving = d_.numbering == Numbering::fixed ? trade::Saving::whole_set
                                 : changing()                     ? trade::Saving::amendment
                                                                  : trade::Saving::new_document;
    if (!trade::store_in_books(saving, record.bh, &read_, [&] {
            lines_.hold_listed_names();
            books::StockRecord r = record;
            // Read in the unit of work, so that what the header holds is what stays on it.
            if (saving == trade::Saving::amendment && d_.keeps_first_operator)
                r.first_empname = books::first_operator(SQLCA, d_.books, r.bh);
            books::replace(SQLCA, d_.books, r);
        })) {
        lines_.read_lists_if_refused();
        return false;
    }
    dw_1.reset_update();
    if (d_.books.flow == books::Flow::revalue) rt::message_box("", "库存进价已更新，差价金额冲减应付帐款!");
    return true;
}

}  // namespace stock
