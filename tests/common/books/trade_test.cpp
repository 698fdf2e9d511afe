// What a trade document does to the books: replacing it leaves one document however often it is
// saved, the postings follow the stored signs, and upkeep adds only what the document's own lines
// hold and the lists lack.
#include "common/books/trade.h"

#include <gtest/gtest.h>

#include "common/vocabulary.h"
#include "runtime/sql/transaction.h"
#include "tests/support/books.h"

namespace {

using books::TradeBooks;
using books::TradeLine;
using books::TradeRecord;

const TradeBooks sales = books::sales_family(books::Document::sales, kinds::sales, "sales_head", "sales_lines");
const TradeBooks purchase =
    books::purchase_family(books::Document::purchase, kinds::purchase, "purchase_head", "purchase_lines");

// The amount follows from price and quantity, so a negative quantity gives a negative amount. The
// barcode may be null, empty or "--", and the upkeep test relies on being able to pass each of
// them.
TradeLine line(long idbh, std::string spmc, books::Text sptm, rt::Decimal price, rt::Decimal quantity) {
    return TradeLine{.idbh = idbh,
                     .spmc = std::move(spmc),
                     .spbh = "--",
                     .sptm = std::move(sptm),
                     .splb = "五金",
                     .ggdw = "个",
                     .mdmc = "仓库",
                     .price = price,
                     .quantity = quantity,
                     .amount = price * quantity,
                     .cost = rt::Decimal(1)};
}

// Every record carries the same number, so saves of different kinds also show that the kind, not
// the number alone, tells documents apart. Total and paid are taken as given and not summed from
// the lines, so a test must keep them in step itself.
TradeRecord record(std::string khmc, rt::Decimal total, rt::Decimal paid, std::vector<TradeLine> lines) {
    return TradeRecord{.bh = "20140310-0001",
                       .rq = rt::DateTime(rt::Date(2014, 3, 10), rt::Time(9, 0, 0)),
                       .khmc = std::move(khmc),
                       .total = total,
                       .paid = paid,
                       .money_char = "",
                       .lines = std::move(lines)};
}

struct TradeBooksTest : ::testing::Test {
    void save(const TradeBooks& trade, const TradeRecord& r) {
        rt::sql::UnitOfWork work(transaction);
        books::replace(transaction, trade, r);
        work.commit();
    }
    std::string value(const std::string& query) { return db.value(query); }

    // Declared before db, which is built on it; the other order would hand db a transaction not
    // yet constructed.
    rt::sql::Transaction transaction;
    testing_support::Books db{transaction};
};

TEST_F(TradeBooksTest, SavingAgainReplacesTheDocumentAndItsPostingsAndLeavesAnotherKindAlone) {
    save(purchase, record("五金厂", 10, 0, {line(1, "螺丝", "--", 2, 5)}));
    // Bought 5 and sold 10, so the stock ends at 5 - 10 = -5. The customer owes 30 - 10 = 20 and
    // the cash holds 10, as the purchase paid nothing. Posting the second save on top of the first
    // would give 40, 20 and a stock of -15.
    const auto sale = record("甲", 30, 10, {line(1, "螺丝", "--", 3, 10)});
    save(sales, sale);
    save(sales, sale);
    EXPECT_EQ(value("select count(*) from sales_head"), "1");
    EXPECT_EQ(value("select count(*) from sales_lines"), "1");
    EXPECT_EQ(value("select je from receivable_balance where khmc = '甲'"), "20");
    EXPECT_EQ(value("select je from payable_balance where khmc = '五金厂'"), "10");
    EXPECT_EQ(value("select sl from stock_on_hand where spmc = '螺丝'"), "-5");
    EXPECT_EQ(value("select je from cash_balance"), "10");
    EXPECT_EQ(value("select count(*) from doc_ledger"), "2");
}

TEST_F(TradeBooksTest, AReturnStoredNegativeMovesStockBackAndLowersWhatIsOwed) {
    const TradeBooks sales_return = books::sales_family(books::Document::sales_return, kinds::sales_return,
                                                        "sales_reback_head", "sales_reback_lines");
    // Total -25 less paid -20 leaves -5 on the customer, the line's quantity of -1 puts one piece
    // back, and the refund takes 20 out of the cash.
    save(sales_return, record("甲", -25, -20, {line(1, "螺丝", "--", rt::Decimal(25), rt::Decimal(-1))}));
    EXPECT_EQ(value("select sl from stock_on_hand"), "1");
    EXPECT_EQ(value("select je from receivable_balance"), "-5");
    EXPECT_EQ(value("select je from cash_balance"), "-20");
}

// A return of goods worth V = 10 with a refund P: stock back, cash the other way, and the partner's
// balance moved by -(V-P), down when less was refunded and up when more was.
TEST_F(TradeBooksTest, BothReturnsPostAsTheirKindSaysWhateverTheRefund) {
    const TradeBooks sales_return = books::sales_family(books::Document::sales_return, kinds::sales_return,
                                                        "sales_reback_head", "sales_reback_lines");
    const TradeBooks purchase_return = books::purchase_family(books::Document::purchase_return, kinds::purchase_return,
                                                              "stock_reback_head", "stock_reback_lines");
    struct Case {
        const TradeBooks* trade;
        std::string partner, balance_view;
        int refund;
        std::string stock, cash, balance;
    };
    // The balance is -10 + refund: 4 gives -6 and 15 gives 5. At 10 no balance is expected,
    // written as an empty string. Stock and cash have opposite signs in the two kinds.
    const Case cases[] = {
        {&sales_return, "甲", "receivable_balance", 4, "5", "-4", "-6"},
        {&sales_return, "甲", "receivable_balance", 15, "5", "-15", "5"},
        {&sales_return, "甲", "receivable_balance", 10, "5", "-10", ""},
        {&purchase_return, "五金厂", "payable_balance", 4, "-5", "4", "-6"},
        {&purchase_return, "五金厂", "payable_balance", 15, "-5", "15", "5"},
        {&purchase_return, "五金厂", "payable_balance", 10, "-5", "10", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.trade->kind) + " refunded " + std::to_string(c.refund));
        save(*c.trade, record(c.partner, -10, rt::Decimal(-c.refund), {line(1, "螺丝", "--", 2, -5)}));
        EXPECT_EQ(value("select sl from stock_on_hand where spmc = '螺丝'"), c.stock);
        EXPECT_EQ(value("select je from cash_balance"), c.cash);
        // max() yields one row even when the partner has none, so a missing balance reads as ''
        // rather than as a query without a result.
        EXPECT_EQ(value("select coalesce(max(je), '') from " + c.balance_view + " where khmc = '" + c.partner + "'"),
                  c.balance);
        rt::sql::UnitOfWork work(transaction);
        // The cases share the number and the books, so the postings of one must go before the
        // next; otherwise the stock and cash of a sales return would still count in the purchase
        // returns.
        books::remove_document(transaction, c.trade->document, "20140310-0001");
        work.commit();
    }
}

TEST_F(TradeBooksTest, ADocumentPaidInFullWritesNoEntry) {
    save(sales, record("甲", 30, 30, {line(1, "螺丝", "--", 3, 10)}));
    EXPECT_EQ(value("select count(*) from receivables"), "0");
}

TEST_F(TradeBooksTest, UpkeepAddsOnlyRealNamesAndBarcodesOnceAndNeverAPartnerKnownUnderAnotherKind) {
    db.run("insert into clientml(khmc, flag) values ('五金厂', '供货商')");
    // Six lines, five of them named. The sixth has no goods name, so it brings neither goods nor
    // its barcode 6902. Null and empty barcodes add none, and "--" is listed once, for 垫片, the
    // first line that carries it.
    auto r = record("五金厂", 0, 0,
                    {line(1, "螺丝", std::nullopt, 1, 1), line(2, "螺母", "", 1, 1), line(3, "垫片", "--", 1, 1),
                     line(4, "弹簧", "--", 1, 1), line(5, "钉子", "6901", 1, 1), line(6, "", "6902", 1, 1)});
    r.lines[1].ggdw = "";
    r.lines[2].spys = "银";
    save(sales, r);
    save(sales, r);
    EXPECT_EQ(value("select count(*) from commod"), "5");
    EXPECT_EQ(value("select group_concat(sptm, ',') from (select sptm from commod_sptm order by id)"), "--,6901");
    EXPECT_EQ(value("select spmc from commod_sptm where sptm = '--'"), "垫片");
    EXPECT_EQ(value("select count(*) from ggdw_ml where ggdw = ''"), "0");
    EXPECT_EQ(value("select count(*) from colour_list where spys = '银'"), "1");
    // The partner is already listed as 供货商 and the document is a sale, yet no second row for the
    // name appears.
    EXPECT_EQ(value("select count(*) from clientml where khmc = '五金厂'"), "1");
}

TEST_F(TradeBooksTest, APurchaseKeepsItsPriceInTheCatalogueAndASaleDoesNot) {
    db.run("insert into commod(spmc, spjj) values ('螺丝', '1')");
    save(sales, record("甲", 9, 9, {line(1, "螺丝", "--", 9, 1)}));
    EXPECT_EQ(value("select spjj from commod"), "1");
    save(purchase, record("五金厂", 2, 2, {line(1, "螺丝", "--", rt::Decimal::parse("1.25").value(), 1)}));
    EXPECT_EQ(value("select spjj from commod"), "1.25");
}

TEST_F(TradeBooksTest, AnAmendmentFindsOnlyADocumentOfItsOwnKind) {
    // A sale could stand under this same number, so the lookup has to go by the kind too.
    save(purchase, record("五金厂", 10, 10, {line(1, "螺丝", "--", 2, 5)}));
    EXPECT_FALSE(books::stored_content(transaction, purchase.document, "20140310-0001").empty());
    EXPECT_TRUE(books::stored_content(transaction, sales.document, "20140310-0001").empty());
}

}  // namespace
