// The partner box of a document: the customers or the suppliers to choose from, a search by part
// of a name on Enter, and for a new sale the customer's earlier receivables in the remark.
#pragma once

#include <string_view>
#include <vector>

#include "common/books/trade.h"
#include "common/trade/trade_document.h"
#include "runtime/values/value.h"

namespace rt {
class DropDownListBox;
class SingleLineEdit;
}  // namespace rt

namespace trade {

class PartnerBox {
  public:
    PartnerBox(rt::DropDownListBox& box, rt::SingleLineEdit& remark, const TradeDocument& document)
        : box_(box), remark_(remark), d_(document) {}

    // The names of the document's partner kind, in the list's order.
    void fill();
    // The operator confirmed a changed text: on Enter, the partners whose names contain it are
    // offered; then, where the document shows it, the partner's balance goes into the remark.
    void confirmed();

    // A partner is named by any text but the empty one; blanks are a name.
    bool chosen() const;
    books::Text text() const;

  private:
    rt::DropDownListBox& box_;
    rt::SingleLineEdit& remark_;
    const TradeDocument& d_;
};

// Fills a box with the texts of a column of a grid definition, retrieved with the arguments.
void fill_box(rt::DropDownListBox& box, std::string_view dataobject, std::string_view column,
              const std::vector<rt::Value>& arguments = {});

}  // namespace trade
