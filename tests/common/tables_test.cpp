#include "common/books/tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <tuple>

#include "tests/support/books.h"

namespace {

using books::Document;
using books::Name;

bool holds(const std::vector<books::Place>& places, std::string_view table, std::string_view column) {
    return std::any_of(places.begin(), places.end(),
                       [&](const books::Place& p) { return p.table == table && p.column == column; });
}

TEST(Tables, ARenameReachesEveryColumnHoldingTheName) {
    const auto warehouses = books::holding(Name::warehouse);
    EXPECT_TRUE(holds(warehouses, "sales_lines", "mdmc"));
    EXPECT_TRUE(holds(warehouses, "transfer_lines", "mdmc1"));
    EXPECT_TRUE(holds(warehouses, "transfer_lines", "mdmc2"));
    EXPECT_TRUE(holds(warehouses, "move_warehouses", "mdmc"));  // the moves name it by key
    EXPECT_FALSE(holds(warehouses, "mdmc_ml", "mdmc"));         // the list itself is renamed on its own

    const auto units = books::holding(Name::unit);
    EXPECT_TRUE(holds(units, "commod", "spdw"));
    EXPECT_TRUE(holds(units, "commod_sptm", "spdw"));
    EXPECT_TRUE(holds(units, "bom_lines", "spdw"));
    EXPECT_TRUE(holds(units, "quotation_lines", "ggdw"));
    EXPECT_FALSE(holds(units, "ggdw_ml", "ggdw"));

    const auto categories = books::holding(Name::category);
    EXPECT_TRUE(holds(categories, "commod", "splb"));
    EXPECT_TRUE(holds(categories, "repair_head", "splb"));
    EXPECT_EQ(books::list_of(Name::category).table, "splb_ml");
}

class Documents : public ::testing::Test {
  public:
    void remove(Document document) {
        rt::sql::UnitOfWork work{sql};
        books::remove_document(sql, document, "N1");
        work.commit();
    }
    void rename(Name name, const char* from, const char* to) {
        rt::sql::UnitOfWork work{sql};
        books::carry_rename(sql, name, from, to);
        work.commit();
    }

  protected:
    std::string count(const std::string& table, const std::string& number_column = "bh") {
        return books.value("select count(*) from " + table + " where " + number_column + " = 'N1'");
    }
    rt::sql::Transaction sql;
    testing_support::Books books{sql};
};

TEST_F(Documents, ADeletionTakesTheDocumentAndItsPostingsAndNothingElse) {
    books.run("insert into sales_head (bh) values ('N1'), ('N2')");
    books.run("insert into sales_lines (bh, idbh) values ('N1', 1), ('N1', 2), ('N2', 1)");
    books.run("insert into stock_moves (bh, types) values ('N1', '销售'), ('N1', '销售'), ('N2', '销售')");
    books.run("insert into receivables (bh, types) values ('N1', '销售')");
    books.run("insert into cash_journal (bh, types) values ('N1', '销售')");
    books.run("insert into doc_ledger (bh, types) values ('N1', '销售')");
    // Another kind's rows under the same number stay.
    books.run("insert into stock_moves (bh, types) values ('N1', '库存调拨')");
    books.run("insert into transfer_lines (bh) values ('N1')");
    remove(Document::sales);
    for (const char* table : {"sales_head", "sales_lines", "receivables", "cash_journal", "doc_ledger"})
        EXPECT_EQ(count(table), "0") << table;
    EXPECT_EQ(count("stock_moves"), "1");
    EXPECT_EQ(count("transfer_lines"), "1");
    EXPECT_EQ(books.value("select count(*) from sales_lines where bh = 'N2'"), "1");
}

TEST_F(Documents, KindsSharingATableAreToldApart) {
    books.run("insert into ware_stock_struct_head (bh, flag) values ('N1', '领料出库'), ('N1', '成品入库')");
    books.run("insert into stock_moves (bh, types) values ('N1', '领料出库'), ('N1', '成品入库')");
    remove(Document::material_issue);
    EXPECT_EQ(books.value("select group_concat(flag) from ware_stock_struct_head"), "成品入库");
    EXPECT_EQ(books.value("select group_concat(types) from stock_moves"), "成品入库");
}

TEST_F(Documents, TheFiveCategoriesOfACashWindowAreOneKind) {
    books.run("insert into cash_journal (bh, types) values ('N1', '其他收入'), ('N1', '营业费用')");
    books.run("insert into receivables (bh, types) values ('N1', '其他收入')");
    remove(Document::cash_income);
    EXPECT_EQ(books.value("select group_concat(types) from cash_journal"), "营业费用");
    EXPECT_EQ(count("receivables"), "0");
}

// A save removes what its number holds before it writes, so every removal must find its rows by the
// number: a search by kind would read every document of the kind, and a sale would slow with the years.
TEST_F(Documents, EveryRemovalSearchesByTheNumber) {
    using enum Document;
    for (Document document :
         {sales, sales_return, purchase, purchase_return, transfer, opening_stock, gain_loss, price_adjust,
          material_issue, finished_goods, quotation, order, repair, cash_income, cash_outlay})
        for (const books::Stored& place : books::stored_under(document)) {
            const books::Removal made = books::removal(place, "N1");
            std::string plan;
            for (const auto& row : sql.query("explain query plan " + made.statement,
                                             std::vector<rt::Value>(made.values.begin(), made.values.end()))
                                       .rows)
                plan += row.back().display() + " ";
            EXPECT_NE(plan.find(" (" + std::string(place.number) + "=?"), std::string::npos)
                << place.table << ": " << plan;
        }
}

// What a window read of a document: every value of its header and lines, and nothing of another
// number or another kind. A cash document, which has no tables of its own, is its postings.
TEST_F(Documents, WhatANumberHoldsOfADocumentChangesWithAnyOfItsValuesAndNothingElse) {
    books.run("insert into sales_head (bh, khmc, account_rec) values ('N1', '甲', '60')");
    books.run("insert into sales_lines (bh, idbh, spmc, xssl) values ('N1', 1, '扳手', '3'), ('N1', 2, '螺丝', '1')");
    books.run("insert into cash_journal (bh, types, ready_money) values ('N1', '其他收入', '5')");
    const auto content = [&](Document document) { return books::stored_content(sql, document, "N1"); };
    const std::string sale = content(Document::sales), income = content(Document::cash_income);
    ASSERT_FALSE(sale.empty());
    ASSERT_FALSE(income.empty());
    EXPECT_TRUE(content(Document::sales_return).empty());
    EXPECT_TRUE(content(Document::cash_outlay).empty());
    // Another number, another kind's rows and the postings of a sale leave it as it was.
    books.run("insert into sales_lines (bh, idbh, spmc) values ('N2', 1, '扳手')");
    books.run("insert into stock_moves (bh, types, sl) values ('N1', '销售', '-3')");
    books.run("insert into cash_journal (bh, types, ready_money) values ('N1', '营业费用', '5')");
    EXPECT_EQ(content(Document::sales), sale);
    EXPECT_EQ(content(Document::cash_income), income);
    // So does the same document written again.
    books.run("delete from sales_lines where bh = 'N1'");
    books.run("insert into sales_lines (bh, idbh, spmc, xssl) values ('N1', 1, '扳手', '3'), ('N1', 2, '螺丝', '1')");
    EXPECT_EQ(content(Document::sales), sale);
    for (const char* change :
         {"update sales_head set khmc = '乙'", "update sales_head set demo = ''",
          "update sales_lines set xssl = '3.0' where idbh = 1", "update sales_lines set spmc = null where idbh = 2",
          "update sales_lines set idbh = 2 where spmc = '扳手'", "insert into sales_lines (bh, idbh) values ('N1', 3)",
          "delete from sales_head"}) {
        rt::sql::UnitOfWork undone{sql};  // rolls back, for the next change to start from the sale
        books.run(change);
        EXPECT_NE(content(Document::sales), sale) << change;
    }
    books.run("update cash_journal set ready_money = '6' where types = '其他收入'");
    EXPECT_NE(content(Document::cash_income), income);
}

TEST_F(Documents, TheNumberCheckCoversEveryKind) {
    EXPECT_FALSE(books::number_in_use(sql, "N1"));
    for (const auto& table : books::tables()) {
        if (table.number.empty()) continue;
        const std::string insert =
            "insert into " + std::string(table.name) + " (" + std::string(table.number) + ") values ('N1')";
        books.run(insert);
        EXPECT_TRUE(books::number_in_use(sql, "N1")) << table.name;
        books.run("delete from " + std::string(table.name));
    }
    EXPECT_FALSE(books::number_in_use(sql, "N1"));
}

TEST_F(Documents, SeedsComeBackOnceIntoEmptiedTables) {
    books.run("delete from mdmc_ml");
    books.run("delete from doc_counter");
    {
        rt::sql::UnitOfWork work{sql};
        books::seed(sql, books::Data::lists);
        books::seed(sql, books::Data::lists);
        books::seed(sql, books::Data::numbering);
        books::seed(sql, books::Data::operators);
        work.commit();
    }
    EXPECT_EQ(books.value("select group_concat(mdmc) from mdmc_ml"), "仓库");
    EXPECT_EQ(books.value("select count(*) from clientml"), "1");
    EXPECT_EQ(books.value("select count(*) from doc_counter"), "1");
    EXPECT_EQ(books.value("select count(*) from emp"), "1");
}

TEST_F(Documents, ARenameIsCarriedIntoDocumentsAndPostings) {
    books.run("insert into transfer_lines (bh, mdmc1, mdmc2) values ('N1', '仓库', '门市'), ('N2', '门市', '仓库')");
    books.run("insert into stock_moves (bh, mdmc) values ('N1', '仓库'), ('N1', '门市')");
    rename(Name::warehouse, "仓库", "总仓");
    EXPECT_EQ(books.value("select group_concat(mdmc1 || '>' || mdmc2, ' ') from transfer_lines"),
              "总仓>门市 门市>总仓");
    EXPECT_EQ(books.value("select group_concat(mdmc, ' ') from stock_moves"), "总仓 门市");
    EXPECT_EQ(books.value("select group_concat(mdmc) from mdmc_ml"), "仓库");  // the list is the caller's
}

// A shop's moves in two warehouses: purchases, sales and transfers of two goods items in 仓库, and
// of one of them in 门市 too; a price and a date missing here and there. Then every later write of
// the totals is counted.
class BulkChanges : public Documents {
  protected:
    void SetUp() override {
        books.run(
            "insert into stock_moves (bh, spmc, mdmc, types, sl, spjj, rq) with recursive n(i) as (select 1 union all"
            " select i + 1 from n where i < 300) select 'N' || i, case when i % 2 then '钉' else '线' end,"
            " case when i % 10 = 1 then '门市' else '仓库' end,"
            " case i % 3 when 0 then '进货' when 1 then '销售' else '库存调拨' end,"
            " case i % 3 when 1 then '-' || (i % 7) else (i % 5) || '.5' end,"
            " case when i % 11 then (i % 4) || '.25' end,"
            " case when i % 13 then '2014-03-' || substr('0' || (i % 28 + 1), -2) || ' 09:00:00' end from n");
        books.run("update stock_moves set mdmc = '仓库' where spmc = '线'");
        // Moves of no goods name sum up by warehouse like any other.
        books.run(
            "insert into stock_moves (spmc, mdmc, types, sl, spjj, rq) values (null, '仓库', '进货', '1', '1',"
            " null), (null, '门市', '销售', '-2', null, '2014-03-05 09:00:00')");
        ASSERT_EQ(totals(), "?仓库 ?门市 线仓库 钉仓库 钉门市");
        for (const char* keeping : {"stock_moves_added", "stock_moves_removed", "stock_moves_changed"})
            ASSERT_NE(triggers().find(keeping), std::string::npos) << keeping;
        books.run("create table totals_written (how text)");
        for (const char* how : {"insert", "update", "delete"})
            books.run(std::string("create trigger totals_") + how + " after " + how +
                      " on stock_totals begin insert into totals_written values ('" + how + "'); end");
    }
    // Which goods have totals in which warehouse, in the bytes' order.
    std::string totals() {
        return books.value(
            "select group_concat(coalesce(spmc, '?') || mdmc, ' ') from (select spmc, mdmc from stock_totals order by"
            " spmc collate binary, mdmc collate binary)");
    }
    std::string written() { return books.value("select count(*) from totals_written"); }
    // The triggers of the moves: those that keep the totals, on the stored rows, which a bulk change
    // may set aside, and those of the view that the documents write through.
    std::string triggers() {
        return books.value(
            "select group_concat(sql, ';') from (select sql from sqlite_master where tbl_name in ('stock_move_rows',"
            " 'stock_moves') and type = 'trigger' order by name)");
    }
    // The totals follow the ordinary writes of the moves again.
    void expect_kept_move_by_move() {
        books.run(
            "insert into stock_moves (spmc, mdmc, types, sl, spjj, rq) values ('螺母', '仓库', '进货', '2', '1',"
            " '2014-04-01 09:00:00')");
        EXPECT_EQ(books.value("select sl || '|' || batch_value from stock_totals where spmc = '螺母'"), "2|2");
        EXPECT_EQ(testing_support::totals_out_of_step(sql), std::vector<std::string>{});
    }
    // The totals, the moves' warehouses and the size of the catalogue.
    std::string state() {
        return books.value(
                   "select group_concat(spmc || mdmc || sl || moves || batch_value, ' ') from (select * from"
                   " stock_totals order by spmc collate binary, mdmc collate binary)") +
               books.value("select group_concat(mdmc) from (select mdmc from stock_moves order by id)") +
               books.value("select count(*) from commod");
    }
    // Runs the change in a unit of work stopped at its first statement, then at its second, and so
    // on until it goes through: after every stop the books and the triggers are as they were.
    // Answers how many stops there were.
    // The connection's own settings, which a bulk change sets for itself and puts back.
    std::string settings() {
        return books.value(
            "select secure_delete || ' ' || (select cache_size from pragma_cache_size) from pragma_secure_delete");
    }
    int stop_at_every_statement(const std::function<void()>& change) {
        books.run("pragma secure_delete = 1");
        const std::string before = state(), kept = triggers(), set = settings();
        for (int statement = 1;; ++statement) {
            sql.arm(rt::sql::Transaction::Fault{.statement = statement});
            try {
                rt::sql::UnitOfWork work{sql};
                change();
                work.commit();
                sql.arm(std::nullopt);
                EXPECT_EQ(settings(), set);
                return statement - 1;
            } catch (const rt::sql::Error&) {
            }
            sql.arm(std::nullopt);
            EXPECT_EQ(state(), before) << statement;
            EXPECT_EQ(triggers(), kept) << statement;
            EXPECT_EQ(settings(), set) << statement;
            if (statement == 200) {
                ADD_FAILURE() << "the change never went through";
                return statement;
            }
        }
    }
};

// A warehouse renamed in every document joins its totals to those the new name has, or lends them
// its new name, in a few writes of the totals however many moves it has.
TEST_F(BulkChanges, ARenameBringsTheTotalsAlongInAFewWrites) {
    const std::string kept = triggers();
    // In 门市 the goods of no name and 钉 join what is there, and 线 is new there.
    for (const auto& [from, to, kept_under] :
         {std::tuple{"仓库", "门市", "?门市 线门市 钉门市"}, std::tuple{"门市", "总仓", "?总仓 线总仓 钉总仓"}}) {
        books.run("delete from totals_written");
        rename(Name::warehouse, from, to);
        EXPECT_EQ(totals(), kept_under) << to;
        EXPECT_EQ(testing_support::totals_out_of_step(sql), std::vector<std::string>{}) << to;
        EXPECT_LE(std::stoi(written()), 5) << to;
    }
    EXPECT_EQ(books.value("select count(*) from stock_moves where mdmc = '总仓'"), "302");
    EXPECT_EQ(triggers(), kept);
    expect_kept_move_by_move();
}

// Whatever the names, the totals are what the moves sum to after a rename: onto a name that has
// totals or none, from a name without moves, from and onto the warehouse of no name; and a unit or
// a category, which no total holds, leaves them alone.
TEST_F(BulkChanges, EveryRenameLeavesTheTotalsInStepWithTheMoves) {
    books.run(
        "insert into stock_moves (spmc, mdmc, types, sl, spjj, rq) values ('钉', '', '进货', '3', '2',"
        " '2014-02-01 09:00:00'), ('线', '', '库存调拨', '1.5', null, null), ('垫圈', '', '销售', '-1', null,"
        " '2014-03-30 09:00:00')");
    books.run("update stock_moves set ggdw = '个', splb = '五金' where id % 3 = 0");
    const std::string kept = triggers();
    for (const auto& [name, from, to, kept_under] :
         {std::tuple{Name::warehouse, "空仓", "仓库", "?仓库 ?门市 垫圈 线 线仓库 钉 钉仓库 钉门市"},
          std::tuple{Name::warehouse, "", "仓库", "?仓库 ?门市 垫圈仓库 线仓库 钉仓库 钉门市"},
          std::tuple{Name::warehouse, "门市", "", "? ?仓库 垫圈仓库 线仓库 钉 钉仓库"},
          std::tuple{Name::warehouse, "仓库", "", "? 垫圈 线 钉"},
          std::tuple{Name::warehouse, "", "总仓", "?总仓 垫圈总仓 线总仓 钉总仓"},
          std::tuple{Name::unit, "个", "只", "?总仓 垫圈总仓 线总仓 钉总仓"},
          std::tuple{Name::category, "五金", "", "?总仓 垫圈总仓 线总仓 钉总仓"}}) {
        const std::string step = std::string(from) + ">" + to;
        const std::string before = books.value("select decimal_sum(sl) from stock_totals");
        const int rows = std::stoi(books.value("select count(*) from stock_totals"));
        books.run("delete from totals_written");
        rename(name, from, to);
        EXPECT_EQ(totals(), kept_under) << step;
        EXPECT_EQ(testing_support::totals_out_of_step(sql), std::vector<std::string>{}) << step;
        EXPECT_EQ(books.value("select decimal_sum(sl) from stock_totals"), before) << step;
        // A row or two of the totals for each, never one for each move.
        EXPECT_LE(std::stoi(written()), name == Name::warehouse ? 2 * rows : 0) << step;
        EXPECT_EQ(triggers(), kept) << step;
    }
    EXPECT_EQ(books.value("select count(*) from stock_moves where ggdw = '只' and splb = ''"),
              books.value("select count(*) from stock_moves where id % 3 = 0"));
    expect_kept_move_by_move();
}

// Stopped at any statement, the rename leaves the moves, their totals and their triggers as they
// were.
TEST_F(BulkChanges, ARenameStoppedAnywhereLeavesTheTotalsAndTheirTriggers) {
    const std::string kept = triggers();
    EXPECT_GT(stop_at_every_statement([&] { books::carry_rename(sql, Name::warehouse, "仓库", "门市"); }), 5);
    EXPECT_EQ(triggers(), kept);
    EXPECT_EQ(books.value("select count(*) from stock_moves where mdmc = '门市'"), "302");
    EXPECT_EQ(testing_support::totals_out_of_step(sql), std::vector<std::string>{});
    expect_kept_move_by_move();
}

// Clearing the documents clears their totals with them, whichever the answer on the lists.
TEST_F(BulkChanges, InitialisingClearsTheTotalsWhole) {
    const std::string kept = triggers();
    for (bool lists_too : {false, true}) {
        SCOPED_TRACE(lists_too);
        books.run("insert into stock_moves (spmc, mdmc, sl) values ('钉', '仓库', '1')");
        books.run("delete from totals_written");
        {
            rt::sql::UnitOfWork work{sql};
            books::initialise(sql, lists_too);
            work.commit();
        }
        EXPECT_EQ(books.value("select count(*) from stock_moves"), "0");
        EXPECT_EQ(books.value("select count(*) from stock_totals"), "0");
        EXPECT_EQ(books.value("select count(*) from totals_written where how <> 'delete'"), "0");
        EXPECT_EQ(triggers(), kept);
        expect_kept_move_by_move();
    }
}

// Stopped at any statement, either clearing leaves the moves, their totals, their triggers and
// the lists as they were.
TEST_F(BulkChanges, AnInitialisationStoppedAnywhereLeavesEverything) {
    books.run("insert into commod (spmc) values ('钉')");
    const std::string kept = triggers();
    for (bool lists_too : {false, true}) {
        SCOPED_TRACE(lists_too);
        // The second answer finds the moves that came after the first.
        books.run("insert into stock_moves (spmc, mdmc, types, sl, spjj) values ('钉', '门市', '进货', '2', '3')");
        EXPECT_GT(stop_at_every_statement([&] { books::initialise(sql, lists_too); }), 40);
        EXPECT_EQ(books.value("select count(*) from stock_totals"), "0");
        EXPECT_EQ(books.value("select count(*) from commod"), lists_too ? "0" : "1");
        EXPECT_EQ(triggers(), kept);
        expect_kept_move_by_move();
    }
}

TEST_F(Documents, InitialisingKeepsOperatorsAndOptionallyTheLists) {
    books.run("insert into sales_head (bh) values ('N1')");
    books.run("insert into stock_moves (bh, types) values ('N1', '销售')");
    books.run("update doc_counter set counter = '0042', day = '20140305'");
    books.run("insert into commod (spmc) values ('螺丝')");
    books.run("insert into emp (empid, empname) values ('0001', '张三')");
    const auto initialise = [&](bool lists_too) {
        rt::sql::UnitOfWork work{sql};
        books::initialise(sql, lists_too);
        work.commit();
    };
    initialise(false);
    EXPECT_EQ(books.value("select count(*) from sales_head"), "0");
    EXPECT_EQ(books.value("select count(*) from stock_moves"), "0");
    EXPECT_EQ(books.value("select counter from doc_counter"), "0000");
    EXPECT_EQ(books.value("select count(*) from commod"), "1");
    initialise(true);
    EXPECT_EQ(books.value("select count(*) from commod"), "0");
    EXPECT_EQ(books.value("select group_concat(khmc) from clientml"), "零售客户");
    EXPECT_EQ(books.value("select count(*) from emp"), "2");
}

}  // namespace
