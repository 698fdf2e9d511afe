#include "host/grids/query_grids.h"

#include <gtest/gtest.h>

#include "runtime/datawindow/datastore.h"
#include "runtime/values/datetime.h"
#include "tests/support/books.h"

namespace {

// Money in and money out read as what changed hands: a customer's refund is 30 out, not -30.
TEST(InOutQuery, ShowsEveryAmountAsWhatChangedHands) {
    rt::sql::Transaction sql;
    testing_support::Books books{sql};
    host::add_query_grids();
    books.run(
        "insert into doc_ledger (bh, rq, types, khmc, account_rec, ready_money) values"
        " ('r', '2014-03-10 10:00:00', '销售退货', '甲', '-30', '-20'),"
        " ('p', '2014-03-10 11:00:00', '进货', '乙', '50', '50')");
    rt::dw::DataStore list("dw_report_in_out_query");
    list.set_trans_object(sql);
    std::vector<rt::Value> arguments{rt::Value(*rt::DateTime::parse("2014-03-10 00:00:00")),
                                     rt::Value(*rt::DateTime::parse("2014-03-11 00:00:00"))};
    for (const char* kind : {"营业费用", "其他费用", "支付欠款", "借出款项", "进货", "销售退货", "预付货款"})
        arguments.emplace_back(kind);
    ASSERT_EQ(list.retrieve(arguments), 2);
    EXPECT_EQ(list.evaluate("compute_1", 1).display(), "30");
    EXPECT_EQ(list.evaluate("compute_3", 1).display(), "20");
    EXPECT_EQ(list.evaluate("compute_3", 2).display(), "50");
    EXPECT_EQ(list.evaluate("sum(compute_3 for all)", 0).display(), "70");
}

// A return's line history sums what went back, in quantity and in money, as a transfer's does.
TEST(ReturnHistory, SumsWhatWentBackUnderTheLines) {
    rt::sql::Transaction sql;
    testing_support::Books books{sql};
    host::add_query_grids();
    books.run("insert into sales_reback_head (bh, rq, khmc) values ('r1', '2014-03-10 09:00:00', '甲')");
    books.run(
        "insert into sales_reback_lines (bh, idbh, spmc, spsj, xssl, xsje) values"
        " ('r1', 1, '螺丝', '2.5', '-2', '-5'), ('r1', 2, '大螺丝', '3', '-1.5', '-4.5')");
    rt::dw::DataStore list("dw_ware_sales_reback_h");
    list.set_trans_object(sql);
    ASSERT_EQ(list.retrieve({rt::Value("销售退货"), rt::Value(*rt::DateTime::parse("2014-03-10 00:00:00")),
                             rt::Value(*rt::DateTime::parse("2014-03-11 00:00:00")), rt::Value("%螺丝%"),
                             rt::Value(std::int64_t{1})}),
              2);
    EXPECT_EQ(list.get_item(1, "xssl_sum").display(), "3.5");
    EXPECT_EQ(list.get_item(1, "xsje_sum").display(), "9.5");
    EXPECT_EQ(list.describe("spsj_sum.type"), "!");  // a price is not summed
}

}  // namespace
