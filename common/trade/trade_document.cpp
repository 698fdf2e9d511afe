/*
 * Derives an amendment's description by copying the entry's and overriding a few fields, so the
 * books, sign and column rules follow the entry.
 */
#include "common/trade/trade_document.h"

namespace trade {

TradeDocument amendment_of(const TradeDocument& entry, std::string_view window, std::string_view title,
                           std::string_view print_question, std::vector<std::string_view> controls) {
    // The copied string views share the entry's characters, which must outlive the result.
    TradeDocument amendment = entry;
    amendment.window = window;
    amendment.amendment = true;
    amendment.texts.title = title;
    amendment.texts.print_question = print_question;
    amendment.controls = std::move(controls);
    return amendment;
}

}  // namespace trade
