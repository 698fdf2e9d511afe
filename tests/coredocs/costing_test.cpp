#include "coredocs/document_functions/costing.h"

#include <gtest/gtest.h>

#include "common/functions.h"
#include "common/globals.h"
#include "tests/support/books.h"

namespace {

rt::Num dec(const char* text) { return rt::Num(*rt::Decimal::parse(text)); }

class Costing : public ::testing::Test {
  protected:
    void SetUp() override { testing_support::offer_library(); }

    // A move of the goods "螺丝"; `rq` orders the batches, the newest first.
    void move(const char* types, const char* rq, const char* sl, const rt::Value& price, const char* mdmc = "仓库") {
        books.run(
            "insert into stock_moves (bh, types, rq, spmc, mdmc, sl, spjj) values ('x', ?1, ?2, '螺丝', ?3, ?4, ?5)",
            {rt::Value(types), rt::Value(rq), rt::Value(mdmc), rt::Value(sl), price});
    }
    void catalogue(const rt::Value& spjj) { books.run("insert into commod (spmc, spjj) values ('螺丝', ?1)", {spjj}); }
    rt::Num cost() { return fn::f_cbj_info("螺丝"); }
    // 10 on hand: the newest batch 4 at 5.00 whole, then 6 of the 10 at 6.00, worth 56.00 in all;
    // the oldest batch is not reached.
    void ten_on_hand() {
        move("进货", "2014-03-01 09:00:00", "3", "7.00");
        move("进货", "2014-03-02 09:00:00", "10", "6.00");
        move("期初库存", "2014-03-03 09:00:00", "4", "5.00");
        move("销售", "2014-03-04 09:00:00", "-7", "9.00");
    }

    testing_support::Books books{SQLCA};
};

TEST_F(Costing, ValuesStockFromTheNewestBatches) {
    ten_on_hand();
    EXPECT_EQ(cost(), dec("5.6"));
}

// A line's cost is read while the operator types: the stock and its batches' totals in one
// statement, and the batches themselves only where the stock takes some of them and not all.
TEST_F(Costing, TheStockIsReadOnceAndItsBatchesOnlyWhereTheStockTakesPartOfThem) {
    move("进货", "2014-03-01 09:00:00", "4", "5.00");
    auto statements = [] {
        const long long before = SQLCA.statements_run();
        fn::f_cbj_info("螺丝");
        return SQLCA.statements_run() - before;
    };
    EXPECT_EQ(statements(), 1);  // the stock takes its one batch whole
    move("进货", "2014-03-02 09:00:00", "6", "6.00");
    move("销售", "2014-03-03 09:00:00", "-7", "9.00");
    EXPECT_EQ(statements(), 2);  // 3 of the 10
    EXPECT_EQ(cost(), dec("6"));
}

// Years of batches are read newest first in pages; the stock here reaches into the third page, and
// batches of one moment straddle a page's end, so each must be taken once and in row order. Each
// batch has a price of its own, so a batch taken twice or skipped shows in the value.
TEST_F(Costing, StockCoveredByManyBatchesTakesEachOnceNewestFirst) {
    move("进货", "2014-01-01 09:00:00", "1000", "99.00");  // never reached
    for (int i = 0; i < 80; ++i)
        move("进货", i < 40 ? "2014-02-01 09:00:00" : "2014-02-02 09:00:00", "1", std::to_string(i + 1));
    move("销售", "2014-03-01 09:00:00", "-1010", "9.00");
    // 70 on hand: the batches priced 80 down to 11.
    EXPECT_EQ(cost(), dec("3185") / dec("70"));
}

TEST_F(Costing, StockNoBatchCoversIsValuedAtZero) {
    move("进货", "2014-03-01 09:00:00", "4", "5.00");
    move("销售退货", "2014-03-02 09:00:00", "6", "9.00");  // not a batch
    EXPECT_EQ(cost(), dec("2"));
}

TEST_F(Costing, AnExactlyCoveredQuantityStopsAtItsBatch) {
    move("进货", "2014-03-01 09:00:00", "4", "8.00");
    move("成品入库", "2014-03-02 09:00:00", "4", "5.00");
    move("领料出库", "2014-03-03 09:00:00", "-4", "5.00");
    EXPECT_EQ(cost(), dec("5"));
}

TEST_F(Costing, EveryKindOfBatchCountsAndTransfersNetOut) {
    move("库存损益", "2014-03-01 09:00:00", "2", "3");
    move("库存调价", "2014-03-02 09:00:00", "2", "4");
    move("库存调拨", "2014-03-03 09:00:00", "-2", "4", "仓库");
    move("库存调拨", "2014-03-03 09:00:00", "2", "4", "门市");
    EXPECT_EQ(cost(), dec("3.5"));
}

// A batch without a price leaves the stock that takes it without a cost, whichever way the walk
// would go; one the stock does not reach changes nothing.
TEST_F(Costing, StockThatTakesABatchWithoutPriceHasNoCost) {
    move("进货", "2014-03-01 09:00:00", "5", rt::Value());
    move("进货", "2014-03-02 09:00:00", "5", "2");
    EXPECT_TRUE(cost().is_null());  // 10 on hand take both
    move("销售", "2014-03-03 09:00:00", "-3", "9");
    EXPECT_TRUE(cost().is_null());  // 7 take part of the older, the shorter way from the oldest
    move("销售", "2014-03-04 09:00:00", "-2", "9");
    EXPECT_EQ(cost(), dec("2"));  // 5 are the newer batch exactly
    move("进货", "2014-03-05 09:00:00", "1", "3");
    EXPECT_EQ(cost(), dec("13") / dec("6"));  // 6 take the newest two: 1 x 3 + 5 x 2
    books.run("update stock_moves set spjj = '1' where spjj is null");
    move("销售退货", "2014-03-06 09:00:00", "5", "9");  // 11 on hand take every batch again
    EXPECT_EQ(cost(), dec("18") / dec("11"));
}

TEST_F(Costing, WithoutStockTheCataloguePriceAnswers) {
    EXPECT_EQ(cost(), dec("0"));  // neither stock nor catalogue
    catalogue(rt::Value());
    EXPECT_TRUE(cost().is_null());  // a catalogue row without price
    books.run("update commod set spjj = '4.25'");
    EXPECT_EQ(cost(), dec("4.25"));
    move("进货", "2014-03-01 09:00:00", "2", "3");
    move("销售", "2014-03-02 09:00:00", "-3", "9");
    EXPECT_EQ(cost(), dec("4.25"));  // below zero on hand
}

TEST_F(Costing, StockWithoutBatchesIsWorthNothing) {
    catalogue("4.25");
    move("销售退货", "2014-03-01 09:00:00", "5", "9");
    EXPECT_EQ(cost(), dec("0"));
}

TEST_F(Costing, MovingAverageAddsTheIncomingBatch) {
    ten_on_hand();
    EXPECT_EQ(fn::f_cbj_ydjqpj("螺丝", rt::Num(5), dec("8.00")), dec("6.4"));
    EXPECT_EQ(fn::f_cbj_ydjqpj("螺丝", rt::Num(-10), dec("8.00")), rt::Num(0));  // divisor 0
    EXPECT_EQ(fn::f_cbj_ydjqpj("螺丝", rt::Num(), dec("8.00")), rt::Num(0));
    EXPECT_TRUE(fn::f_cbj_ydjqpj("螺丝", rt::Num(5), rt::Num()).is_null());
}

TEST_F(Costing, MovingAverageWithoutStockIsTheIncomingPrice) {
    EXPECT_EQ(fn::f_cbj_ydjqpj("螺丝", rt::Num(5), dec("8.00")), rt::Num(8));
    EXPECT_EQ(fn::f_cbj_ydjqpj("螺丝", rt::Num(0), dec("8.00")), rt::Num(0));
    move("销售", "2014-03-04 09:00:00", "-7", "9.00");
    EXPECT_EQ(fn::f_cbj_ydjqpj("螺丝", rt::Num(5), dec("8.00")), rt::Num(8));
}

// Stock that takes a batch without a price leaves the average without a value, unless the
// divisor is 0; a batch the stock does not reach changes nothing.
TEST_F(Costing, MovingAverageOverStockThatTakesABatchWithoutPriceHasNone) {
    move("进货", "2014-03-01 09:00:00", "5", rt::Value());
    move("进货", "2014-03-02 09:00:00", "5", "2");
    EXPECT_TRUE(fn::f_cbj_ydjqpj("螺丝", rt::Num(5), dec("8.00")).is_null());
    EXPECT_EQ(fn::f_cbj_ydjqpj("螺丝", rt::Num(-10), dec("8.00")), rt::Num(0));
    move("销售", "2014-03-03 09:00:00", "-5", "9");
    EXPECT_EQ(fn::f_cbj_ydjqpj("螺丝", rt::Num(5), dec("8.00")), dec("5"));  // (5 x 2 + 5 x 8) / 10
}

}  // namespace
