// What a cash document does to the books. Income and outlay are one table of ten categories:
// each says which way the cash goes and what the partner then owes or is owed. A save replaces
// whatever the number holds for its window's five categories, so a document reopened under
// another category keeps exactly one set of postings.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/books/partners.h"
#include "common/books/tables.h"
#include "common/vocabulary.h"
#include "runtime/values/datetime.h"
#include "runtime/values/decimal.h"

namespace rt::sql {
class Transaction;
}

namespace books {

enum class Ledger { none, receivables, payables };

// How the partner's balance moves: by the amount due less the cash (when they differ), or by
// the cash itself, up or down.
enum class Balance { due_less_cash, cash_up, cash_down };

struct CashCategory {
    std::string_view types;
    Ledger ledger;
    Balance balance;
    // Told once the posting is committed; for `due_less_cash` the first is the one for more
    // owed, `surplus_notice` (under "提示") the one for less.
    std::string_view notice;
    std::string_view surplus_notice = {};
    bool exclamation = true;  // else the plain information icon
    // The kind a partner new to the list joins under: a customer paying a debt or in advance is a
    // customer, and is offered by name on the next sale; a supplier so paid is a supplier.
    std::string_view partner_kind = partners::account;
};

const CashCategory* find_category(Document document, std::string_view types);

using Text = std::optional<std::string>;

// One journal record, as the cash form holds it.
struct CashRecord {
    std::string bh;
    rt::DateTime rq;
    std::string types;
    Text khmc;
    rt::Num account_rec, ready_money;
    Text money_char, ywy, empname;
};

// The notice a posting gives, after its commit.
struct CashNotice {
    std::string title, text;
    bool exclamation = true;
};

// Removes what the number holds for the kind, stores the record, posts its ledger row and its
// partner entry, and adds its partner to the partner list under its category's kind. Inside the caller's unit of work.
// Answers the notice to give once that unit commits.
std::optional<CashNotice> replace_cash(rt::sql::Transaction& books, Document document, const CashRecord& record);

// The entry the record makes in its partner's ledger: signed, + is more owed; none when the
// category moves no balance or the amounts leave nothing.
std::optional<rt::Decimal> partner_entry(const CashCategory& category, const CashRecord& record);

}  // namespace books
