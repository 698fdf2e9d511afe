#include "common/trade/document_number.h"

#include "common/books/tables.h"
#include "common/functions.h"
#include "common/globals.h"
#include "runtime/windows/controls.h"
#include "runtime/windows/message_box.h"

namespace trade {

bool DocumentNumber::draw() {
    show(fn::f_fph());
    // "full" has been told already by the numbering itself.
    if (number_ == "full") return false;
    if (!books::number_in_use(SQLCA, number_)) return true;
    rt::message_box("", std::string(number_used), rt::Icon::exclamation);
    return false;
}

void DocumentNumber::show(std::string number) {
    number_ = std::move(number);
    label_.set_text("单据编号： " + number_);
}

}  // namespace trade
