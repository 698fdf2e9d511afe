// The prints of the trade documents: one layout builder makes every one of them. A print shows
// what a shop hands over or files: the title, the number, the date and the partner at the top,
// the lines, then the total, the amount in words, what was paid, the remark and a place to sign.
#pragma once

#include <string>
#include <vector>

#include "runtime/datawindow/definition.h"

namespace host {

// How wide a quantity, a price or an amount stands on a document's print: a figure of twelve digits
// and two decimals at the print's own size, and a total under it in bold. The lines then still fill
// little more than three quarters of the sheet across.
inline constexpr int figure_width = 130;

struct DocumentPrint {
    std::string name;   // "dw_print_sales"
    std::string title;  // "销 售 单"
    // Tables, or for a document kept otherwise a select giving their columns.
    std::string head_table, line_table;
    std::string partner_caption, paid_caption;  // no partner caption: the document has no partner
    // The lines' own columns after the goods attributes: quantity, price, amount.
    std::vector<rt::dw::Column> money;
    bool customer_line = false;  // `t_15`: the customer's address and telephone
    // An offer (a quotation, an order) keeps no total, words or payment in its header: its total
    // is the sum of its lines, and nothing was paid.
    bool offer = false;
    // A return is kept with its quantities and money negative; the slip the customer or supplier
    // is handed shows what went back and what was refunded, as a sale shows what was sold.
    bool refund = false;
    // The header keeps the document's remark (`demo`), which prints below the totals.
    bool remark = true;
};

// Lays out the print: the heading on every page, the lines, and the summary after the last.
rt::dw::Definition document_print(const DocumentPrint& print);

void add_trade_prints();
void add_stock_prints();

}  // namespace host
