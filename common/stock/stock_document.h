// The description of one stock document window: a transfer, the opening stock, a gain or loss, a
// price adjustment, a material issue or a finished-goods receipt. The windows are one
// implementation (`StockWindow`) read from these; what they differ in is written here.
#pragma once

#include <string_view>
#include <vector>

#include "common/books/stock.h"
#include "common/trade/trade_document.h"
#include "runtime/windows/datawindow.h"

namespace stock {

// How the window comes by its number.
enum class Numbering {
    drawn,  // a new document draws one; a parameter names a saved document to change
    fixed,  // one document under a fixed number: the opening stock, loaded whole
};

// What the save of a change that touched no line does, after the question.
enum class Unchanged {
    stored,  // stores the document again
    closes,  // stores nothing, and the window closes
    stays,   // stores nothing, and the window stays open as it is
};

// The date that the save gives each line.
enum class LineDate {
    document,  // the document's: the date shown, with the time of the save
    own,       // its own, given it when it was added (or stored), whatever the date shown since
    save_day,  // the day of the save, without time of day
};

// A value that every new line of the document starts with.
struct NewValue {
    std::string_view column, text;
};

// A line that a document's own rule is run on: the row, and the column just changed (empty for a
// new line, "save" when the save completes the lines), with whether that column values the lines.
struct LineStep {
    rt::DataWindow& grid;
    long row;
    std::string_view column;
    bool values_lines;
    bool added() const { return column.empty(); }
    bool saving() const { return column == "save"; }
};

// A rule of the document's own, beyond what the shared line pieces do.
using OwnRule = void (*)(const LineStep& step);

// The rules of a stock document's lines, which each document states in its own description:
// the shared line pieces assume none of them.
struct LineRules {
    // The columns of its warehouses: the line's own (a transfer's outgoing one), and a transfer's
    // receiving one.
    std::string_view warehouse;
    std::string_view target = {};
    std::string_view number_column;  // the column that carries the document's number
    // A new line: nothing is copied from the line above; it takes the document's quantity, the
    // shared defaults of the goods columns (unit "个", warehouse "仓库", "--", price and amount 0),
    // these texts, these numbers at 0, and, where it says so, the document's number and date.
    int new_quantity;
    std::vector<NewValue> new_texts;
    std::vector<std::string_view> new_zeros;
    bool new_numbered;
    bool new_dated;  // the date shown, with the time the line is added
    LineDate dated;
    // A line loaded from the saved document takes no rule until one of its values is changed;
    // Enter on it moves on, or, where it does not, leaves the cursor in its cell.
    bool loaded_lines_stay;
    bool untouched_enter_moves;
    // Whether a goods fill-in values its line; which columns value the lines again, and which lines.
    trade::FillAmount fill_amount;
    std::vector<std::string_view> valued_by;
    trade::Recompute recompute;
    // A click on a line shows its goods' stock on hand.
    bool stock_tip;
    // Run on a cell's value as it is taken, before the shared rule of its column; and on a line
    // after that rule, after a new line's defaults, and on every line at the save.
    OwnRule typed = nullptr;
    OwnRule own = nullptr;
    std::string_view direction = {};  // the column of a line's direction, stored with it
};

struct StockDocument {
    std::string_view window;  // the class name, also the print key and the look-ups' caller
    const books::StockBooks& books;
    std::string_view grid;  // the line grid's definition, retrieved by the number
    std::string_view print = {};
    std::string_view title;
    std::string_view print_question = {};    // after a new document is saved; none: no question
    std::string_view reprint_question = {};  // after a change is saved
    std::string_view closing_question = "您所修改的信息尚未保存数据，是否保存?";
    std::string_view closing_title = {};
    bool asks_again = false;        // a close whose save did not go through asks the question again
    bool waits = true;              // the save shows its wait window from the line check on
    std::string_view hint_line;     // the name of the hint line
    std::string_view number_label;  // the name of the number's label
    Numbering numbering = Numbering::drawn;
    // The window's mode (`is_mode`) for a new document and for a change of a saved one, which the
    // save chooses its road by; a fixed document has none.
    std::string_view new_mode = {}, change_mode = {};
    // The document is dated by the moment of its save, whatever date the window shows; the date
    // shown dates only the lines added in the window.
    bool dated_by_save = false;
    // A change keeps on the header the operator who saved the document first; the lines and the
    // stock moves take the one at work.
    bool keeps_first_operator = false;
    Unchanged unchanged = Unchanged::stored;
    // A supplier (`ddlb_1`) and an operator box (`ddlb_2`) in the header; otherwise `ddlb_2`, where
    // the window has it, is a handler box, offered but never stored.
    bool supplier = false;
    std::string_view focus;  // the control the window opens in, new or loaded alike
    // The window's controls, all of them and no others, in the order it makes them, named as a
    // trade document's are; the frame `heading` shows the title. The remark is `sle_2`, the helper's
    // button `cb_5`; a window without them has none.
    std::vector<std::string_view> controls;
    std::string_view heading = "gb_1";
    // The captions beside the date, the supplier, the operator or handler, and the remark.
    struct Captions {
        std::string_view date, supplier = {}, handler = {}, remark = {};
    } captions;
    LineRules lines;
    // A helper window that adds lines to the document, and its button's caption.
    std::string_view helper = {}, helper_caption = {};
    std::vector<std::string_view> hidden_by_hide_cost;
    std::vector<trade::DoubleClick> double_clicks;
    std::vector<trade::ColumnHint> column_hints;
    std::string_view general_hint;        // adding a line; a choice in the supplier box
    std::string_view supplier_hint = {};  // entering the supplier box
};

// What the shared line pieces read of a stock document: its columns, its goods fill-in from the
// catalogue, its look-ups' caller.
trade::TradeDocument line_description(const StockDocument& document);

}  // namespace stock
