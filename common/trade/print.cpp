// The print of the document in the window: its definition retrieved by the number, with the costs
// the operator may see, and the customer's line where the document has one and the operator may
// print it.
#include "common/globals.h"
#include "common/trade/customer_line.h"
#include "common/trade/trade_window.h"
#include "common/windows/cost_columns.h"
#include "runtime/datawindow/datastore.h"
#include "runtime/datawindow/expression.h"
#include "runtime/services/grid_print.h"

namespace trade {
namespace {

// The customer's address and telephone; empty for a customer not in the list or a detail not kept.
std::string customer_line(const std::string& khmc) {
    auto row = SQLCA.select_one("select address, tel from clientml where khmc = ?1 limit 1", {rt::Value(khmc)});
    if (!row) return {};
    return (*row)[0].display() + "  " + (*row)[1].display();
}

}  // namespace

void show_customer_line(rt::dw::DataStore& print, const std::string& khmc) {
    const bool shown = gstr_rights.hide_client_print == "N";
    print.modify(std::string("t_15.visible=") + (shown ? "1" : "0"));
    if (shown) print.modify("t_15.text=" + rt::dw::quote(customer_line(khmc)));
}

bool DocumentWindow::read_print(rt::dw::DataStore& sheet) {
    sheet.set_dataobject(line_d_.print);
    sheet.set_trans_object(SQLCA);
    if (sheet.retrieve({rt::Value(number_.text())}) < 0) return false;
    costs::show_by_right(sheet, line_d_.hidden_by_hide_cost);
    return true;
}

// A window without a grid for its print reads the document for the print alone.
void TradeWindow::print() {
    rt::dw::DataStore apart;
    rt::dw::DataStore& sheet = dw_2 ? *dw_2 : apart;
    if (!read_print(sheet)) return;
    if (d_.books.client_info) show_customer_line(sheet, ddlb_1.text());
    rt::print::print_grid(sheet);
}

}  // namespace trade
