// Opening receivables and opening payables: one window, told apart by a description. Each line
// names a partner and what was owed when the books began; the lines are rows of the partner
// ledger marked by the kind text, so they count in every balance and are not cash.
#pragma once

#include <string_view>

namespace rt {
class Registry;
}

namespace cashbook {

struct OpeningBalances {
    std::string_view window;        // "w_report_cred_temp"
    std::string_view kind;          // `bh` and `types` of its lines: "期初应收款"
    std::string_view partner_kind;  // whom the partner list offers: "客户"
    std::string_view ledger;        // "receivables"
    std::string_view grid;          // its definition
    std::string_view title;
};

void offer_opening_balances(rt::Registry& registry);

}  // namespace cashbook
