#include "common/trade/goods_reads.h"

#include <gtest/gtest.h>

#include "tests/support/books.h"

namespace {

class GoodsReads : public ::testing::Test {
  protected:
    void sale(const std::string& bh, const std::string& rq, const std::string& khmc) {
        books.run("insert into sales_head (bh, rq, khmc) values (?1, ?2, ?3)", {bh, rq, khmc});
    }
    void line(const std::string& bh, int idbh, const std::string& spmc, const std::string& spsj,
              const std::string& mdmc) {
        books.run("insert into sales_lines (bh, idbh, spmc, spsj, xscb, mdmc) values (?1, ?2, ?3, ?4, '1', ?5)",
                  {bh, idbh, spmc, spsj, mdmc});
    }
    // The earlier price of a line of 钉 to the customer.
    std::string price_to(const std::string& customer) {
        trade::Goods nail;
        nail.spmc = "钉";
        trade::LatestSales sales(sql, nail.spmc, books::Text(customer));
        return trade::price_of(sales, trade::PriceSource::customer_sale, nail).price.text().value_or("null");
    }
    void move(const std::string& bh, int idbh, const std::string& types, const std::string& rq, const std::string& spmc,
              const std::string& mdmc, const std::string& sl) {
        books.run("insert into stock_moves (bh, idbh, types, rq, spmc, mdmc, sl) values (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
                  {bh, idbh, types, rq, spmc, mdmc, sl});
    }

    // The latest sale is the newest by date, then by number, then by line, wherever it stands among
    // the sales: among the newest of them, behind hundreds of newer sales of other goods, or in books
    // made before the index of sales by date. Goods with many lines are looked for among the newest
    // sales first, goods with few have all their lines read at once; the answer is the same.
    void latest_sales_read(int older_lines) {
        for (int i = 0; i < older_lines; ++i) {
            const std::string bh = "R" + std::to_string(1000 + i);
            sale(bh, "2013-01-0" + std::to_string(1 + i % 9) + " 09:00:00", "甲");
            line(bh, 1, "钉", "8", "旧库");
        }
        sale("S003", "2014-03-05 09:00:00", "甲");  // the newest date, with the highest number
        sale("S002", "2014-03-05 09:00:00", "乙");
        sale("S009", "2014-03-01 09:00:00", "乙");  // a higher number on an older day
        line("S009", 1, "钉", "9", "九库");
        line("S002", 1, "钉", "2", "二库");
        line("S003", 1, "钉", "4", "一库");
        line("S003", 2, "钉", "5", "三库");
        line("S003", 3, "线", "7", "七库");
        struct Case {
            int newer_sales_of_other_goods;
            bool index_of_sales_by_date;
        };
        int made = 0;
        for (const Case c : {Case{0, true}, Case{5, true}, Case{300, true}, Case{300, false}}) {
            for (; made < c.newer_sales_of_other_goods; ++made) {
                const std::string bh = "T" + std::to_string(1000 + made);
                sale(bh, "2014-03-0" + std::to_string(6 + made % 3) + " 10:00:00", "丙");
                line(bh, 1, "线", "1", "八库");
            }
            if (!c.index_of_sales_by_date) books.run("drop index sales_head_by_date");
            SCOPED_TRACE(std::to_string(c.newer_sales_of_other_goods) + " newer sales");
            EXPECT_EQ(price_to("乙"), "2");
            EXPECT_EQ(price_to("甲"), "5");
            EXPECT_EQ(price_to("丁"), "0");
            // A line before any customer is named: the latest sale to anyone, and none to a partner.
            trade::LatestSales no_customer(sql, books::Text("钉"), books::Text());
            ASSERT_TRUE(no_customer.to_anyone());
            EXPECT_EQ((*no_customer.to_anyone())[0].display(), "5");
            EXPECT_FALSE(no_customer.to_partner());
        }
        trade::LatestSales never_sold(sql, books::Text("没卖过"), books::Text("乙"));
        EXPECT_FALSE(never_sold.to_anyone());
        EXPECT_FALSE(never_sold.to_partner());
    }

    rt::sql::Transaction sql;
    testing_support::Books books{sql};
};

TEST_F(GoodsReads, TheLatestSaleOfGoodsWithFewLinesIsTheNewestByDateThenNumberThenLine) { latest_sales_read(0); }

TEST_F(GoodsReads, TheLatestSaleOfGoodsWithManyLinesIsTheNewestByDateThenNumberThenLine) { latest_sales_read(200); }

// A goods item is read with its first real barcode by row, and "--" only when it has no other.
TEST_F(GoodsReads, AGoodsItemComesWithItsFirstRealBarcode) {
    struct Case {
        std::vector<rt::Value> barcodes;  // in the order of their rows
        std::string barcode;
    };
    const Case cases[] = {
        {{}, ""},
        {{rt::Value("")}, ""},
        {{rt::Value()}, ""},
        {{rt::Value("--")}, "--"},
        {{rt::Value("--"), rt::Value("6902"), rt::Value("6901")}, "6902"},
        {{rt::Value(""), rt::Value(), rt::Value("--"), rt::Value("6903")}, "6903"},
    };
    int goods = 0;
    for (const Case& c : cases) {
        const std::string spmc = "钉" + std::to_string(++goods);
        SCOPED_TRACE(spmc);
        books.run("insert into commod (spmc, spbh) values (?1, ?2)", {spmc, "B" + spmc});
        books.run("insert into commod_sptm (spmc, sptm) values ('别的', '6999')");
        for (const rt::Value& barcode : c.barcodes)
            books.run("insert into commod_sptm (spmc, sptm) values (?1, ?2)", {spmc, barcode});
        const long long before = sql.statements_run();
        const auto by_name = trade::goods_by_name(sql, books::Text(spmc));
        EXPECT_EQ(sql.statements_run() - before, 1);
        ASSERT_TRUE(by_name);
        EXPECT_EQ(by_name->barcode, c.barcode);
        const auto by_code = trade::goods_by_code(sql, books::Text("B" + spmc));
        ASSERT_TRUE(by_code);
        EXPECT_EQ(by_code->barcode, c.barcode);
    }
}

// The stock tip's figures come from one statement: the quantity over every warehouse, the
// minimum and the latest purchase price, each 0 where the books have none.
TEST_F(GoodsReads, TheGoodsOnHandAreReadTogetherWithTheirMinimumAndPrice) {
    books.run("insert into commod (spmc, kcslmin, spjj) values ('钉', '5', '1.25')");
    books.run("insert into commod (spmc) values ('线')");
    for (const char* mdmc : {"一库", "二库"})
        books.run(
            "insert into stock_moves (bh, types, rq, spmc, mdmc, sl, spjj) values"
            " ('x', '进货', '2014-03-01 09:00:00', '钉', ?1, '3', '1.00')",
            {rt::Value(mdmc)});
    struct Case {
        const char* spmc;
        const char *quantity, *minimum, *price;
    };
    for (const Case c : {Case{"钉", "6", "5", "1.25"}, Case{"线", "0", "0", "0"}, Case{"没有", "0", "0", "0"}}) {
        SCOPED_TRACE(c.spmc);
        const long long before = sql.statements_run();
        const trade::OnHand stock = trade::on_hand(sql, books::Text(c.spmc));
        EXPECT_EQ(sql.statements_run() - before, 1);
        EXPECT_EQ(stock.quantity.text(), c.quantity);
        EXPECT_EQ(stock.minimum.text(), c.minimum);
        EXPECT_EQ(stock.purchase_price.text(), c.price);
    }
}

// The latest sale of goods with few lines takes two statements: whether they are few, and their
// lines, which give the partner's latest too.
TEST_F(GoodsReads, TheLatestSaleOfGoodsWithFewLinesTakesTwoStatements) {
    sale("S001", "2014-03-05 09:00:00", "甲");
    line("S001", 1, "钉", "4", "三库");
    trade::LatestSales sales(sql, books::Text("钉"), books::Text("乙"));
    const long long before = sql.statements_run();
    ASSERT_TRUE(sales.to_anyone());
    EXPECT_FALSE(sales.to_partner());
    EXPECT_EQ(sql.statements_run() - before, 2);
}

// A line's warehouse is that of the goods' latest move of any kind, by date, then by number, then
// by line, and of a transfer the destination; of goods that never moved, the default warehouse. It
// is one statement, and a warehouse renamed in every document is read by its new name.
TEST_F(GoodsReads, TheWarehouseIsThatOfTheGoodsLatestMove) {
    const auto warehouse = [&](const std::string& spmc) {
        const long long before = sql.statements_run();
        std::string found = trade::warehouse_of(sql, books::Text(spmc));
        EXPECT_EQ(sql.statements_run() - before, 1);
        return found;
    };
    EXPECT_EQ(warehouse("钉"), "仓库");
    EXPECT_EQ(warehouse(""), "仓库");
    struct Case {
        const char *bh, *types, *rq, *mdmc, *sl;
        int idbh;
        const char* expected;
    };
    // Each move is added to those before it, and the warehouse read after it.
    const Case cases[] = {
        {"20140301-0001", "进货", "2014-03-01 00:00:00", "门店", "20", 1, "门店"},
        {"20140201-0009", "销售", "2014-02-01 00:00:00", "二库", "-1", 1, "门店"},      // older
        {"20140301-0002", "期初库存", "2014-03-01 00:00:00", "三库", "5", 1, "三库"},   // a higher number
        {"20140301-0002", "领料出库", "2014-03-01 00:00:00", "四库", "-1", 2, "四库"},  // a later line
        {"20140301-0002", "销售退货", "2014-03-01 00:00:00", "五库", "1", 1, "四库"},   // an earlier line
        {"20140302-0001", "库存调拨", "2014-03-02 00:00:00", "四库", "-2", 1, "四库"},
        {"20140302-0001", "库存调拨", "2014-03-02 00:00:00", "六库", "2", 1, "六库"},  // the destination
        {"20140303-0001", "库存损益", "2014-03-03 00:00:00", "七库", "-1", 1, "七库"},
        {"20140304-0001", "成品入库", "2014-03-04 00:00:00", "八库", "3", 1, "八库"},
        {"20140305-0001", "库存退货", "2014-03-05 00:00:00", "九库", "-3", 1, "九库"},
        {"20140306-0001", "销售", "2014-03-06 00:00:00", "门店", "-1", 1, "门店"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.types) + " " + c.bh + " " + c.mdmc);
        move(c.bh, c.idbh, c.types, c.rq, "钉", c.mdmc, c.sl);
        move(c.bh, c.idbh, c.types, "2015-01-01 00:00:00", "线", "十库", c.sl);  // other goods, later
        EXPECT_EQ(warehouse("钉"), c.expected);
    }
    books.run("update move_warehouses set mdmc = '新门店' where mdmc = '门店'");
    EXPECT_EQ(warehouse("钉"), "新门店");
    // A latest move at a warehouse of no name leaves the default, never an older warehouse.
    books.run(
        "insert into stock_move_rows (bh, idbh, types, rq, spmc, warehouse, sl) values"
        " ('20140307-0001', 1, '销售', '2014-03-07 00:00:00', '钉', 999, '-1')");
    EXPECT_EQ(warehouse("钉"), "仓库");
}

}  // namespace
