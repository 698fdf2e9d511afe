// The save of an offer: the partner and the lines are checked, the operator confirms, and the
// header and the lines replace whatever was stored under the number, as one unit of work. An offer
// posts nothing, so there is nothing to announce; the print follows, and the window closes.
#include <stdexcept>

#include "common/books/tables.h"
#include "common/functions.h"
#include "common/globals.h"
#include "common/trade/unit_of_work.h"
#include "extradocs/quotations/offer_window.h"
#include "runtime/datawindow/datastore.h"
#include "runtime/services/grid_print.h"
#include "runtime/sql/transaction.h"
#include "runtime/values/clock.h"
#include "runtime/windows/application.h"
#include "runtime/windows/message_box.h"

namespace offers {

bool OfferWindow::save() {
    if (!partner_.chosen()) {
        rt::message_box("", std::string(d_.texts.no_partner_save), rt::Icon::information);
        return false;
    }
    // A cell whose text the grid refuses stops the save, with the cursor in it.
    if (dw_1.accept_text() != 1) return false;
    if (rt::message_box("", "是否确认保存单据?", rt::Icon::exclamation, rt::Buttons::yes_no, 2) != 1) return false;
    if (fn::f_save_text(this, &dw_1) != "yes") return false;
    const rt::Num total = lines_.prepare(number_.text());
    if (!store(number_.text(), total)) return false;
    if (rt::message_box("", std::string(d_.texts.print_question), rt::Icon::question, rt::Buttons::yes_no, 2) == 1)
        rt::open("w_printchoose", std::string(d_.window));
    close();
    return true;
}

// All of it, or none of it: on a failure the lines stay, their marks intact, for a second try. A
// change saves only over its own offer, and a new offer under a number no document holds.
bool OfferWindow::store(const std::string& number, const rt::Num& total) {
    const std::string head(d_.books.head_table);
    auto write = [&] {
        books::remove_document(SQLCA, d_.books.document, number);
        SQLCA.execute(
            "insert into " + head + " (bh, rq, khmc, je, ywy, empname, demo) values (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
            {rt::Value(number), rt::Value(rt::DateTime(uo_1.date(), rt::clock::now().time())), rt::Value(ddlb_1.text()),
             rt::Value(total), rt::Value(ddlb_2.text()), rt::Value(gstr_user.empname), rt::Value(sle_2.text())});
        // The lines are written afresh under the number, as the grid holds them.
        for (long row = 1; row <= dw_1.row_count(); ++row)
            dw_1.set_item_status(row, 0, rt::dw::ItemStatus::new_modified);
        dw_1.update();
    };
    return trade::store_in_books(d_.amendment ? trade::Saving::amendment : trade::Saving::new_document, number, &read_,
                                 write);
}

void OfferWindow::print() {
    rt::dw::DataStore sheet;
    if (read_print(sheet)) rt::print::print_grid(sheet);
}

}  // namespace offers
