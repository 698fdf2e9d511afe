// The window of a trade document: a sale, a purchase, a return either way, or the amendment of
// one of them, made from its description. It is the document window with a partner box, an amount
// paid and the save road that posts, and its controls bear the names that the rest of the program
// and the scenarios know: `ddlb_1` the partner, `ddlb_2` the handler, `ddlb_3` the operator, `uo_1`
// the date, `sle_2` the remark, `dw_1` the lines, `st_10` the total, `sle_1` the amount paid, `cb_1`
// to `cb_4` the buttons, `st_2` the hint line, `st_4` the number, and `cb_5` the partner's details
// and `dw_2` the print where the document has them. The captions beside the boxes are `st_3` the
// partner, `st_1` the date, `st_5` the handler, `st_6` the operator, `st_7` the remark, `st_8` the
// amount paid and `st_9` the total; the frame `gb_1` heads the window with its title.
#pragma once

#include <optional>

#include "common/trade/document_window.h"
#include "common/trade/partner_box.h"
#include "common/trade/trade_document.h"
#include "common/trade/unit_of_work.h"

namespace rt {
class Registry;
}

namespace trade {

class TradeWindow : public DocumentWindow {
  public:
    explicit TradeWindow(const TradeDocument& document);
    ~TradeWindow() override;

    const TradeDocument& document() const { return d_; }

  private:
    void open() override;
    long closequery() override;
    void add_line() override;
    void line_changed() override { lines_.apply_rule(partner_.text()); }
    void line_entered() override { lines_.enter(partner_.text()); }
    void paid_entered();
    void key(rt::Key key);
    void query_partner();
    void load(const std::string& number);
    void arrange();

    // The save road (save.cpp): answers whether the document was stored.
    bool save() override;
    bool store(const books::TradeRecord& record);
    // `ue_saveas`: the posting of the document just stored, which the save triggers by name and
    // waits for; its statements went into the books with the save, so what is left is to tell the
    // operator of the balance.
    void announce();
    void go_on();
    // The print of the saved document (print.cpp).
    void print() override;

    const TradeDocument& d_;
    rt::DropDownListBox& ddlb_1 = made<rt::DropDownListBox>("ddlb_1");
    rt::DropDownListBox& ddlb_2 = made<rt::DropDownListBox>("ddlb_2");
    rt::DropDownListBox& ddlb_3 = made<rt::DropDownListBox>("ddlb_3");
    rt::SingleLineEdit& sle_2 = made<rt::SingleLineEdit>("sle_2");
    rt::SingleLineEdit& sle_1 = made<rt::SingleLineEdit>("sle_1");
    rt::StaticText& st_10 = made<rt::StaticText>("st_10");
    rt::Button* const cb_5 = made_if<rt::Button>("cb_5");
    rt::DataWindow* const dw_2 = made_if<rt::DataWindow>("dw_2");
    PartnerBox partner_{ddlb_1, sle_2, d_};
    std::optional<books::TradeRecord> posted_;  // the document being posted, while `ue_saveas` runs
    ReadDocument read_{d_.books.document};      // the stored document an amendment saves over
};

// Offers the document's window under its class name.
void offer_window(rt::Registry& registry, const TradeDocument& document);

}  // namespace trade
