// The description of one stock document window: a transfer, the opening stock, a gain or loss, a
// price adjustment, a material issue or a finished-goods receipt. The windows are one
// implementation (`StockWindow`) read from these; what they differ in is written here.
#pragma once

#include <string_view>
#include <vector>

#include "common/books/stock.h"
#include "common/trade/trade_document.h"

namespace stock {

// How the window comes by its number.
enum class Numbering {
    drawn,  // a new document draws one; a parameter names a saved document to change
    fixed,  // one document under a fixed number: the opening stock, loaded whole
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
    Numbering numbering = Numbering::drawn;
    bool dated_by_save = false;    // the date shown is the save's: the operator cannot set it
    bool unchanged_stays = false;  // a change that touched no line stores nothing: the window just closes
    bool supplier = false;         // a supplier and a handler in the header
    bool handler = false;          // a handler box alone, offered but never stored
    bool remark = true;            // a remark in the header; false: the header is the number and the date
    // A line loaded from the saved document takes no rule until one of its values is changed.
    bool loaded_lines_stay = false;
    trade::FillAmount fill_amount = trade::FillAmount::unless_code_priced_by_catalogue;
    std::string_view target = {};  // the grid column of a transfer's receiving warehouse
    // A helper window that adds lines to the document, and its button's caption.
    std::string_view helper = {}, helper_caption = {};
    std::vector<std::string_view> hidden_by_hide_cost;
    std::vector<trade::DoubleClick> double_clicks;
    std::vector<trade::ColumnHint> column_hints;
    std::string_view general_hint;
};

// What the shared line pieces read of a stock document: its columns, its goods fill-in from the
// catalogue, its look-ups' caller.
trade::TradeDocument line_description(const StockDocument& document);

}  // namespace stock
