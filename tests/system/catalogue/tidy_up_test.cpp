#include "system/catalogue/tidy_up.h"

#include <gtest/gtest.h>

#include "common/globals.h"
#include "host/grids/catalogue.h"
#include "runtime/datawindow/datastore.h"
#include "tests/support/books.h"

namespace {

class TidyUp : public ::testing::Test {
  protected:
    TidyUp() { host::grids::add_catalogue_grids(); }
    void read() {
        grid.set_dataobject("dw_commod");
        grid.set_trans_object(SQLCA);
        grid.retrieve();
    }
    std::string cell(long row, const char* column) { return grid.get_item(row, column).display(); }
    // The grid stored and its names collapsed, in one unit of work, as the window's tidy-up does.
    long tidied() {
        rt::sql::UnitOfWork work{SQLCA};
        grid.update();
        const long deleted = catalogue::tidy::collapse_stored(SQLCA, grid);
        work.commit();
        return deleted;
    }
    std::string catalogue() {
        return books.value(
            "select group_concat(coalesce(spmc, '') || coalesce(spbh, '') || coalesce(spjj, '') || coalesce(demo, ''), "
            "' ') from (select * from commod order by id)");
    }
    testing_support::Books books{SQLCA};
    rt::dw::DataStore grid;
};

TEST_F(TidyUp, ADoubledNameKeepsItsFirstRowWithTheNewestOfWhatItsRowsHold) {
    books.run(
        "insert into commod (spmc, spbh, spjj, demo) values ('螺丝', 'L01', '2', '第一'), ('螺母', 'L02', '1', null), "
        "('螺丝', 'L09', '9', '第二'), (null, 'X', null, null), (null, 'Y', null, null), ('螺丝', 'L10', '8', null)");
    read();
    EXPECT_EQ(tidied(), 2);
    // No name is never a doubled name.
    EXPECT_EQ(catalogue(), "螺丝L108第二 螺母L021 X Y");
}

// What the clerk gave a column in any of the rows reaches the row kept, the newest row's where
// several hold one; what an empty entry is stored as gives way, in whichever row it stands.
TEST_F(TidyUp, TheRowKeptGathersEachColumnsRealValueTheNewestFirst) {
    struct Case {
        const char* column;
        const char* older;  // null: a null value
        const char* newer;
        const char* kept;  // null: a null value
    };
    const Case cases[] = {
        {"spbh", "BS02", "--", "BS02"},    {"spbh", "--", "BS02", "BS02"}, {"spbh", "BS01", "BS02", "BS02"},
        {"spbh", "/", nullptr, "/"},       {"splb", "五金", "", "五金"},   {"splb", nullptr, "/", nullptr},
        {"sptm", "6901", nullptr, "6901"}, {"demo", "旧", "新", "新"},     {"spys", " ", "--", " "},
        {"spjj", "12", "0", "12"},         {"spjj", "0.00", "12", "12"},   {"spjj", "12", "11", "11"},
        {"spsj1", nullptr, "20", "20"},    {"spsj1", "20", "0", "20"},     {"hsjj", "13", "0", "13"},
        {"je_je", "0", "2", "2"},          {"kcslmin", "5", "1", "5"},     {"kcslmin", "1", "0", "1"},
        {"kcslmin", "3", "5", "5"},
    };
    for (const auto& c : cases) {
        books.run("delete from commod");
        const std::string insert = "insert into commod (spmc, " + std::string(c.column) + ") values ('扳手', ?1)";
        for (const char* value : {c.older, c.newer}) books.run(insert, {value ? rt::Value(value) : rt::Value()});
        read();
        EXPECT_EQ(tidied(), 1);
        EXPECT_EQ(books.value("select coalesce(" + std::string(c.column) + ", 'null') from commod"),
                  c.kept ? c.kept : "null")
            << c.column << " " << (c.older ? c.older : "null") << " " << (c.newer ? c.newer : "null");
    }
}

// The grid has read 螺丝 twice, or three times; then another copy changes the catalogue. Only what
// the catalogue itself holds twice is collapsed, to the grid's first row still stored under the name,
// which takes the newest code among the name's rows.
TEST_F(TidyUp, WhatAnotherCopyDidMeanwhileDecidesWhatIsDoubled) {
    struct Case {
        const char* stored;
        const char* meanwhile;
        long deleted;
        const char* kept;
    };
    const Case cases[] = {
        {"('螺丝', 'L01'), ('螺丝', 'L02')", "delete from commod where spbh = 'L01'", 0, "螺丝L020"},
        {"('螺丝', 'L01'), ('螺丝', 'L02')", "update commod set spmc = '螺钉' where spbh = 'L01'", 0,
         "螺钉L010 螺丝L020"},
        {"('螺丝', 'L01'), ('螺丝', 'L02'), ('螺丝', 'L03')", "delete from commod where spbh = 'L01'", 1, "螺丝L030"},
        {"('螺丝', 'L01'), ('螺丝', 'L02'), ('螺丝', 'L03')", "update commod set spmc = '螺钉' where spbh = 'L02'", 1,
         "螺丝L030 螺钉L020"},
    };
    for (const auto& c : cases) {
        books.run("delete from commod");
        books.run(std::string("insert into commod (spmc, spbh) values ") + c.stored);
        read();
        books.run(c.meanwhile);
        EXPECT_EQ(tidied(), c.deleted) << c.meanwhile;
        EXPECT_EQ(catalogue(), c.kept) << c.meanwhile;
    }
}

TEST_F(TidyUp, ANameThatAnotherCopyDoublesMeanwhileKeepsTheGridsRow) {
    books.run("insert into commod (spmc, spbh) values ('螺丝', 'L01'), ('螺母', 'M01')");
    read();
    const long typed = grid.insert_row(0);
    grid.set_item(typed, "spmc", rt::Value("垫片"));
    grid.set_item(typed, "spbh", rt::Value("D01"));
    // Before this copy stores, another adds a name the grid read and the one it is adding, and
    // replaces the grid's row of a third by two of its own, which stay for the operator to settle. The
    // row this copy adds is stored last, the newest of its name; the other copy's 螺丝 is newer than
    // the grid's.
    books.run("delete from commod where spbh = 'M01'");
    books.run(
        "insert into commod (spmc, spbh) values ('螺丝', 'L99'), ('垫片', 'D99'), ('垫片', 'D98'), (null, 'X'),"
        " ('螺母', 'M98'), ('螺母', 'M99')");
    EXPECT_EQ(tidied(), 3);
    EXPECT_EQ(catalogue(), "螺丝L990 X0 螺母M980 螺母M990 垫片D01");
}

TEST_F(TidyUp, EmptyAttributesGetTheirDefaults) {
    struct Case {
        const char* column;
        const char* stored;  // null: a null value
        const char* tidied;
    };
    const Case cases[] = {
        {"spbh", "/", "--"},     {"spbh", " /", " /"},      {"spbh", "//", "//"},
        {"spbh", nullptr, "--"}, {"spys", "/", "--"},       {"ggxh", "/", "--"},
        {"spdw", "/", "--"},     {"splb", "/", "/"},        {"splb", nullptr, "--"},
        {"splb", "", ""},        {"kcslmin", nullptr, "1"}, {"kcslmin", "0", "1"},
        {"kcslmin", "5", "5"},   {"kcslmin", "-1", "-1"},   {"spjj", nullptr, "0"},
        {"hsjj", nullptr, "0"},  {"je_cha", nullptr, "0"},  {"cbjflag", "先进先出", "加权平均"},
    };
    for (const auto& c : cases) {
        books.run("delete from commod");
        books.run("insert into commod (spmc, " + std::string(c.column) + ") values ('螺丝', ?)",
                  {c.stored ? rt::Value(c.stored) : rt::Value()});
        read();
        catalogue::tidy::fill_defaults(grid);
        EXPECT_EQ(cell(1, c.column), c.tidied) << c.column << " " << (c.stored ? c.stored : "null");
        EXPECT_EQ(cell(1, "idbh"), "1");
    }
}

TEST_F(TidyUp, ThePlaceholdersReachTheGoodsColumnsOfTheDocumentsOnly) {
    books.run("insert into sales_lines (bh, spmc, spbh, splb, ggdw, sptm) values ('1', '螺丝', '/', null, '/', '/')");
    books.run("insert into commod_sptm (spmc, sptm, spbh) values ('螺丝', '6901', '/')");
    rt::sql::UnitOfWork work{SQLCA};
    for (const auto& statement : catalogue::tidy::placeholder_statements()) SQLCA.execute(statement);
    work.commit();
    EXPECT_EQ(books.value("select spbh || splb || ggdw || sptm from sales_lines"), "------/");
    EXPECT_EQ(books.value("select spbh from commod_sptm"), "/");
}

}  // namespace
