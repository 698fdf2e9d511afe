#include "host/books/schema.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "common/books/stock.h"
#include "common/books/tables.h"
#include "tests/support/books.h"

namespace {

class Schema : public ::testing::Test {
  protected:
    rt::sql::Transaction sql;
    testing_support::Books books{sql};
};

std::string type_name(books::Type type) { return type == books::Type::integer ? "INTEGER" : "TEXT"; }

TEST_F(Schema, HoldsExactlyTheTablesOfTheList) {
    std::set<std::string> in_schema;
    for (const auto& row : sql.query("select name from sqlite_master where type = 'table'").rows)
        in_schema.insert(*row[0].as_text());
    std::set<std::string> in_list;
    for (const auto& table : books::tables()) in_list.insert(std::string(table.name));
    EXPECT_EQ(in_schema, in_list);
}

TEST_F(Schema, EveryTableHasTheListsColumnsAfterAHiddenRowId) {
    for (const auto& table : books::tables()) {
        const auto info =
            sql.query("select name, type, pk from pragma_table_info(?1) order by cid", {rt::Value(table.name)});
        ASSERT_EQ(info.rows.size(), table.columns.size() + 1) << table.name;
        EXPECT_EQ(info.rows[0][0].display(), "id") << table.name;
        EXPECT_EQ(info.rows[0][1].display(), "INTEGER") << table.name;
        EXPECT_EQ(info.rows[0][2].display(), "1") << table.name;
        for (std::size_t k = 0; k < table.columns.size(); ++k) {
            EXPECT_EQ(info.rows[k + 1][0].display(), table.columns[k].name) << table.name;
            EXPECT_EQ(info.rows[k + 1][1].display(), type_name(table.columns[k].type))
                << table.name << "." << table.columns[k].name;
        }
        const bool has_number = std::any_of(table.columns.begin(), table.columns.end(),
                                            [&](const books::Column& c) { return c.name == table.number; });
        EXPECT_TRUE(table.number.empty() || has_number) << table.name;
    }
}

TEST_F(Schema, DecimalsKeepTheirDigits) {
    books.run("insert into sales_lines (bh, xssl, spsj) values ('x', ?1, ?2)",
              {rt::Value("0.10"), rt::Value("12.500")});
    EXPECT_EQ(books.value("select xssl || '|' || spsj || '|' || typeof(xssl) from sales_lines"), "0.10|12.500|text");
}

TEST_F(Schema, NewBooksHoldTheirFirstRowsAndVersion) {
    EXPECT_EQ(sql.user_version(), books::schema_version);
    EXPECT_EQ(books.value("pragma application_id"), std::to_string(books::application_id));
    EXPECT_EQ(books.value("select empid || '|' || empname || '|' || emppass from emp"), "0000|系统管理员|");
    EXPECT_EQ(books.value("select group_concat(mdmc) from mdmc_ml"), "仓库");
    EXPECT_EQ(books.value("select group_concat(ggdw) from ggdw_ml"), "个");
    EXPECT_EQ(books.value("select group_concat(khmc || flag) from clientml"), "零售客户客户");
    EXPECT_EQ(books.value("select count(*) from doc_counter"), "1");
    EXPECT_EQ(books.value("select count(*) from emp_right"), "0");
}

TEST_F(Schema, StockOnHandSumsExactly) {
    for (const char* sl : {"0.1", "0.2", "-0.3"})
        books.run("insert into stock_moves (spmc, mdmc, sl) values ('螺丝', '仓库', ?1)", {rt::Value(sl)});
    books.run("insert into stock_moves (spmc, mdmc, sl) values ('螺丝', '门市', '2.5')");
    const auto rows = sql.query("select spmc, mdmc, sl from stock_on_hand order by mdmc");
    ASSERT_EQ(rows.rows.size(), 2u);
    EXPECT_EQ(rows.rows[0][2].as_num(), rt::Num(0));
    EXPECT_EQ(books.value("select sl from stock_on_hand where mdmc = '门市'"), "2.5");
}

// The stock totals are what their moves come to after every kind of write: moves added, changed in
// goods, warehouse, kind, quantity or price, and removed, a price missing and a quantity missing.
TEST_F(Schema, StockTotalsFollowEveryWriteOfTheMoves) {
    auto expect_in_step = [&](const std::string& after) {
        EXPECT_EQ(testing_support::totals_out_of_step(sql), std::vector<std::string>{}) << after;
    };
    const char* writes[] = {
        "insert into stock_moves (spmc, mdmc, types, sl, spjj, rq) values ('钉', '仓库', '进货', '10', '2',"
        " '2014-03-01 09:00:00'), ('钉', '仓库', '销售', '-4', '9', '2014-03-02 09:00:00'), ('钉', '仓库', '库存调拨',"
        " '-3', '2', '2014-03-03 09:00:00'), ('钉', '门市', '库存调拨', '3', '2', '2014-03-03 09:00:00'), ('钉', "
        "'门市',"
        " '库存损益', '-1', '2', '2014-03-04 09:00:00'), ('线', null, '期初库存', '5', null, null), ('线', '仓库',"
        " '进货', null, '3', '2014-01-01 09:00:00')",
        "update stock_moves set mdmc = '后库' where mdmc = '仓库'",
        "update stock_moves set types = '库存调价', spjj = '2.5' where types = '进货'",
        "update stock_moves set sl = '6', rq = '2014-05-01 09:00:00' where spmc = '钉' and types = '库存调价'",
        "update stock_moves set spmc = '铁钉' where spmc = '钉' and mdmc = '门市'",
        "delete from stock_moves where types = '库存调拨'",
        "delete from stock_moves",
    };
    for (const char* write : writes) {
        books.run(write);
        expect_in_step(write);
    }
    EXPECT_EQ(books.value("select count(*) from stock_totals"), "0");
}

TEST_F(Schema, PartnerBalancesAreSignedSums) {
    books.run("insert into receivables (khmc, ready_money) values ('甲', '30'), ('甲', '-12.5'), ('乙', '0.01')");
    books.run("insert into payables (khmc, ready_money) values ('丙', '100'), ('丙', '-100')");
    EXPECT_EQ(books.value("select je from receivable_balance where khmc = '甲'"), "17.5");
    EXPECT_EQ(books.value("select je from receivable_balance where khmc = '乙'"), "0.01");
    EXPECT_EQ(sql.select_one("select je from payable_balance where khmc = '丙'")->front().as_num(), rt::Num(0));
}

TEST_F(Schema, CashBalanceTakesItsDirectionFromTheKind) {
    EXPECT_EQ(books.value("select je from cash_balance"), "0");
    books.run(
        "insert into cash_journal (types, ready_money) values "
        "('销售', '50'), ('销售退货', '-5'), ('进货', '20'), ('库存退货', '-3'), ('建账金额', '1000'), "
        "('营业收入', '0.1'), ('营业费用', '0.3'), ('收回欠款', '0.2'), ('借出款项', '100'), ('借入款项', '60')");
    // 50 - 5 - 20 + 3 + 1000 + 0.1 - 0.3 + 0.2 - 100 + 60
    EXPECT_EQ(books.value("select je from cash_balance"), "988");
    EXPECT_EQ(sql.query("select je from cash_balance").rows.size(), 1u);
}

// What a clerk's typing reads must find its rows through an index, never by reading a whole table.
TEST_F(Schema, ReadsWhileTypingUseAnIndex) {
    const char* reads[] = {
        "select * from commod where spmc = ?1",
        "select * from commod where spbh = ?1",
        "select * from commod_sptm where sptm = ?1",
        "select * from commod_sptm where spmc = ?1",
        "select * from clientml where khmc = ?1",
        "select khmc from clientml where flag = ?1",
        "select sl from stock_on_hand where spmc = ?1 and mdmc = ?1",
        "select sl, spjj from stock_moves where spmc = ?1 order by rq desc",
        "select je from receivable_balance where khmc = ?1",
        "select je from payable_balance where khmc = ?1",
        "select spsj from sales_lines l join sales_head h on h.bh = l.bh where l.spmc = ?1 order by h.rq desc",
        "select * from emp where empname = ?1",
        "select * from emp_right where empname = ?1",
        "select * from mdmc_ml where mdmc = ?1",
        "select * from bom_lines where spmcfl = ?1",
    };
    std::vector<std::string> all(std::begin(reads), std::end(reads));
    // The check for a used number asks every document table, while the window opens.
    for (const auto& table : books::tables())
        if (!table.number.empty())
            all.push_back("select 1 from " + std::string(table.name) + " where " + std::string(table.number) + " = ?1");
    for (const auto& read : all) {
        std::string plan;
        bool scans_a_table = false;
        for (const auto& row : sql.query("explain query plan " + read, {rt::Value("x")}).rows) {
            const std::string step = row.back().display();
            plan += step + "\n";
            // A view's rows are scanned once they are made; its table must not be.
            if (step.starts_with("SCAN "))
                scans_a_table |= books::find_table(step.substr(5, step.find(' ', 5) - 5)) != nullptr;
        }
        EXPECT_FALSE(scans_a_table) << read << "\n" << plan;
    }
}

// The latest sale of goods among the newest sales, as the program reads it.
constexpr const char* newest_sale_of_goods =
    "select l.spsj, l.xscb from (select bh, rq from sales_head order by rq desc, bh desc limit 128) h"
    " cross join sales_lines l on l.spmc = ?1 and l.bh = h.bh order by h.rq desc, h.bh desc, l.idbh desc limit 1";

std::string plan_of(rt::sql::Transaction& sql, const std::string& read) {
    std::string plan;
    for (const auto& row : sql.query("explain query plan " + read, {rt::Value("x")}).rows)
        plan += row.back().display() + "\n";
    return plan;
}

// The newest sales are walked from the index of sales by date, each looked up among the goods'
// lines: the read never sorts all of them, so it does not grow with the years.
TEST_F(Schema, TheNewestSalesAreWalkedInTheOrderOfTheirIndex) {
    const std::string newest = plan_of(sql, newest_sale_of_goods);
    const auto walk = newest.find("SCAN sales_head USING COVERING INDEX sales_head_by_date\n");
    const auto look_up = newest.find("SEARCH l USING COVERING INDEX sales_lines_by_goods_prices (spmc=? AND bh=?)");
    EXPECT_NE(walk, std::string::npos) << newest;
    EXPECT_NE(look_up, std::string::npos) << newest;
    EXPECT_LT(walk, look_up) << newest;
}

// Costing, the latest sale and the stock statistics read every move or sale of a goods item, or of
// all goods; over years of them a read that seeks each row in its table is slower than the clerk's
// typing. The indexes must hold all they take.
TEST_F(Schema, ReadsOverTheYearsComeFromTheIndexAlone) {
    const char* reads[] = {
        "select decimal_sum(sl) from stock_on_hand where spmc = ?1",
        "select sl from stock_on_hand where spmc = ?1 and mdmc = ?1",
        "select spmc, mdmc, decimal_sum(sl) from stock_moves group by spmc, mdmc",
        books::batches_read().c_str(),
        // The latest move of goods in a warehouse, whichever keys its name has, as the totals' triggers read it.
        "select max(rq) from stock_move_rows where spmc is ?1 and warehouse in (select id from move_warehouses where"
        " mdmc is ?1)",
        "select l.spsj, l.xscb from sales_lines l join sales_head h on h.bh = l.bh where l.spmc = ?1"
        " order by h.rq desc, h.bh desc, l.idbh desc limit 1",
        newest_sale_of_goods,
        // The latest sale of goods to anyone and to the line's customer, in one pass over its lines.
        "select h.khmc = ?1, l.spsj, l.xscb from sales_lines l cross join sales_head h on h.bh = l.bh"
        " where l.spmc = ?1 order by h.rq desc, h.bh desc, l.idbh desc",
    };
    for (const char* read : reads) {
        std::string plan;
        const std::string text(read);
        const std::vector<rt::Value> key{rt::Value("x")};
        bool seeks_rows = false;
        for (const auto& row : sql.query("explain query plan " + text,
                                         text.find("?1") == std::string::npos ? std::vector<rt::Value>{} : key)
                                   .rows) {
            const std::string step = row.back().display();
            plan += step + "\n";
            // An index that lacks a column sends each row to the table; a view's rows are scanned once made.
            const std::string what = step.substr(step.find(' ') + 1);
            seeks_rows |= step.find(" USING INDEX ") != std::string::npos ||
                          (step.starts_with("SCAN ") && books::find_table(what) != nullptr);
        }
        EXPECT_FALSE(seeks_rows) << read << "\n" << plan;
    }
}

// The warehouse of a goods item's latest move is read from the moves' index alone, in its own order:
// the read never sorts the moves nor seeks them in their table, so it does not grow with the years.
TEST_F(Schema, TheLatestMoveOfGoodsIsWalkedInTheOrderOfItsIndex) {
    const std::string plan = plan_of(
        sql,
        "select w.mdmc from stock_move_rows m left join move_warehouses w on w.id = m.warehouse where m.spmc = ?1"
        " order by m.rq desc, m.bh desc, m.idbh desc, m.id desc limit 1");
    EXPECT_NE(plan.find("SEARCH m USING COVERING INDEX stock_move_rows_latest (spmc=?)"), std::string::npos) << plan;
    EXPECT_EQ(plan.find("TEMP B-TREE"), std::string::npos) << plan;
}

}  // namespace
