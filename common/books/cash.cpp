/*
 * Turns one cash record into its journal row, its ledger row and a signed entry against the
 * partner's balance. The document kind and the record's types pick a row from two constant tables,
 * and that row decides the ledger, the sign and the wording of the notice. Saving clears the
 * number's earlier rows before writing, and stops early when there is no category or nothing to
 * post to the partner.
 */
#include "common/books/cash.h"

#include <array>

#include "common/vocabulary.h"
#include "runtime/sql/transaction.h"

namespace books {
namespace {

using enum Ledger;
using enum Balance;

// Signs are those of the partner's balance: 500 in cash under loan_taken adds 500 to payables,
// while under debt_collected it posts -500 to receivables.
constexpr std::array income_categories{
    CashCategory{cash::loan_taken, payables, cash_up, "借款已计入应付帐款!"},
    CashCategory{cash::business_income, receivables, due_less_cash, "结余金额已计入应收帐款!",
                 "结余金额已冲减应收帐款!"},
    CashCategory{cash::other_income, receivables, due_less_cash, "结余金额已计入应收帐款!", "结余金额已冲减应收帐款!"},
    CashCategory{cash::debt_collected, receivables, cash_down, "收款已冲减应收帐款!", {}, true, partners::customer},
    CashCategory{cash::advance_received, receivables, cash_down, "收款已冲减应收帐款!", {}, true, partners::customer},
};

constexpr std::array outlay_categories{
    CashCategory{cash::debt_paid, payables, cash_down, "已冲减应付帐款!", {}, true, partners::supplier},
    CashCategory{cash::loan_given, receivables, cash_up, "借款已计入应收帐款!"},
    CashCategory{cash::business_expense, payables, due_less_cash, "结余金额已计入应付帐款!", "结余金额已冲减应付帐款!",
                 false},
    CashCategory{cash::other_expense, payables, due_less_cash, "结余金额已计入应付帐款!", "结余金额已冲减应付帐款!",
                 false},
    CashCategory{cash::advance_paid, payables, cash_down, "已冲减应付帐款!", {}, false, partners::supplier},
};

std::string_view item_text(Document document) {
    return document == Document::cash_income ? cash::income_item : cash::outlay_item;
}

void store_journal(rt::sql::Transaction& books, const CashRecord& r) {
    books.execute(
        "insert into cash_journal (bh, rq, types, khmc, account_rec, ready_money, money_char, ywy, empname)"
        " values (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)",
        {r.bh, r.rq, r.types, r.khmc, r.account_rec, r.ready_money, r.money_char, r.ywy, r.empname});
}

// The category row: the document in the ledger that the income and expense query reads.
void post_ledger(rt::sql::Transaction& books, Document document, const CashRecord& r) {
    books.execute(
        "insert into doc_ledger (bh, rq, types, flag, khmc, account_rec, ready_money, money_char, ywy, empname)"
        " values (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)",
        {r.bh, r.rq, r.types, item_text(document), r.khmc, r.account_rec, r.ready_money, r.money_char, r.ywy,
         r.empname});
}

// A table name cannot be a bound parameter, so it is chosen from two literals. Every ledger but
// receivables lands in payables; `none` must be stopped beforehand, as partner_entry does by
// giving no entry. The signed amount goes into ready_money.
void post_partner(rt::sql::Transaction& books, Ledger ledger, const CashRecord& r, const rt::Decimal& amount) {
    const std::string table = ledger == receivables ? "receivables" : "payables";
    books.execute("insert into " + table +
                      " (bh, rq, types, khmc, ready_money, ywy, empname) values (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
                  {r.bh, r.rq, r.types, r.khmc, amount, r.ywy, r.empname});
}

std::optional<CashNotice> notice_of(const CashCategory& category, const rt::Decimal& entry) {
    // The sign matters only for due_less_cash: a cash_down entry is normally negative and still
    // takes the ordinary notice.
    if (category.balance == due_less_cash && entry.sign() < 0)
        return CashNotice{"提示", std::string(category.surplus_notice), category.exclamation};
    return CashNotice{"", std::string(category.notice), category.exclamation};
}

}  // namespace

// The pointer is into the constant tables, so it stays valid for the whole run. Null means either
// a kind that is not cash or a category the other window owns.
const CashCategory* find_category(Document document, std::string_view types) {
    const auto find = [types](const auto& categories) -> const CashCategory* {
        for (const CashCategory& category : categories)
            if (category.types == types) return &category;
        return nullptr;
    };
    if (document == Document::cash_income) return find(income_categories);
    if (document == Document::cash_outlay) return find(outlay_categories);
    return nullptr;
}

// With 100 due and 30 in cash, due_less_cash gives 70 more owed; with 30 due and 100 in cash it
// gives -70, which selects the surplus notice.
std::optional<rt::Decimal> partner_entry(const CashCategory& category, const CashRecord& record) {
    if (category.ledger == none) return std::nullopt;
    switch (category.balance) {
        case due_less_cash:
            // An empty amount compares with nothing, and equal amounts leave nothing owed.
            if (record.account_rec.is_null() || record.ready_money.is_null()) return std::nullopt;
            if (record.account_rec == record.ready_money) return std::nullopt;
            return record.account_rec.value() - record.ready_money.value();
        case cash_up:
            // An empty cash amount counts as zero here and in cash_down, so an entry of 0 is still
            // posted, unlike the empty amounts above.
            return record.ready_money.or_zero();
        case cash_down:
            return -record.ready_money.or_zero();
    }
    return std::nullopt;
}

std::optional<CashNotice> replace_cash(rt::sql::Transaction& books, Document document, const CashRecord& record) {
    // Must come before the inserts below, since it deletes by number and would take the new rows
    // too.
    remove_document(books, document, record.bh);
    const CashCategory* category = find_category(document, record.types);
    keep_partner(books, record.khmc, category ? category->partner_kind : partners::account);
    store_journal(books, record);
    // A category outside the window's five posts nothing, and an earlier posting is gone all the same.
    if (!category) return std::nullopt;
    post_ledger(books, document, record);
    // The journal and ledger rows are already stored, so a record paid in full, say 100 due and
    // 100 in cash, keeps both and only goes without a partner entry and a notice.
    const auto entry = partner_entry(*category, record);
    if (!entry) return std::nullopt;
    post_partner(books, category->ledger, record, *entry);
    return notice_of(*category, *entry);
}

}  // namespace books
