// The window that the trade documents, the stock documents and the offers share: a header, the
// line grid and its buttons, with the pieces over them (the number, the line rules, the hint line,
// the stock tip). It does what each of them does alike on opening, closing, the timer's tick, the
// print command and the four buttons; a kind's window says what it does differently.
//
// Its controls are those the kind's description lists, in that order, and no others: the pieces
// work on the ones they find there. Tab takes one road in every such window, whatever order its
// controls are made in; the window states it as it makes them (`make_controls`).
#pragma once

#include <string>
#include <string_view>

#include "common/trade/document_number.h"
#include "common/trade/hint_line.h"
#include "common/trade/line_grid.h"
#include "common/trade/stock_tip.h"
#include "common/trade/trade_document.h"
#include "common/windows/named_controls.h"
#include "runtime/windows/controls.h"
#include "runtime/windows/datawindow.h"
#include "runtime/windows/layout.h"
#include "runtime/windows/window.h"

namespace trade {

class DocumentWindow : public rt::Window {
  public:
    ~DocumentWindow() override;

  protected:
    // `lines` describes the window's controls and its line grid; the hint line is the static text
    // named `hint_name`, the number's label the one named `number_name`, where the window has it;
    // with `tip_price` the stock tip tells the latest purchase price too.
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

    // The control of the description by its name, of its kind: null where the window has none.
    template <class C>
    C* made_if(std::string_view name) const {
        return named::find<C>(*this, name);
    }
    // One that every window of the kind has; a description without it is refused as the window is made.
    template <class C>
    C& made(std::string_view name) const {
        return named::get<C>(*this, line_d_.window, name);
    }

    // The saved document for its print: its definition retrieved by the number into `sheet`, the
    // costs shown as the operator's right allows (print.cpp). False when it cannot be read.
    bool read_print(rt::dw::DataStore& sheet);

    // The handler box lists the operators, and starts at the one now at work.
    void fill_handlers(rt::DropDownListBox& box);

    // The row over the header: the title in its frame, then the window's other frame and its
    // picture, which show nothing of their own yet stand in the window, and its number.
    rt::LayoutNode heading_row() const;

    const TradeDocument line_d_;

  private:
    // Before the members below, which name controls of the description.
    bool make_controls();
    const bool made_ = make_controls();

  protected:
    rt::Button& cb_1 = made<rt::Button>("cb_1");  // add a line
    rt::Button& cb_2 = made<rt::Button>("cb_2");  // delete it
    rt::Button& cb_3 = made<rt::Button>("cb_3");  // save
    rt::Button& cb_4 = made<rt::Button>("cb_4");  // close
    rt::DateControl& uo_1 = made<rt::DateControl>("uo_1");
    rt::DataWindow& dw_1 = made<rt::DataWindow>("dw_1");
    rt::StaticText& hint_text_;
    rt::StaticText* const number_label_;
    DocumentNumber number_{number_label_};
    HintLine hint_{hint_text_};
    LineGrid lines_{dw_1, made_if<rt::StaticText>("st_10"), line_d_};
    StockTip tip_;
};

}  // namespace trade
