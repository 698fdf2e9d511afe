// The window of an offer: a quotation to a customer or a purchase order to a supplier, new or
// amended, made from its description. It is made of the trade documents' pieces (the number, the
// partner box, the line grid, the hint line, the stock tip) but stores only itself: no stock, no
// cash, no partner balance and no list is touched. Its controls bear the names the rest of the
// program knows: `ddlb_1` the partner, `ddlb_2` the handler, `uo_1` the date, `sle_2` the remark,
// `dw_1` the lines, `cb_1` to `cb_4` add, delete, save and close, `st_1` the hint line, `st_4` the
// number; the captions `st_3` the partner, `st_9` the date, `st_8` the handler and `st_7` the remark;
// the frame `gb_1` heads it with its title. The print reads the saved offer apart from the window.
#pragma once

#include "common/trade/document_window.h"
#include "common/trade/partner_box.h"
#include "common/trade/trade_document.h"
#include "common/trade/unit_of_work.h"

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

class OfferWindow : public trade::DocumentWindow {
  public:
    explicit OfferWindow(const OfferDocument& document);
    ~OfferWindow() override;

  private:
    void arrange();
    void open() override;
    void load(const std::string& number);
    long closequery() override;
    void add_line() override;
    bool save() override;
    bool store(const std::string& number, const rt::Num& total);
    void print() override;
    void line_changed() override { lines_.apply_rule(partner_.text()); }
    void line_entered() override { lines_.enter(partner_.text()); }

    const OfferDocument& o_;
    const trade::TradeDocument& d_;
    rt::DropDownListBox& ddlb_1 = made<rt::DropDownListBox>("ddlb_1");
    rt::DropDownListBox& ddlb_2 = made<rt::DropDownListBox>("ddlb_2");
    rt::SingleLineEdit& sle_2 = made<rt::SingleLineEdit>("sle_2");
    trade::PartnerBox partner_{ddlb_1, sle_2, d_};
    trade::ReadDocument read_{d_.books.document};  // the stored offer an amendment saves over
};

// Offers the document's window under its class name.
void offer_window(rt::Registry& registry, const OfferDocument& document);

}  // namespace offers
