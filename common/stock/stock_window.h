// The window of a stock document, made from its description and of the trade documents' pieces
// (the number, the line grid, the hint line, the stock tip). Its controls are those the description
// lists, bearing the names that the rest of the program and the scenarios know: `uo_1` the date,
// `sle_2` the remark, `ddlb_1` the supplier and `ddlb_2` the operator (an adjustment's) or the
// handler, `dw_1` the lines, `cb_1` add, `cb_2` delete, `cb_3` save, `cb_4` close, `cb_5` the
// helper; the number's label and the hint line are named as the document names them.
#pragma once

#include <optional>

#include "common/stock/document_lines.h"
#include "common/stock/stock_document.h"
#include "common/trade/document_window.h"
#include "common/trade/partner_box.h"
#include "common/trade/unit_of_work.h"

namespace rt {
class Registry;
}

namespace stock {

class StockWindow : public trade::DocumentWindow, public DocumentLines {
  public:
    explicit StockWindow(const StockDocument& document);
    ~StockWindow() override;

    rt::DataWindow& line_grid() override { return dw_1; }
    const std::string& number() const override { return number_.text(); }
    rt::DateTime line_date() const override;

  private:
    void open() override;
    long closequery() override;
    void arrange();
    void load();
    void add_line() override;
    void line_changed() override;
    void line_entered() override;
    void own_rules(long row, const std::string& column);

    bool save() override;
    books::StockRecord record();
    bool store(const books::StockRecord& record);
    void print() override;

    bool changing() const { return !is_mode.empty() && is_mode == d_.change_mode; }

    const StockDocument& d_;
    std::string is_mode;  // set once by the open, never changed
    // Each where the window has it.
    rt::DropDownListBox* const ddlb_1 = made_if<rt::DropDownListBox>("ddlb_1");
    rt::DropDownListBox* const ddlb_2 = made_if<rt::DropDownListBox>("ddlb_2");
    rt::SingleLineEdit* const sle_2 = made_if<rt::SingleLineEdit>("sle_2");
    rt::Button* const cb_5 = made_if<rt::Button>("cb_5");  // the helper that adds lines
    std::optional<trade::PartnerBox> supplier_;
    trade::ReadDocument read_{d_.books.document};  // the stored document a change saves over
};

// Offers the document's window under its class name.
void offer_window(rt::Registry& registry, const StockDocument& document);

}  // namespace stock
