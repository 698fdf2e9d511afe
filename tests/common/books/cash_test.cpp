/*
 * Checks how a cash document changes a partner's balance, without opening any books. A small
 * helper looks up the category, builds a record from a due and a paid amount and returns the
 * resulting entry as text, which the tests compare with the expected amount.
 */
#include "common/books/cash.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using books::Document;

// Three outcomes stay apart: the fixed text for a category the window does not have, nullopt for a
// known category that makes no entry, and otherwise the amount of the entry.
std::optional<std::string> entry(Document document, std::string_view types, rt::Num due, rt::Num paid) {
    const books::CashCategory* category = books::find_category(document, types);
    if (!category) return "none of the window's";
    books::CashRecord record{.bh = "20140310-0001", .types = std::string(types)};
    record.account_rec = due;
    record.ready_money = paid;
    const auto made = books::partner_entry(*category, record);
    if (!made) return std::nullopt;
    return made->text();
}

TEST(CashPosting, EachCategoryMovesItsPartnerAsItsNoticeSays) {
    struct Case {
        Document document;
        std::string_view types;
        int due, paid;
        std::optional<std::string> entry;
    };
    // 营业收入 books what is left unpaid, 100 - 60 = 40, and makes no entry when that is zero. 收回欠款
    // takes off what was paid, -60, and 借入款项 adds it, 60. 预收货款 makes an entry even for 0.
    const Case cases[] = {
        {Document::cash_income, "营业收入", 100, 60, "40"},  {Document::cash_income, "其他收入", 60, 100, "-40"},
        {Document::cash_income, "营业收入", 100, 100, {}},   {Document::cash_income, "收回欠款", 100, 60, "-60"},
        {Document::cash_income, "预收货款", 0, 0, "0"},      {Document::cash_income, "借入款项", 100, 60, "60"},
        {Document::cash_outlay, "营业费用", 100, 60, "40"},  {Document::cash_outlay, "其他费用", 60, 100, "-40"},
        {Document::cash_outlay, "支付欠款", 100, 60, "-60"}, {Document::cash_outlay, "预付货款", 10, 10, "-10"},
        {Document::cash_outlay, "借出款项", 100, 60, "60"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(entry(c.document, c.types, rt::Num(c.due), rt::Num(c.paid)), c.entry) << c.types;
}

TEST(CashPosting, AnEmptyAmountLeavesNoBalanceAndTheOtherWindowsCategoriesAreNotKnown) {
    EXPECT_EQ(entry(Document::cash_income, "营业收入", rt::Num::null(), rt::Num(60)), std::nullopt);
    EXPECT_EQ(entry(Document::cash_outlay, "营业费用", rt::Num(100), rt::Num::null()), std::nullopt);
    EXPECT_EQ(entry(Document::cash_income, "营业费用", rt::Num(1), rt::Num(1)), "none of the window's");
    EXPECT_EQ(entry(Document::cash_outlay, "收回欠款", rt::Num(1), rt::Num(1)), "none of the window's");
}

TEST(CashPosting, WhichLedgerEachCategoryPostsTo) {
    using books::Ledger;
    EXPECT_EQ(books::find_category(Document::cash_income, "借入款项")->ledger, Ledger::payables);
    EXPECT_EQ(books::find_category(Document::cash_income, "收回欠款")->ledger, Ledger::receivables);
    EXPECT_EQ(books::find_category(Document::cash_outlay, "借出款项")->ledger, Ledger::receivables);
    EXPECT_EQ(books::find_category(Document::cash_outlay, "预付货款")->ledger, Ledger::payables);
}

}  // namespace
