// The window of a trade document: a sale, a purchase, a return either way, or the amendment of
// one of them, made from its description. It is made of the shared pieces (the number, the
// partner box, the line grid, the hint line, the stock tip) and the save road, and it keeps the
// controls' names that the rest of the program and the scenarios know: `ddlb_1` the partner,
// `ddlb_2` the handler, `ddlb_3` the operator, `uo_1` the date, `sle_2` the remark, `dw_1` the lines,
// `st_10` the total, `sle_1` the amount paid, `cb_1` to `cb_5` the buttons, `st_2` the hint line.
#pragma once

#include <memory>

#include "common/trade/document_number.h"
#include "common/trade/hint_line.h"
#include "common/trade/line_grid.h"
#include "common/trade/partner_box.h"
#include "common/trade/stock_tip.h"
#include "common/trade/trade_document.h"
#include "runtime/windows/controls.h"
#include "runtime/windows/datawindow.h"
#include "runtime/windows/window.h"

namespace rt {
class Registry;
}

namespace trade {

class TradeWindow : public rt::Window {
  public:
    explicit TradeWindow(const TradeDocument& document);
    ~TradeWindow() override;

    const TradeDocument& document() const { return d_; }

    // In the order Tab takes them: the header, the add-line button, the lines, the amount paid and the save.
    rt::DropDownListBox ddlb_1{*this, "ddlb_1"};
    rt::DateControl uo_1{*this, "uo_1"};
    rt::DropDownListBox ddlb_2{*this, "ddlb_2"};
    rt::DropDownListBox ddlb_3{*this, "ddlb_3"};
    rt::SingleLineEdit sle_2{*this, "sle_2"};
    rt::Button cb_1{*this, "cb_1"};
    rt::DataWindow dw_1{*this, "dw_1"};
    rt::SingleLineEdit sle_1{*this, "sle_1"};
    rt::Button cb_3{*this, "cb_3"};
    rt::Button cb_2{*this, "cb_2"};
    rt::Button cb_5{*this, "cb_5"};
    rt::Button cb_4{*this, "cb_4"};
    rt::StaticText st_9{*this, "st_9"};
    rt::StaticText st_4{*this, "st_4"};
    rt::StaticText st_10{*this, "st_10"};
    rt::StaticText st_2{*this, "st_2"};
    rt::DataWindow dw_2{*this, "dw_2"};  // the print, never shown

  private:
    void open();
    long closequery();
    void add_line();
    void paid_entered();
    void key(rt::Key key);
    void query_partner();
    void load(const std::string& number);
    void arrange();

    // The save road (save.cpp): answers whether the document was stored.
    bool save();
    bool store(const books::TradeRecord& record);
    void announce(const books::TradeRecord& record);
    void go_on();
    // The print of the saved document (print.cpp).
    void print();

    const TradeDocument& d_;
    DocumentNumber number_{st_4};
    HintLine hint_{st_2};
    LineGrid lines_{dw_1, st_10, d_};
    PartnerBox partner_{ddlb_1, sle_2, d_};
    StockTip tip_{dw_1};
};

// Offers the document's window under its class name.
void offer_window(rt::Registry& registry, const TradeDocument& document);

}  // namespace trade
