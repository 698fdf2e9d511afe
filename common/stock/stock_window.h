// The window of a stock document, made from its description and of the trade documents' pieces
// (the number, the line grid, the hint line, the stock tip). It keeps the controls' names that
// the rest of the program and the scenarios know: `uo_1` the date, `sle_2` the remark, `ddlb_1`
// the supplier and `ddlb_2` the handler (an adjustment's), `dw_1` the lines, `cb_1` add, `cb_2`
// delete, `cb_3` save, `cb_4` close, `st_4` the number, `st_2` the hint line.
#pragma once

#include "common/stock/document_lines.h"
#include "common/stock/stock_document.h"
#include "common/trade/document_number.h"
#include "common/trade/hint_line.h"
#include "common/trade/line_grid.h"
#include "common/trade/partner_box.h"
#include "common/trade/stock_tip.h"
#include "runtime/windows/controls.h"
#include "runtime/windows/datawindow.h"
#include "runtime/windows/window.h"

namespace rt {
class Registry;
}

namespace stock {

class StockWindow : public rt::Window, public DocumentLines {
  public:
    explicit StockWindow(const StockDocument& document);
    ~StockWindow() override;

    rt::DataWindow& line_grid() override { return dw_1; }
    const std::string& number() const override { return number_.text(); }
    rt::DateTime line_date() const override;

    rt::DropDownListBox ddlb_1{*this, "ddlb_1"};
    rt::DropDownListBox ddlb_2{*this, "ddlb_2"};
    rt::DateControl uo_1{*this, "uo_1"};
    rt::SingleLineEdit sle_2{*this, "sle_2"};
    rt::Button cb_1{*this, "cb_1"};
    rt::DataWindow dw_1{*this, "dw_1"};
    rt::Button cb_3{*this, "cb_3"};
    rt::Button cb_2{*this, "cb_2"};
    rt::Button cb_4{*this, "cb_4"};
    rt::Button cb_5{*this, "cb_5"};  // the helper that adds lines, where the document has one
    rt::StaticText st_9{*this, "st_9"};
    rt::StaticText st_4{*this, "st_4"};
    rt::StaticText st_10{*this, "st_10"};  // the total of the lines
    rt::StaticText st_11{*this, "st_11"};  // an adjustment's operator
    rt::StaticText st_2{*this, "st_2"};
    rt::DataWindow dw_2{*this, "dw_2"};  // the print, never shown

  private:
    void open();
    long closequery();
    void arrange();
    void load();
    void add_line();
    void changed();
    void enter();
    void own_rules(long row, const std::string& column);

    bool save();
    books::StockRecord record();
    bool store(const books::StockRecord& record);
    void print();

    bool changing() const { return amending_; }

    const StockDocument& d_;
    const trade::TradeDocument line_d_;
    bool amending_ = false;
    trade::DocumentNumber number_{st_4};
    trade::HintLine hint_{st_2};
    trade::LineGrid lines_{dw_1, st_10, line_d_};
    trade::StockTip tip_{dw_1};
    trade::PartnerBox supplier_{ddlb_1, sle_2, line_d_};
};

// Offers the document's window under its class name.
void offer_window(rt::Registry& registry, const StockDocument& document);

}  // namespace stock
