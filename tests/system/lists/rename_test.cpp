#include "system/lists/rename.h"

#include <gtest/gtest.h>

#include <tuple>

#include "tests/support/books.h"

namespace {

using books::Name;

class Rename : public ::testing::Test {
  protected:
    // The name list's rename road: the stored rows follow, then the list, as one unit of work.
    void rename(Name name, const std::string& from, const std::string& to) {
        rt::sql::UnitOfWork work{sql};
        books::carry_rename(sql, name, from, to);
        lists::rename_in_list(sql, name, from, to);
        work.commit();
    }
    std::string names(const std::string& table, const std::string& column) {
        std::string all;
        for (const auto& row : sql.query("select " + column + " from " + table + " order by id").rows)
            all += (all.empty() ? "" : ",") + row.front().display();
        return all;
    }
    rt::sql::Transaction sql;
    testing_support::Books books{sql};
};

TEST_F(Rename, ANewNameReplacesTheOldOneInTheList) {
    books.run("insert into splb_ml (splb) values ('五金'), ('工具')");
    rename(Name::category, "五金", "配件");
    EXPECT_EQ(names("splb_ml", "splb"), "配件,工具");
}

TEST_F(Rename, ANameTheListHasMergesTheTwoAndTheirStockSumsUp) {
    books.run("insert into mdmc_ml (mdmc) values ('A'), ('B')");
    books.run(
        "insert into stock_moves (bh, types, spmc, mdmc, sl) values "
        "('1', '期初库存', '螺丝', 'A', '3'), ('2', '期初库存', '螺丝', 'B', '4')");
    books.run("insert into transfer_lines (bh, mdmc1, mdmc2) values ('3', 'A', 'B')");
    rename(Name::warehouse, "A", "B");
    EXPECT_EQ(names("mdmc_ml", "mdmc"), "仓库,B");
    EXPECT_EQ(books.value("select sl from stock_on_hand where spmc = '螺丝' and mdmc = 'B'"), "7");
    EXPECT_EQ(books.value("select count(*) from stock_on_hand"), "1");
    EXPECT_EQ(books.value("select mdmc1 || mdmc2 from transfer_lines"), "BB");
}

// Every column that the table list says holds a warehouse, a unit or a category gets the new
// name, the stock totals of a warehouse with them, and the failure of the list's step, the last of
// the rename, leaves all of them as they were.
TEST_F(Rename, ARenameReachesEveryStoredRowOrNone) {
    for (const auto& [name, from, to] :
         {std::tuple{Name::warehouse, "仓库", "总仓"}, std::tuple{Name::unit, "个", "只"},
          std::tuple{Name::category, "五金", "配件"}}) {
        const auto list = books::list_of(name);
        const std::string table(list.table), column(list.column);
        SCOPED_TRACE(table);
        const auto places = books::holding(name);
        ASSERT_FALSE(places.empty());
        for (const auto& place : places)
            books.run("insert into " + std::string(place.table) + " (" + std::string(place.column) + ") values (?1)",
                      {rt::Value(from)});
        // A move of the warehouse, which names it by the key just made.
        if (name == Name::warehouse) books.run("insert into stock_moves (mdmc) values (?1)", {rt::Value(from)});
        books.run("delete from " + table);
        books.run("insert into " + table + " (" + column + ") values (?1)", {rt::Value(from)});
        const auto totals = [&] { return books.value("select group_concat(mdmc || sl) from stock_totals"); };
        const std::string totals_before = totals();
        // Only a warehouse is part of a total: the move of no goods name has one there.
        EXPECT_EQ(totals_before, name == Name::warehouse ? std::string(from) + "0" : "");
        books.run("create trigger locked before update on " + table + " begin select raise(abort, 'locked'); end");
        EXPECT_THROW(rename(name, from, to), rt::sql::Error);
        for (const auto& place : places)
            EXPECT_EQ(books.value("select count(*) from " + std::string(place.table) + " where " +
                                      std::string(place.column) + " = ?1",
                                  {rt::Value(from)}),
                      "1")
                << place.table << "." << place.column;
        EXPECT_EQ(totals(), totals_before);

        books.run("drop trigger locked");
        rename(name, from, to);
        for (const auto& place : places)
            EXPECT_EQ(
                books.value("select group_concat(" + std::string(place.column) + ") from " + std::string(place.table)),
                to)
                << place.table << "." << place.column;
        EXPECT_EQ(names(table, column), to);
        if (name == Name::warehouse) {
            EXPECT_EQ(names("stock_moves", "mdmc"), to);
        }
        EXPECT_EQ(testing_support::totals_out_of_step(sql), std::vector<std::string>{});
        EXPECT_EQ(totals(), name == Name::warehouse ? std::string(to) + "0" : "");
        books.run("delete from stock_moves");
        for (const auto& place : places) books.run("delete from " + std::string(place.table));
    }
}

}  // namespace
