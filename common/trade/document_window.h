// The window that the trade documents, the stock documents and the offers share: a header, the
// line grid and its buttons, with the pieces over them (the number, the line rules, the hint line,
// the stock tip). It does what each of them does alike on opening, closing, the timer's tick, the
// print command and the four buttons; a kind's window says what it does differently.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "common/trade/document_number.h"
#include "common/trade/hint_line.h"
#include "common/trade/line_grid.h"
#include "common/trade/stock_tip.h"
#include "common/trade/trade_document.h"
#include "runtime/windows/controls.h"
#include "runtime/windows/datawindow.h"
#include "runtime/windows/window.h"

namespace trade {

class DocumentWindow : public rt::Window {
  public:
    ~DocumentWindow() override;

    // In the order Tab takes them: the header, the buttons left of the lines' row (add, delete),
    // the lines, then the buttons on its right (save, close), so that the row reads as it stands
    // and ends at close.
    rt::DropDownListBox ddlb_1{*this, "ddlb_1"};  // the partner
    rt::DateControl uo_1{*this, "uo_1"};
    rt::DropDownListBox ddlb_2{*this, "ddlb_2"};  // the handler
    rt::SingleLineEdit sle_2{*this, "sle_2"};     // the remark
    rt::Button cb_1{*this, "cb_1"};
    rt::Button cb_2{*this, "cb_2"};
    rt::DataWindow dw_1{*this, "dw_1"};
    rt::Button cb_3{*this, "cb_3"};
    rt::Button cb_4{*this, "cb_4"};
    rt::StaticText st_9{*this, "st_9"};    // the title
    rt::StaticText st_4{*this, "st_4"};    // the number
    rt::StaticText st_10{*this, "st_10"};  // the lines' running total, never shown: the grid totals them

  protected:
    // `lines` describes the line grid; the hint line is the static text named `hint_name`, the
    // number's label the one named `number_name`; with `tip_price` the stock tip tells the latest
    // purchase price too.
    DocumentWindow(TradeDocument lines, std::string_view hint_name, bool tip_price = false,
                   std::string_view number_name = "st_4");

    // Opening, once the window's own set-up has run and the stock tip is made.
    virtual void open() = 0;
    virtual long closequery() = 0;
    virtual void add_line() = 0;
    virtual bool save() = 0;
    virtual void print() = 0;
    // A cell's change, its value accepted; Enter in a cell.
    virtual void line_changed() = 0;
    virtual void line_entered() = 0;

    // The handler box lists the operators, and starts at the one now at work.
    void fill_handlers();

    const TradeDocument line_d_;
    rt::StaticText hint_text_;
    DocumentNumber number_{st_4};
    HintLine hint_{hint_text_};
    LineGrid lines_{dw_1, st_10, line_d_};
    StockTip tip_;
};

}  // namespace trade
