// The description of one trade document window: a sale, a purchase, a return either way, or the
// amendment of one of them. The eight windows are one implementation (`TradeWindow`) read from
// eight of these; everything in which they differ is written here, in the window's own words.
#pragma once

#include <string_view>
#include <vector>

#include "common/books/trade.h"
#include "runtime/windows/message_box.h"

namespace trade {

// Where a new line's price (and, for the sales family, its cost) comes from.
enum class PriceSource {
    earlier_sale,         // the customer's latest sale of the goods, else anyone's, else 0; cost from stock
    earlier_sale_return,  // price and cost of the customer's latest sale, else the catalogue's, else 0
    catalogue,            // the catalogue's purchase price
    customer_sale,        // the customer's latest sale of the goods, else 0: what was offered is what was paid
};

// Whether a goods fill-in values the line at once, or leaves its amount to the next recompute.
enum class FillAmount {
    unless_code_priced_by_catalogue,  // a catalogue price found by the code waits for the recompute
    always,
    never,
};

// Which lines a change of one of the valuing columns values again.
enum class Recompute {
    every_line,
    every_line_numbered,  // every line, each numbered by its place as it is valued
    current_line,
};

struct ColumnHint {
    std::string_view column;
    std::string_view text;
};

// A double click on a column opens a look-up with the line's goods name.
struct DoubleClick {
    std::string_view column;
    std::string_view lookup;
};

struct Texts {
    std::string_view title;
    std::string_view partner_caption;        // the label of the partner box: "客户", "供货商"
    std::string_view paid_caption;           // "实收金额", "实付金额", ...
    std::string_view no_partner_line;        // adding a line without a partner
    std::string_view no_partner_save;        // saving without a partner
    std::string_view no_partner_query = {};  // the partner button without a partner
    std::string_view unpaid_notice;          // the partner owes the rest
    std::string_view overpaid_notice;        // more was paid than the total
    std::string_view notice_title = {};      // the title of both notices, empty for most documents
    std::string_view print_question;
    std::string_view general_hint;             // adding a line, the partner box
    std::string_view partner_focus_hint = {};  // entering the partner box, where it differs
    std::string_view paid_hint;                // entering the paid box
    std::string_view balance_label;            // the partner's earlier balance, written into the remark
};

struct TradeDocument {
    std::string_view window;  // the class name, also the print key and the look-ups' caller
    books::TradeBooks books;
    std::string_view grid;                  // the line grid's definition
    std::string_view print;                 // the print's definition, retrieved by the number
    std::string_view warehouse = "mdmc";    // the grid column of a line's warehouse (a transfer's outgoing one)
    std::string_view number_column = "bh";  // the grid column that carries the document's number
    int sign = 1;                           // -1: a return, whose quantities and amounts are stored negative
    bool amendment = false;                 // opens the saved document whose number is the parameter
    // An amendment leaves a loaded line alone until the operator changes one of its values.
    bool skip_unchanged = false;
    // Enter on such a line still moves on as Tab does; otherwise the cursor stays in its cell.
    bool unchanged_enter_moves = true;
    // Tab or Shift+Tab in any cell of the lines adds a line, where otherwise only Tab out of the
    // last cell does; Enter's move to the next cell adds none.
    bool tab_adds_line_anywhere = false;
    // A new line repeats the one above it; otherwise every new line starts from the same defaults.
    bool copy_last_line = false;
    int new_quantity = 1;          // the quantity of a new line, before a return's sign
    bool fills_warehouse = false;  // the goods fill-in also brings the warehouse of the latest move
    bool operator_list = true;     // the operator box offers the operators' names
    // A new line starts in the store room ("仓库"); otherwise its warehouse stays empty.
    bool new_in_store_room = true;
    PriceSource price_source = PriceSource::catalogue;
    FillAmount fill_amount = FillAmount::unless_code_priced_by_catalogue;
    // The columns whose change values the lines again, and which lines it values; none named: the
    // price, the quantity, the cost and the amount.
    std::vector<std::string_view> valued_by;
    Recompute recompute = Recompute::every_line;
    bool stock_tip = true;  // a click on a line shows its goods' stock on hand
    std::vector<std::string_view> hidden_by_hide_cost;
    std::vector<DoubleClick> double_clicks;
    std::vector<ColumnHint> column_hints;
    // The sign of the box that tells a save which did not go through.
    rt::Icon failure_icon = rt::Icon::stop;
    Texts texts;
    // The window's controls, all of them and no others, in the order the window makes them. A name
    // tells the kind: `cb_` a button, `st_` a static text, `ddlb_` a drop-down box, `sle_` an edit,
    // `uo_` the date, `dw_` a grid, `gb_` a frame, `p_` the picture. The frame named `heading` shows
    // the title; the partner button `cb_5` opens the customer's details, and the print fills the
    // hidden grid `dw_2`, where the window has them.
    std::vector<std::string_view> controls;
    std::string_view heading = "gb_1";
};

// An entry's description as its amendment: the saved document under the number it opens with, its
// own window, title, print question and controls. What else an amendment says otherwise, it changes
// itself.
TradeDocument amendment_of(const TradeDocument& entry, std::string_view window, std::string_view title,
                           std::string_view print_question, std::vector<std::string_view> controls);

}  // namespace trade
