#include "runtime/datawindow/datastore.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <filesystem>

#include <unistd.h>

#include "runtime/datawindow/builder.h"
#include "runtime/datawindow/expression.h"
#include "runtime/datawindow/library.h"
#include "runtime/datawindow/typed_input.h"
#include "runtime/sql/transaction.h"
#include "runtime/values/clock.h"
#include "tests/runtime/datawindow/print_value.h"

namespace rt::dw {
namespace {

Value dec(const char* s) { return Value(*Decimal::parse(s)); }

// A document's lines in a real file: two lines may share a name, and line numbers are renumbered at
// every save, so neither finds a row. A unique (bh, idbh) shows whether deletions go first.
class StoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        path = std::filesystem::path(::testing::TempDir()) /
               ("grid_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                std::to_string(::getpid()) + ".db");
        remove_files();
        db.open(path);
        db.execute_script(
            "create table lines(bh text, idbh integer, spmc text, sl text, rq text);"
            "create unique index lines_key on lines(bh, idbh);"
            "create trigger no_bad before insert on lines when new.spmc = '坏' begin select raise(abort, '不收坏货'); "
            "end;"
            "create table goods(spmc text, splb text);"
            "insert into goods values ('螺丝', '五金'), ('垫圈', '五金'), ('胶水', '化工');");
        library::add(
            build({.name = "t_lines",
                   .query = "select bh, idbh, spmc, sl, rq from lines where bh = :bh order by idbh",
                   .arguments = {{"bh"}},
                   .update_table = "lines",
                   .columns = {{.name = "bh", .visible = false},
                               {.name = "idbh", .type = ColumnType::integer, .heading = "序号"},
                               {.name = "spmc", .heading = "商品名称", .edit = dddw("t_goods", "spmc", "spmc")},
                               {.name = "sl", .type = ColumnType::decimal, .heading = "数量", .format = "0.00"},
                               {.name = "rq", .type = ColumnType::date, .heading = "日期", .format = "yyyy-mm-dd"}},
                   .totals = {{.under = "sl"}}}));
        library::add(
            build({.name = "t_goods",
                   .query = "select spmc, splb from goods",
                   .columns = {{.name = "spmc", .heading = "商品名称"}, {.name = "splb", .heading = "类别"}}}));
        store.set_dataobject("t_lines");
        store.set_trans_object(db);
    }
    void TearDown() override {
        db.close();
        remove_files();
    }
    void remove_files() {
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
    }

    void add_line(long idbh, const char* spmc, const char* sl) {
        long r = store.insert_row(0);
        store.set_item(r, "bh", Value("D1"));
        store.set_item(r, "idbh", Value(idbh));
        store.set_item(r, "spmc", Value(spmc));
        store.set_item(r, "sl", dec(sl));
    }
    // Two stored lines, read back: 1 螺丝 1 and 2 垫圈 2.
    void store_two_lines() {
        add_line(1, "螺丝", "1");
        add_line(2, "垫圈", "2");
        store.update();
        store.retrieve({Value("D1")});
    }
    std::vector<std::string> stored() {
        std::vector<std::string> out;
        for (const auto& row : db.query("select idbh, spmc, sl from lines order by idbh, spmc").rows)
            out.push_back(row[0].display() + " " + row[1].display() + " " + row[2].display());
        return out;
    }
    using Lines = std::vector<std::string>;

    std::filesystem::path path;
    sql::Transaction db;
    DataStore store;
};

TEST_F(StoreTest, FilterSurvivesResetAndRetrieveAndFilteredRowsAreStored) {
    add_line(1, "螺丝", "4");
    add_line(2, "垫圈", "2");
    add_line(3, "螺丝", "1");
    store.set_filter("spmc = " + quote("螺丝"));
    EXPECT_EQ(store.filter(), 2);
    EXPECT_EQ(store.filtered_count(), 1);
    store.update();
    EXPECT_EQ(stored(), (Lines{"1 螺丝 4", "2 垫圈 2", "3 螺丝 1"}));

    EXPECT_EQ(store.retrieve({Value("D1")}), 2);  // the filter holds after a read
    store.reset();
    EXPECT_EQ(store.filter_text(), "spmc = '螺丝'");
    EXPECT_EQ(store.retrieve({Value("D1")}), 2);
    // A change to a filtered-out row is stored too.
    store.set_item(1, "sl", dec("9"), Buffer::filter);
    EXPECT_EQ(store.modified_count(), 1);
    store.update();
    EXPECT_EQ(stored(), (Lines{"1 螺丝 4", "2 垫圈 9", "3 螺丝 1"}));
    EXPECT_EQ(store.modified_count(), 0);
}

TEST_F(StoreTest, UpdateFindsRowsByHiddenIdNotByNamesOrLineNumbers) {
    add_line(1, "螺丝", "1");
    add_line(2, "螺丝", "2");
    add_line(3, "螺丝", "3");
    store.update();
    ASSERT_EQ(store.retrieve({Value("D1")}), 3);
    // The first line goes; the others are renumbered and one changes its quantity: names repeat and
    // line numbers move, so only the row id tells them apart.
    store.delete_row(1);
    store.set_item(1, "idbh", Value(1));
    store.set_item(2, "idbh", Value(2));
    store.set_item(2, "sl", dec("30"));
    store.update();
    EXPECT_EQ(stored(), (Lines{"1 螺丝 2", "2 螺丝 30"}));
    EXPECT_EQ(store.deleted_count(), 0);
}

TEST_F(StoreTest, ARowsIdIsTheOneItWasReadWithOrTheOneItsUpdateGaveIt) {
    store_two_lines();
    const auto ids = db.query("select rowid from lines order by idbh").rows;
    EXPECT_EQ(store.row_id(2), ids[1][0].as_integer());
    add_line(3, "胶水", "3");
    EXPECT_FALSE(store.row_id(3));
    auto stored_as = [&](long row) {
        return db.select_one("select spmc from lines where rowid = ?", {Value(*store.row_id(row))});
    };
    {
        sql::UnitOfWork work{db};
        store.update();
        ASSERT_TRUE(store.row_id(3));
        EXPECT_EQ(stored_as(3)->front().display(), "胶水");
    }
    // Rolled back: the row was never stored.
    EXPECT_FALSE(store.row_id(3));
    store.update();
    EXPECT_EQ(stored_as(3)->front().display(), "胶水");
}

TEST_F(StoreTest, DeletesGoFirst) {
    store_two_lines();
    // A new line takes the number of a deleted one: the unique key holds only if the delete ran first.
    store.delete_row(1);
    long r = store.insert_row(1);
    store.set_item(r, "bh", Value("D1"));
    store.set_item(r, "idbh", Value(1));
    store.set_item(r, "spmc", Value("胶水"));
    store.set_item(r, "sl", dec("5"));
    store.update();
    EXPECT_EQ(stored(), (Lines{"1 胶水 5", "2 垫圈 2"}));
}

TEST_F(StoreTest, FailedUnitOfWorkKeepsMarksAndSecondTryStoresEverythingOnce) {
    add_line(1, "螺丝", "1");
    add_line(2, "坏", "2");
    // The store's own unit of work: the trigger refuses the second line, so nothing is stored.
    try {
        store.update();
        FAIL() << "a refused line must throw";
    } catch (const sql::Error& e) {
        EXPECT_NE(std::string(e.what()).find("不收坏货"), std::string::npos) << e.what();
    }
    EXPECT_EQ(stored(), Lines{});
    EXPECT_EQ(store.modified_count(), 2);

    // The caller's unit of work: the lines go in, and then a later step of the save fails.
    store.set_item(2, "spmc", Value("垫圈"));
    try {
        sql::UnitOfWork work{db};
        store.update();
        db.execute("insert into nowhere values (1)");
        work.commit();
    } catch (const sql::Error&) {
    }
    EXPECT_EQ(stored(), Lines{});
    EXPECT_EQ(store.modified_count(), 2);
    EXPECT_EQ(store.get_item_status(1, 0), ItemStatus::new_modified);

    {
        sql::UnitOfWork work{db};
        store.update();
        store.update();                        // a second call in the same unit writes nothing twice
        EXPECT_EQ(store.modified_count(), 2);  // not until the commit
        work.commit();
    }
    EXPECT_EQ(stored(), (Lines{"1 螺丝 1", "2 垫圈 2"}));
    EXPECT_EQ(store.modified_count(), 0);
    EXPECT_EQ(store.get_item_status(1, 0), ItemStatus::not_modified);
    store.set_item(1, "sl", dec("7"));
    store.update();  // the rows now have their ids: this is a change, not another insert
    EXPECT_EQ(stored(), (Lines{"1 螺丝 7", "2 垫圈 2"}));

    // A deletion and a change that a failed unit rolls back are both made again by the next try.
    store.delete_row(1);
    store.set_item(1, "idbh", Value(1));
    EXPECT_THROW(
        {
            sql::UnitOfWork work{db};
            store.update();
            db.execute("insert into nowhere values (1)");
            work.commit();
        },
        sql::Error);
    EXPECT_EQ(stored(), (Lines{"1 螺丝 7", "2 垫圈 2"}));
    EXPECT_EQ(store.deleted_count(), 1);
    EXPECT_EQ(store.modified_count(), 1);
    store.update();
    EXPECT_EQ(stored(), (Lines{"1 垫圈 2"}));
    EXPECT_EQ(store.deleted_count(), 0);
}

TEST_F(StoreTest, SameValueMarksNothingAndMarksFollowTheRules) {
    add_line(1, "螺丝", "1.50");
    store.update();
    store.retrieve({Value("D1")});
    int changes = 0;
    Subscription s = store.subscribe([&](const Change& c) { changes += c.kind == Change::Kind::item_changed; });
    store.set_item(1, "sl", dec("1.5"));
    store.set_item(1, "spmc", Value("螺丝"));
    store.set_item(1, 3, Value("螺丝"));
    EXPECT_EQ(store.get_item_status(1, 0), ItemStatus::not_modified);
    EXPECT_EQ(store.modified_count(), 0);
    EXPECT_EQ(changes, 0);
    store.set_item(1, "SL ", Value("2"));
    EXPECT_EQ(store.get_item_status(1, 0), ItemStatus::data_modified);
    EXPECT_EQ(store.get_item_status(1, "sl"), ItemStatus::data_modified);
    EXPECT_EQ(store.get_item_status(1, "spmc"), ItemStatus::not_modified);
    EXPECT_EQ(changes, 1);
    long r = store.insert_row(0);
    EXPECT_EQ(store.get_item_status(r, 0), ItemStatus::new_row);
    EXPECT_EQ(store.modified_count(), 1);  // an untouched new row is not stored
    EXPECT_THROW(store.set_item(1, "sl", Value("abc")), std::invalid_argument);
    EXPECT_THROW(store.get_item(9, "sl"), std::out_of_range);
    EXPECT_THROW(store.get_item(1, "nosuch"), std::out_of_range);
}

TEST_F(StoreTest, ReadsByNameOrNumberAndTypes) {
    add_line(1, "螺丝", "1.25");
    store.set_item(1, "rq", Value("2014-03-10"));
    EXPECT_EQ(store.get_item_string(1, 3), "螺丝");
    EXPECT_EQ(store.get_item_decimal(1, "sl"), Num(*Decimal::parse("1.25")));
    EXPECT_EQ(store.get_item_number(1, 2), Num(1));
    EXPECT_EQ(store.get_item_date(1, "rq"), Date(2014, 3, 10));
    EXPECT_EQ(store.get_item(1, "sl_sum"), dec("1.25"));
    // Read in place, a value is the one the typed reads copy, a total's too, and follows a change.
    EXPECT_EQ(store.item_in_place(1, 3), Value("螺丝"));
    EXPECT_EQ(store.item_in_place(1, "sl_sum"), dec("1.25"));
    add_line(2, "垫圈", "2");
    EXPECT_EQ(store.item_in_place(1, "sl_sum"), dec("3.25"));
    EXPECT_EQ(store.item_in_place(2, "spmc"), Value("垫圈"));
    EXPECT_THROW((void)store.item_in_place(3, "spmc"), std::out_of_range);
    // A name is read in any case and with blanks around it; a number past the columns or rows is refused.
    EXPECT_EQ(store.item_in_place(2, " SpMc "), Value("垫圈"));
    EXPECT_EQ(store.get_item_string(1, "SPMC"), "螺丝");
    EXPECT_THROW((void)store.item_in_place(1, "spmc2"), std::out_of_range);
    EXPECT_THROW((void)store.item_in_place(1, 6), std::out_of_range);
    EXPECT_THROW((void)store.item_in_place(0, 3), std::out_of_range);
    EXPECT_THROW((void)store.item_in_place(3, 3), std::out_of_range);
    store.delete_row(2);
    EXPECT_EQ(store.display_text(1, "sl"), "1.25");
    EXPECT_EQ(store.display_text(1, "rq"), "2014-03-10");
    // The shown text follows a format set later.
    EXPECT_EQ(store.modify("sl.format='#,##0.000'"), "");
    EXPECT_EQ(store.display_text(1, "sl"), "1.250");
    store.update();
    EXPECT_EQ(db.query("select rq, sl from lines").rows[0][0], Value("2014-03-10"));
    EXPECT_EQ(db.query("select rq, sl from lines").rows[0][1], Value("1.25"));
}

TEST_F(StoreTest, FailedRetrieveIsReportedNeverSilent) {
    std::string reported;
    store.set_db_error_handler([&](const std::string& e) { reported = e; });
    db.execute_script("drop table lines");
    add_line(1, "螺丝", "1");
    EXPECT_EQ(store.retrieve({Value("D1")}), -1);
    EXPECT_NE(reported.find("lines"), std::string::npos) << reported;
    EXPECT_EQ(store.last_error(), reported);
    EXPECT_EQ(store.row_count(), 0);
    // A damaged amount is reported too, never read as empty.
    db.execute_script(
        "create table lines(bh text, idbh integer, spmc text, sl text, rq text);"
        "insert into lines values ('D1', 1, '螺丝', '12,5', null);");
    EXPECT_EQ(store.retrieve({Value("D1")}), -1);
    EXPECT_NE(reported.find("12,5"), std::string::npos) << reported;
}

// Whatever kind the file holds, a retrieve reads into each column the value that the column's
// conversion makes of it: a decimal with the digits of its text, null apart from empty text, an
// integer stored as text or as a real, a blob as its text.
TEST_F(StoreTest, EveryStoredKindReadsAsItsColumnConvertsIt) {
    db.execute_script(
        "create table kinds(id integer primary key, t, n, i, d, w);"
        "insert into kinds(t, n, i, d, w) values "
        "(7, 7, 7, '2014-03-10', '2014-03-10 08:30:00'), (2.5, 2.5, '7', '2014-03-10', null), "
        "('2.50', '2.50', '', '', ''), ('', '', null, null, null), "
        "(null, null, 7.0, '2014-03-10 08:30:00', '2014-3-1 8:30'), (x'41', '-0.050', '8.00', '2014-03-10', null), "
        "('文本', ' 3 ', -9, null, null), ('x', '12345678901234567890.5', 0, null, null), ('', 1e20, 1, null, null), "
        "('', '', 2, null, null), ('', '0.00', 3, null, null), ('日', '1', 1, '2014-3-1', '2014-03-10');");
    const std::vector<ColumnType> types{ColumnType::text, ColumnType::decimal, ColumnType::integer, ColumnType::date,
                                        ColumnType::datetime};
    DataStore kinds;
    kinds.set_definition(build({.name = "t_kinds",
                                .query = "select t, n, i, d, w from kinds order by id",
                                .update_table = "kinds",
                                .columns = {{.name = "t"},
                                            {.name = "n", .type = types[1]},
                                            {.name = "i", .type = types[2]},
                                            {.name = "d", .type = types[3]},
                                            {.name = "w", .type = types[4]}}}));
    kinds.set_trans_object(db);
    const auto stored = db.query("select t, n, i, d, w from kinds order by id").rows;
    ASSERT_EQ(kinds.retrieve(), static_cast<long>(stored.size()));
    for (std::size_t r = 0; r < stored.size(); ++r) {
        for (std::size_t c = 0; c < types.size(); ++c) {
            const Value expected = *convert(types[c], stored[r][c]);
            const Value& read = kinds.item_in_place(static_cast<long>(r + 1), static_cast<int>(c + 1));
            EXPECT_EQ(read, expected) << "row " << r + 1 << ", column " << c + 1;
            EXPECT_EQ(read.variant().index(), expected.variant().index()) << "row " << r + 1 << ", column " << c + 1;
            using Bits = std::array<std::uint64_t, 2>;
            if (read.is_decimal() && expected.is_decimal()) {  // the same digits and scale, not only the same value
                EXPECT_EQ(std::bit_cast<Bits>(std::get<Decimal>(read.variant())),
                          std::bit_cast<Bits>(std::get<Decimal>(expected.variant())))
                    << "row " << r + 1 << ", column " << c + 1;
            }
        }
    }
    // Rows whose empty amount reads as null, or whose dates are spelt otherwise than the grid writes
    // them, are found again by what the table holds.
    kinds.set_item(3, "t", Value("改三"));
    kinds.set_item(12, "t", Value("改"));
    kinds.set_item(4, "t", Value("改四"));
    sql::UnitOfWork work{db};
    kinds.update();
    work.commit();
    EXPECT_EQ(db.query("select t, n, d, w from kinds where id in (3, 4, 12) order by id").rows,
              (std::vector<sql::Row>{{Value("改三"), Value("2.50"), Value(""), Value("")},
                                     {Value("改四"), Value(""), Value(), Value()},
                                     {Value("改"), Value("1"), Value("2014-3-1"), Value("2014-03-10")}}));
}

TEST_F(StoreTest, TotalsAreCachedUntilTheDataChange) {
    add_line(1, "螺丝", "1");
    add_line(2, "垫圈", "2");
    EXPECT_EQ(store.get_item(1, "sl_sum"), dec("3"));
    EXPECT_EQ(store.display_text(0, "sl_sum"), "3.00");
    store.set_item(2, "sl", dec("5.5"));
    EXPECT_EQ(store.get_item(1, "sl_sum"), dec("6.5"));
    store.delete_row(1);
    EXPECT_EQ(store.evaluate("sum(sl for all)", 0), dec("5.5"));
    add_line(3, "胶水", "0.5");
    store.set_filter("sl < 1");
    store.filter();
    EXPECT_EQ(store.evaluate("sum(sl for all) + count(sl for all) * 100", 0), dec("100.5"));  // shown rows only
}

TEST_F(StoreTest, GroupStartsAndGroupTotals) {
    GridSpec spec{.name = "t_grouped",
                  .query = "select spmc, sl from lines",
                  .columns = {{.name = "spmc"}, {.name = "sl", .type = ColumnType::decimal}},
                  .totals = {{.under = "sl", .group = 1}},
                  .groups = {{.by = {"spmc"}}},
                  .sort = "spmc a"};
    DataStore grouped;
    grouped.set_definition(build(spec));
    for (auto [name, sl] : {std::pair{"螺丝", "1"}, {"垫圈", "2"}, {"螺丝", "3"}, {"垫圈", "4"}, {"胶水", "5"}}) {
        long r = grouped.insert_row(0);
        grouped.set_item(r, "spmc", Value(name));
        grouped.set_item(r, "sl", dec(sl));
    }
    grouped.sort();  // by pinyin: 垫圈 (dian), 胶水 (jiao), 螺丝 (luo)
    EXPECT_EQ(grouped.get_item_string(1, "spmc"), "垫圈");
    EXPECT_EQ(grouped.get_item_string(3, "spmc"), "胶水");
    EXPECT_EQ(grouped.group_starts(1), (std::vector<long>{1, 3, 4}));
    EXPECT_EQ(grouped.get_item(2, "sl_sum1"), dec("6"));
    EXPECT_EQ(grouped.get_item(5, "sl_sum1"), dec("4"));
    grouped.set_item(4, "spmc", Value("胶水"));
    EXPECT_EQ(grouped.group_starts(1), (std::vector<long>{1, 3, 5}));
    EXPECT_EQ(grouped.get_item(3, "sl_sum1"), dec("6"));
    EXPECT_EQ(grouped.evaluate("cumulativesum(sl for group 1)", 4), dec("6"));
    EXPECT_EQ(grouped.find_group_change(2, 1), 3);
    EXPECT_EQ(grouped.find_group_change(6, 1), 0);
}

TEST_F(StoreTest, SortFindAndOperatorTextInFilters) {
    for (auto name : {"it's", "a' or '1'='1", "50%", "螺丝", "~'"}) add_line(1, name, "1");
    for (long r = 1; r <= store.row_count(); ++r) store.set_item(r, "idbh", Value(r));
    EXPECT_EQ(store.find("spmc = " + quote("a' or '1'='1"), 1, store.row_count()), 2);
    EXPECT_EQ(store.find("spmc = " + quote("~'"), 1, store.row_count()), 5);
    EXPECT_EQ(store.find("spmc like " + quote("50%"), 1, store.row_count()), 3);
    EXPECT_EQ(store.find("spmc like '%'", 5, 1), 5);  // backwards
    EXPECT_EQ(store.find("spmc = 'none'", 1, store.row_count()), 0);
    store.set_filter("spmc = " + quote("it's"));
    EXPECT_EQ(store.filter(), 1);
    store.set_filter("");
    EXPECT_EQ(store.filter(), 5);
    store.set_sort("idbh d");
    store.sort();
    EXPECT_EQ(store.get_item_string(1, "spmc"), "~'");
    // A key may hold quoted operator text, commas and all: it is one key, and the next follows.
    store.set_sort("if(spmc = " + quote("it's, 50%") + ", 0, 1) a, if(spmc = " + quote("~'") + ", 0, 1), idbh");
    store.sort();
    EXPECT_EQ(store.get_item_string(1, "spmc"), "~'");
    EXPECT_EQ(store.get_item_string(2, "spmc"), "it's");
    EXPECT_THROW(store.set_filter("spmc = 'open"), ExpressionError);
    EXPECT_THROW(store.find("nosuch = 1", 1, 5), ExpressionError);
}

TEST_F(StoreTest, DropDownChildKeepsAndShowsAValueItLacks) {
    store.retrieve({Value("D1")});  // fills the goods list
    DataStore& goods = store.get_child("spmc");
    EXPECT_EQ(goods.row_count(), 3);
    EXPECT_EQ(&goods, &store.get_child("SPMC"));  // one list for all rows
    goods.set_filter("splb = " + quote("化工"));
    goods.filter();
    add_line(1, "螺丝", "1");  // filtered out of the list
    add_line(2, "新货", "1");  // not in the list at all
    EXPECT_EQ(store.display_text(1, "spmc"), "螺丝");
    EXPECT_EQ(store.display_text(2, "spmc"), "新货");
    EXPECT_EQ(store.get_item_string(2, "spmc"), "新货");
    Accepted typed = store.accept_text(2, "spmc", "另一种");
    EXPECT_TRUE(typed.ok);
    EXPECT_EQ(typed.value, Value("另一种"));
    EXPECT_THROW(store.get_child("sl"), std::invalid_argument);
}

// A name typed into a drop-down stands for the value of the first shown row with that name, as the
// list stands at the moment: after it is filtered, edited, grown or read again.
TEST_F(StoreTest, TypedTextTakesTheValueOfTheListAsItStandsNow) {
    library::add(
        build({.name = "t_pick", .columns = {{.name = "splb", .edit = dddw("t_goods", "spmc", "splb", true)}}}));
    DataStore pick;
    pick.set_dataobject("t_pick");
    pick.insert_row(0);
    DataStore& goods = pick.get_child("splb");
    goods.set_trans_object(db);
    goods.retrieve();
    auto typed = [&](const char* text) {
        Accepted a = pick.accept_text(1, "splb", text);
        return a.ok ? a.value.display() : "refused";
    };
    EXPECT_EQ(typed("胶水"), "化工");
    EXPECT_EQ(typed("螺丝"), "五金");
    EXPECT_EQ(typed("铁钉"), "refused");
    goods.set_item(1, "splb", Value("紧固件"));  // the list edited
    EXPECT_EQ(typed("螺丝"), "紧固件");
    const long added = goods.insert_row(1);  // a second 胶水 shown first
    goods.set_item(added, "spmc", Value("胶水"));
    goods.set_item(added, "splb", Value("胶带"));
    goods.set_item(2, "spmc", Value("铁钉"));  // 螺丝 renamed
    EXPECT_EQ(typed("胶水"), "胶带");
    EXPECT_EQ(typed("铁钉"), "紧固件");
    EXPECT_EQ(typed("螺丝"), "refused");
    goods.set_filter("splb <> " + quote("胶带"));  // filtered: the other 胶水 is the first shown
    goods.filter();
    EXPECT_EQ(typed("胶水"), "化工");
    db.execute("insert into goods values ('铁钉', '五金')");
    goods.set_filter("");
    goods.filter();
    goods.retrieve();  // read again: the edits are gone, and the stored 铁钉 is in
    EXPECT_EQ(typed("螺丝"), "五金");
    EXPECT_EQ(typed("铁钉"), "五金");
}

TEST_F(StoreTest, ASaveThatReplacesStoresEveryRowAfresh) {
    store_two_lines();
    store.delete_row(2);
    // The save removes what is stored under the number and writes the whole document again.
    {
        sql::UnitOfWork work{db};
        db.execute("delete from lines where bh = ?", {Value("D1")});
        for (long r = 1; r <= store.row_count(); ++r) store.set_item_status(r, 0, ItemStatus::new_modified);
        store.update();
        work.commit();
    }
    EXPECT_EQ(stored(), (Lines{"1 螺丝 1"}));
    EXPECT_EQ(store.deleted_count(), 0);
    EXPECT_EQ(store.modified_count(), 0);
}

TEST_F(StoreTest, AChangeToARowThatIsGoneIsRefused) {
    add_line(1, "螺丝", "1");
    store.update();
    store.retrieve({Value("D1")});
    db.execute("delete from lines");
    store.set_item(1, "sl", dec("5"));
    EXPECT_THROW(store.update(), sql::Error);
    EXPECT_EQ(store.modified_count(), 1);
}

TEST_F(StoreTest, ArgumentsAreBoundAsTheirTypeAndRowsCopyAsNew) {
    library::add(build({.name = "t_range",
                        .query = "select spmc, rq from lines where rq >= :start and rq < :end order by rq",
                        .arguments = {{"start", ColumnType::datetime}, {"end", ColumnType::datetime}},
                        .columns = {{.name = "spmc"}, {.name = "rq", .type = ColumnType::datetime}}}));
    db.execute_script(
        "insert into lines values ('D9', 1, '甲', '1', '2014-03-09 23:59:59'), ('D9', 2, '乙', '1', '2014-03-10 "
        "00:00:00'),"
        "('D9', 3, '丙', '1', '2014-03-10 18:00:00'), ('D9', 4, '丁', '1', '2014-03-11 00:00:00');");
    DataStore range("t_range");
    range.set_trans_object(db);
    // From the start day up to, not including, the day after the end day; dates read as midnight.
    EXPECT_EQ(range.retrieve({Value(Date(2014, 3, 10)), Value(Date(2014, 3, 11))}), 2);
    EXPECT_EQ(range.get_item_string(1, "spmc"), "乙");
    EXPECT_EQ(range.get_item_datetime(2, "rq"), DateTime(Date(2014, 3, 10), Time(18, 0, 0)));

    EXPECT_EQ(range.rows_copy(1, 2, Buffer::primary, store, 0), 2);
    EXPECT_EQ(store.row_count(), 2);
    EXPECT_EQ(store.get_item_string(2, "spmc"), "丙");
    EXPECT_EQ(store.get_item_status(1, 0), ItemStatus::new_modified);
    EXPECT_EQ(range.rows_move(1, 1, Buffer::primary, store, 1), 1);
    EXPECT_EQ(range.row_count(), 1);
    EXPECT_EQ(range.deleted_count(), 0);
    EXPECT_EQ(store.get_item_string(1, "spmc"), "乙");
    range.set_db_error_handler([](const std::string&) {});
    EXPECT_EQ(range.retrieve({Value("not a date"), Value()}), -1);
}

TEST(StoreRows, NewRowsTakeTheInitialValues) {
    clock::set(DateTime(Date(2014, 3, 10), Time(9, 0, 0)));
    DataStore s;
    s.set_definition(build({.name = "t_initial",
                            .columns = {{.name = "ggdw", .initial = Value("个")},
                                        {.name = "sl", .type = ColumnType::decimal, .initial = Value(1)},
                                        {.name = "rq", .type = ColumnType::date, .initial = Value("today")},
                                        {.name = "demo"}}}));
    s.insert_row(0);
    EXPECT_EQ(s.get_item(1, "ggdw"), Value("个"));
    EXPECT_EQ(s.get_item(1, "sl"), Value(Decimal(1)));
    EXPECT_EQ(s.get_item(1, "rq"), Value(Date(2014, 3, 10)));
    EXPECT_TRUE(s.get_item(1, "demo").is_null());
    EXPECT_EQ(s.get_item_status(1, 0), ItemStatus::new_row);
    clock::set(std::nullopt);
}

TEST(StoreLists, ClosedListsCodeTablesAndTypedText) {
    GridSpec spec{.name = "t_coded",
                  .columns = {{.name = "flag", .edit = code_table({{"客户", Value("C")}, {"供货商", Value("S")}})},
                              {.name = "kind",
                               .edit = dropdown({{"增加库存", Value("增加库存")}, {"减少库存", Value("减少库存")}})},
                              {.name = "qty", .type = ColumnType::decimal},
                              {.name = "day", .type = ColumnType::date},
                              {.name = "n", .type = ColumnType::integer}}};
    DataStore s;
    s.set_definition(build(spec));
    s.insert_row(0);
    s.set_item(1, "flag", Value("S"));
    EXPECT_EQ(s.display_text(1, "flag"), "供货商");
    EXPECT_EQ(s.lookup_display("flag", Value("C")), Value("客户"));
    EXPECT_EQ(s.accept_text(1, "flag", "客户").value, Value("C"));
    EXPECT_FALSE(s.accept_text(1, "flag", "别的").ok);
    EXPECT_FALSE(s.accept_text(1, "kind", "别的").ok);
    EXPECT_TRUE(s.accept_text(1, "kind", "减少库存").ok);
    struct Case {
        const char* column;
        const char* typed;
        bool ok;
        Value value;
    };
    for (const Case& c :
         {Case{"qty", "12.50", true, dec("12.5")}, Case{"qty", "  -3 ", true, dec("-3")},
          Case{"qty", "", true, Value()}, Case{"qty", "12a", false, Value()}, Case{"qty", "1e5", false, Value()},
          Case{"qty", "1,000", false, Value()}, Case{"n", "7", true, Value(7)}, Case{"n", "7.5", false, Value()},
          Case{"day", "2014-3-1", true, Value(Date(2014, 3, 1))}, Case{"day", "2014-02-30", false, Value()}}) {
        Accepted a = s.accept_text(1, c.column, c.typed);
        EXPECT_EQ(a.ok, c.ok) << c.column << " " << c.typed;
        if (a.ok)
            EXPECT_EQ(a.value, c.value) << c.column << " " << c.typed;
        else
            EXPECT_FALSE(a.message.empty());
    }
}

// A list of thousands of rows, filled by hand: a typed text stands for the first row that shows it,
// in a column of texts or of figures. A list that stores the text it shows takes and shows a text as
// it stands, in the list or not, but for one too long for its column, which the list must hold; a
// list that shows another column shows that column's value.
TEST(StoreLists, LongListsFindTheFirstRowOfATextAndShowWhatTheyStore) {
    EditStyle short_names = dddw("t_many", "mc", "mc");
    short_names.limit = 3;
    library::add(build({.name = "t_many",
                        .columns = {{.name = "mc"},
                                    {.name = "bh", .type = ColumnType::integer},
                                    {.name = "jg", .type = ColumnType::decimal}}}));
    library::add(
        build({.name = "t_many_pick",
               .columns = {{.name = "mc", .edit = dddw("t_many", "mc", "mc")},
                           {.name = "bh", .type = ColumnType::integer, .edit = dddw("t_many", "mc", "bh")},
                           {.name = "by_price", .type = ColumnType::integer, .edit = dddw("t_many", "jg", "bh")},
                           {.name = "code", .edit = dddw("t_many", "bh", "bh")},
                           {.name = "short_mc", .edit = short_names}}}));
    DataStore pick;
    pick.set_dataobject("t_many_pick");
    pick.insert_row(0);
    // Each column has a list of its own; all hold the same rows.
    constexpr long rows = 3000;
    for (const char* column : {"mc", "bh", "by_price", "code", "short_mc"}) {
        DataStore& list = pick.get_child(column);
        for (long r = 1; r <= rows; ++r) {
            list.insert_row(0);
            list.set_item(r, "bh", Value(r));
            list.set_item(r, "jg", dec((std::to_string(r % 7) + ".5").c_str()));
            if (r == 10) continue;  // no name: shows as an empty text
            list.set_item(r, "mc", Value(r == 11 ? std::string() : "货品" + std::to_string(r % 1000)));
        }
    }
    auto typed = [&](const char* column, std::string_view text) {
        Accepted a = pick.accept_text(1, column, text);
        return a.ok ? a.value.display() : "refused";
    };
    struct Case {
        const char* column;
        std::string_view text;
        const char* value;
    };
    auto check = [&](std::initializer_list<Case> cases) {
        for (const Case& c : cases) EXPECT_EQ(typed(c.column, c.text), c.value) << c.column << " " << c.text;
    };
    check({{"bh", "货品5", "5"},
           {"bh", "货品999", "999"},
           {"bh", "货品0", "1000"},
           {"bh", "", "10"},
           {"bh", "货品1000", "refused"},
           {"mc", "货品42", "货品42"},
           {"mc", "不在表里", "不在表里"},
           {"short_mc", "货品42", "货品42"},
           {"short_mc", "不在表里", "refused"},
           {"short_mc", "新", "新"},
           {"by_price", "3.5", "3"},
           {"by_price", "0.5", "7"},
           {"by_price", "7.5", "refused"}});
    for (const char* column : {"mc", "bh", "by_price"}) {  // the lists edited: the next 货品3 comes first
        pick.get_child(column).set_item(3, "mc", Value("新名"));
        pick.get_child(column).set_item(3, "jg", dec("9.5"));
    }
    check({{"bh", "货品3", "1003"}, {"bh", "新名", "3"}, {"by_price", "3.5", "10"}, {"by_price", "9.5", "3"}});

    pick.set_item(1, "mc", Value("货品42"));
    EXPECT_EQ(pick.display_text(1, "mc"), "货品42");
    EXPECT_EQ(pick.lookup_display("mc", Value("不在表里")), Value("不在表里"));
    EXPECT_EQ(pick.lookup_display("mc", Value("新名")), Value("新名"));
    pick.set_item(1, "bh", Value(1042));
    EXPECT_EQ(pick.display_text(1, "bh"), "货品42");
    EXPECT_EQ(pick.lookup_display("bh", Value(3)), Value("新名"));
    // A list of figures shown for a text shows the list's own figure.
    EXPECT_EQ(pick.lookup_display("code", Value("7")), Value(7));
}

}  // namespace
}  // namespace rt::dw
