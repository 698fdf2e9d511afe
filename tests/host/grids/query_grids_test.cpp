/*
 * Puts a few rows into new books, retrieves them through a DataStore and compares the computed
 * figures with sums worked out by hand. In each test the transaction is declared before the books
 * built on it, so it outlives them, and the grids are registered before a DataStore asks for one
 * by name. Figures are compared as displayed text, so a stray trailing zero would fail.
 */
#include "host/grids/query_grids.h"

#include <gtest/gtest.h>

#include "runtime/datawindow/datastore.h"
#include "runtime/values/datetime.h"
#include "tests/support/books.h"

namespace {

// Each row shows what its document did to the money of its group, and the totals are their sum:
// a return is stored negative and moves money the other way, while a sale or a purchase below
// zero stays below zero.
TEST(InOutQuery, ShowsWhatEachDocumentDidToTheMoneyOfItsGroup) {
    struct Row {
        const char* types;
        const char* account_rec;
        const char* ready_money;
        const char* document;  // compute_1
        const char* moved;     // compute_2 for income, compute_3 for outlay
    };
    // One direction of money: the kinds given to the query, the column that shows what moved, the
    // ledger rows and the sums expected of both columns.
    struct Group {
        std::vector<const char*> kinds;
        const char* moved;
        std::vector<Row> rows;
        const char *document_total, *moved_total;
    };
    // Only the returns change sign. Income documents come to 12 - 5.5 + 30 + 100 = 136.5 and money
    // moved to 10 - 5.5 + 20 + 60 = 84.5; outlay comes to 30 + 50 - 8 + 80 = 152 and 20 + 50 - 8 +
    // 80 = 142.
    const Group groups[] = {
        {{"借入款项", "收回欠款", "其他收入", "营业收入", "销售", "库存退货", "预收货款"},
         "compute_2",
         {{"销售", "12", "10", "12", "10"},
          {"销售", "-5.5", "-5.5", "-5.5", "-5.5"},
          {"库存退货", "-30", "-20", "30", "20"},
          {"营业收入", "100", "60", "100", "60"}},
         "136.5",
         "84.5"},
        {{"营业费用", "其他费用", "支付欠款", "借出款项", "进货", "销售退货", "预付货款"},
         "compute_3",
         {{"销售退货", "-30", "-20", "30", "20"},
          {"进货", "50", "50", "50", "50"},
          {"进货", "-8", "-8", "-8", "-8"},
          {"营业费用", "80", "80", "80", "80"}},
         "152",
         "142"},
    };
    host::add_query_grids();
    for (const Group& group : groups) {
        rt::sql::Transaction sql;
        testing_support::Books books{sql};
        int n = 0;
        for (const Row& row : group.rows) {
            // The number is also the last digit of the time, so rows run 10:00:01, 10:00:02 and
            // on; a group can hold nine rows at most.
            const std::string bh = std::to_string(++n);
            sql.execute(
                "insert into doc_ledger (bh, rq, types, khmc, account_rec, ready_money) values (?1, ?2, ?3, '甲', ?4, "
                "?5)",
                {rt::Value(bh), rt::Value("2014-03-10 10:00:0" + bh), rt::Value(row.types), rt::Value(row.account_rec),
                 rt::Value(row.ready_money)});
        }
        rt::dw::DataStore list("dw_report_in_out_query");
        list.set_trans_object(sql);
        std::vector<rt::Value> arguments{rt::Value(*rt::DateTime::parse("2014-03-10 00:00:00")),
                                         rt::Value(*rt::DateTime::parse("2014-03-10 23:59:59"))};
        // Each kind is an argument of its own after the two times, seven in either group.
        for (const char* kind : group.kinds) arguments.emplace_back(kind);
        ASSERT_EQ(list.retrieve(arguments), static_cast<long>(group.rows.size()));
        for (long r = 1; r <= list.row_count(); ++r) {
            // DataStore rows count from 1 and the vector from 0; the pairing needs the rows back
            // in the order of their times.
            const Row& row = group.rows[r - 1];
            SCOPED_TRACE(std::string(row.types) + " " + row.ready_money);
            EXPECT_EQ(list.evaluate("compute_1", r).display(), row.document);
            EXPECT_EQ(list.evaluate(group.moved, r).display(), row.moved);
        }
        EXPECT_EQ(list.evaluate("sum(compute_1 for all)", 0).display(), group.document_total);
        EXPECT_EQ(list.evaluate(std::string("sum(") + group.moved + " for all)", 0).display(), group.moved_total);
    }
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
                             rt::Value(*rt::DateTime::parse("2014-03-10 23:59:59")), rt::Value("%螺丝%"),
                             rt::Value(std::int64_t{1})}),
              2);
    // The stored -2 and -1.5 come out as 3.5, and -5 and -4.5 as 9.5.
    EXPECT_EQ(list.get_item(1, "xssl_sum").display(), "3.5");
    EXPECT_EQ(list.get_item(1, "xsje_sum").display(), "9.5");
    EXPECT_EQ(list.describe("spsj_sum.type"), "!");  // a price is not summed
}

}  // namespace
