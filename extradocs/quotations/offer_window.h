// The window of an offer: a quotation to a customer or a purchase order to a supplier, new or
// amended, made from its description. It is made of the trade documents' pieces (the number, the
// partner box, the line grid, the hint line, the stock tip) but stores only itself: no stock, no
// cash, no partner balance and no list is touched. Its controls keep the names the rest of the
// program knows: `ddlb_1` the partner, `ddlb_2` the handler, `uo_1` the date, `sle_2` the remark,
// `dw_1` the lines, `cb_1` to `cb_4` add, delete, save and close, `st_1` the hint line.
#pragma once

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

namespace offers {

struct OfferDocument {
    trade::TradeDocument lines;  // the window, its tables and columns, the grid and the print, the texts
    // The amendment shows the handler stored with the document, not the operator changing it.
    bool stored_handler = false;
    // A quotation's stock tip adds the latest purchase price; an order's shows the stock alone.
    bool tip_price = true;
};

class OfferWindow : public rt::Window {
  public:
    explicit OfferWindow(const OfferDocument& document);
    ~OfferWindow() override;

    // In the order Tab takes them: the header, the add-line button, the lines and the save.
    rt::DropDownListBox ddlb_1{*this, "ddlb_1"};
    rt::DateControl uo_1{*this, "uo_1"};
    rt::DropDownListBox ddlb_2{*this, "ddlb_2"};
    rt::SingleLineEdit sle_2{*this, "sle_2"};
    rt::Button cb_1{*this, "cb_1"};
    rt::DataWindow dw_1{*this, "dw_1"};
    rt::Button cb_3{*this, "cb_3"};
    rt::Button cb_2{*this, "cb_2"};
    rt::Button cb_4{*this, "cb_4"};
    rt::StaticText st_9{*this, "st_9"};
    rt::StaticText st_4{*this, "st_4"};
    rt::StaticText st_10{*this, "st_10"};  // the lines' running total, never shown
    rt::StaticText st_1{*this, "st_1"};
    rt::DataWindow dw_2{*this, "dw_2"};  // the print, never shown

  private:
    void arrange();
    void open();
    void load(const std::string& number);
    long closequery();
    void add_line();
    bool save();
    bool store(const std::string& number, const rt::Num& total);
    void print();

    const OfferDocument& o_;
    const trade::TradeDocument& d_;
    trade::DocumentNumber number_{st_4};
    trade::HintLine hint_{st_1};
    trade::LineGrid lines_{dw_1, st_10, d_};
    trade::PartnerBox partner_{ddlb_1, sle_2, d_};
    trade::StockTip tip_{dw_1, o_.tip_price};
};

// Offers the document's window under its class name.
void offer_window(rt::Registry& registry, const OfferDocument& document);

}  // namespace offers
