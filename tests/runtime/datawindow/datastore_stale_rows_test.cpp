// A list read by one copy of the program while another copy works on the same file. Row ids are
// handed out again once the highest row is deleted, so a save finds its rows by what they held
// when read, and refuses, whole, when another copy replaced or changed one meanwhile. A grid whose
// definition names a key column finds a row by its id, its key and the columns its edit changed,
// so that another's change to any other column stays.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "runtime/datawindow/builder.h"
#include "runtime/datawindow/datastore.h"
#include "runtime/datawindow/row_conflict.h"
#include "runtime/sql/transaction.h"

namespace rt::dw {
namespace {

Value dec(const char* s) { return Value(*Decimal::parse(s)); }

class StaleRows : public ::testing::Test {
  protected:
    void SetUp() override {
        path = std::filesystem::path(::testing::TempDir()) / ("stale_" + std::to_string(::getpid()) + ".db");
        remove_files();
        mine.open(path);
        mine.execute_script(
            "create table goods(id integer primary key, spmc text, spjj text, demo text);"
            "insert into goods(spmc, spjj, demo) values ('螺丝', '2.50', '甲'), ('垫圈', '1', null), "
            "('胶水', '3', '丙');");
        theirs.open(path);
        grid.set_definition(
            build({.name = "t_goods",
                   .query = "select spmc, spjj, demo from goods order by id",
                   .update_table = "goods",
                   .columns = {{.name = "spmc"}, {.name = "spjj", .type = ColumnType::decimal}, {.name = "demo"}}}));
        grid.set_trans_object(mine);
        ASSERT_EQ(grid.retrieve(), 3);
        keyed.set_definition(build(
            {.name = "t_goods_keyed",
             .query = "select spmc, spjj, demo from goods order by id",
             .update_table = "goods",
             .columns = {
                 {.name = "spmc", .key = true}, {.name = "spjj", .type = ColumnType::decimal}, {.name = "demo"}}}));
        keyed.set_trans_object(mine);
        ASSERT_EQ(keyed.retrieve(), 3);
    }
    void TearDown() override {
        mine.close();
        theirs.close();
        remove_files();
    }
    void remove_files() {
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
    }
    std::vector<std::string> stored() {
        std::vector<std::string> out;
        for (const auto& row : theirs.query("select id, spmc, spjj, ifnull(demo, '-') from goods order by id").rows)
            out.push_back(row[0].display() + " " + row[1].display() + " " + row[2].display() + " " + row[3].display());
        return out;
    }
    // One save of the grid, as a window makes it.
    void save() { save(grid); }
    void save(DataStore& store) {
        sql::UnitOfWork work{mine};
        store.update();
        work.commit();
    }

    std::filesystem::path path;
    sql::Transaction mine, theirs;
    DataStore grid;
    DataStore keyed;  // the same rows, named by spmc
};

// What another copy did to 螺丝 (id 1) or 胶水 (id 3, the last) after the keyed grid read them, what
// this copy then did, and what the save stores: a column the other copy changed keeps its value
// unless this edit changed it too; a row deleted, renamed or replaced under its id meanwhile is
// refused, and so nothing of the save is stored, 垫圈's price among it.
TEST_F(StaleRows, AKeyedGridFindsARowByItsKeyAndTheColumnsItsEditChanged) {
    struct Case {
        const char* name;
        const char* theirs;
        std::function<void(DataStore&)> edit;
        std::vector<std::string> stored;  // empty: refused, naming `refused`
        const char* refused = "";
    };
    auto price = [](long row, const char* p) { return [=](DataStore& g) { g.set_item(row, "spjj", dec(p)); }; };
    auto note = [](long row, const char* n) { return [=](DataStore& g) { g.set_item(row, "demo", Value(n)); }; };
    const Case cases[] = {
        {"their price stays beside my note",
         "update goods set spjj = '2.8' where id = 1",
         note(1, "我改的"),
         {"1 螺丝 2.8 我改的", "2 垫圈 1.5 -", "3 胶水 3 丙"}},
        {"my price beside their note",
         "update goods set demo = '他改的' where id = 1",
         price(1, "2.6"),
         {"1 螺丝 2.6 他改的", "2 垫圈 1.5 -", "3 胶水 3 丙"}},
        {"their price in another spelling is the price read",
         "update goods set spjj = '2.500' where id = 1",
         price(1, "2.6"),
         {"1 螺丝 2.6 甲", "2 垫圈 1.5 -", "3 胶水 3 丙"}},
        {"a note typed and set back is no change",
         "update goods set demo = '他改的' where id = 1",
         [](DataStore& g) {
             g.set_item(1, "demo", Value("我改的"));
             g.set_item(1, "demo", Value("甲"));
         },
         {"1 螺丝 2.50 他改的", "2 垫圈 1.5 -", "3 胶水 3 丙"}},
        {"a row they changed may be deleted",
         "update goods set spjj = '2.8' where id = 1",
         [](DataStore& g) { g.delete_row(1); },
         {"2 垫圈 1.5 -", "3 胶水 3 丙"}},
        {"a row they deleted may be deleted",
         "delete from goods where id = 3",
         [](DataStore& g) { g.delete_row(3); },
         {"1 螺丝 2.50 甲", "2 垫圈 1.5 -"}},
        {"the same column changed by both",
         "update goods set demo = '他改的' where id = 1",
         note(1, "我改的"),
         {},
         "螺丝"},
        {"a row they deleted, changed", "delete from goods where id = 1", price(1, "2.6"), {}, "螺丝"},
        {"a row they renamed, changed", "update goods set spmc = '大螺丝' where id = 1", note(1, "我改的"), {}, "螺丝"},
        {"a row I renamed, renamed by them",
         "update goods set spmc = '大螺丝' where id = 1",
         [](DataStore& g) { g.set_item(1, "spmc", Value("小螺丝")); },
         {},
         "小螺丝"},
        {"a row replaced under its id, changed",
         "delete from goods where id = 3; insert into goods(spmc, spjj, demo) values ('油漆', '3', '丙')",
         price(3, "4"),
         {},
         "胶水"},
        {"a row replaced under its id, deleted",
         "delete from goods where id = 3; insert into goods(spmc, spjj, demo) values ('油漆', '3', '丙')",
         [](DataStore& g) { g.delete_row(3); },
         {},
         "胶水"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        theirs.execute_script(c.theirs);
        const std::vector<std::string> before = stored();
        keyed.set_item(2, "spjj", dec("1.5"));
        c.edit(keyed);
        const long marked = keyed.modified_count() + keyed.deleted_count();
        if (c.stored.empty()) {
            try {
                save(keyed);
                ADD_FAILURE() << "stored";
            } catch (const RowConflict& conflict) {
                EXPECT_EQ(conflict.row(), c.refused);
                EXPECT_EQ(conflict.table(), "goods");
            }
            EXPECT_EQ(stored(), before);
            EXPECT_EQ(keyed.modified_count() + keyed.deleted_count(), marked);
            EXPECT_EQ(keyed.get_item(2, "spjj"), dec("1.5"));
        } else {
            save(keyed);
            EXPECT_EQ(stored(), c.stored);
            EXPECT_EQ(keyed.modified_count() + keyed.deleted_count(), 0);
        }
    }
}

// Refused, the edits stay for a second try, which stores them once the rows are read again and
// typed again; what was stored meanwhile is found by what the save stored.
TEST_F(StaleRows, AKeyedGridRefusedStoresOnceReadAgain) {
    theirs.execute("update goods set demo = '他改的' where id = 1");
    keyed.set_item(1, "demo", Value("我改的"));
    keyed.set_item(3, "spjj", dec("4"));
    EXPECT_THROW(save(keyed), RowConflict);
    EXPECT_THROW(save(keyed), RowConflict);
    ASSERT_EQ(keyed.retrieve(), 3);
    keyed.set_item(1, "demo", Value("我改的"));
    keyed.set_item(3, "spjj", dec("4"));
    save(keyed);
    theirs.execute("update goods set spjj = '5' where id = 3");
    keyed.set_item(3, "demo", Value("再改"));
    keyed.set_item(1, "spjj", dec("2"));
    save(keyed);
    EXPECT_EQ(stored(), (std::vector<std::string>{"1 螺丝 2 我改的", "2 垫圈 1 -", "3 胶水 5 再改"}));
}

// Whatever the other copy did to the last row, a change to it or its deletion stores nothing, a
// change to another row in the same save included, and the operator's edits stay for a new read.
TEST_F(StaleRows, ARowReplacedOrChangedMeanwhileIsRefusedAndNothingIsStored) {
    struct Case {
        const char* name;
        const char* theirs;  // what the other copy did
        bool delete_it;      // what this copy then does to row 3: delete it, or change its price
    };
    const Case cases[] = {
        {"replaced under its id, changed",
         "delete from goods where id = 3; insert into goods(spmc, spjj, demo) "
         "values ('油漆', '9', '新')",
         false},
        {"replaced under its id, deleted",
         "delete from goods where id = 3; insert into goods(spmc, spjj, demo) "
         "values ('油漆', '9', '新')",
         true},
        {"its price changed, changed", "update goods set spjj = '3.10' where id = 3", false},
        {"its note changed, deleted", "update goods set demo = '改' where id = 3", true},
        {"its note emptied, changed", "update goods set demo = null where id = 3", false},
        {"deleted, changed", "delete from goods where id = 3", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        theirs.execute_script(c.theirs);
        if (std::string(c.name).starts_with("replaced")) {  // the new row has the old one's id
            ASSERT_EQ(theirs.select_one("select id from goods where spmc = '油漆'")->at(0), Value(3));
        }
        const std::vector<std::string> before = stored();
        grid.set_item(1, "demo", Value("我改的"));
        if (c.delete_it)
            grid.delete_row(3);
        else
            grid.set_item(3, "spjj", dec("4"));
        EXPECT_THROW(save(), sql::Error);
        EXPECT_EQ(stored(), before);
        EXPECT_EQ(grid.modified_count() + grid.deleted_count(), 2);
        EXPECT_EQ(grid.get_item_string(1, "demo"), "我改的");
    }
}

// The same rows read again store, and a row the other copy deleted may be deleted here too.
TEST_F(StaleRows, ARowDeletedMeanwhileMayBeDeletedAndAFreshReadSaves) {
    theirs.execute("delete from goods where id = 3");
    grid.delete_row(3);
    save();
    EXPECT_EQ(stored(), (std::vector<std::string>{"1 螺丝 2.50 甲", "2 垫圈 1 -"}));

    theirs.execute("update goods set demo = '他改的' where id = 1");
    grid.set_item(1, "spjj", dec("2.6"));
    EXPECT_THROW(save(), sql::Error);
    ASSERT_EQ(grid.retrieve(), 2);
    grid.set_item(1, "spjj", dec("2.6"));
    save();
    EXPECT_EQ(stored(), (std::vector<std::string>{"1 螺丝 2.6 他改的", "2 垫圈 1 -"}));
}

// "2.50" is stored and 2.5 is read; a null is read as null; and a price spelt "2.5" by the other
// copy is the same price. None of these is a change by someone else.
TEST_F(StaleRows, DecimalsInAnotherSpellingAndNullsAreTheValuesRead) {
    grid.set_item(1, "demo", Value("一"));  // read 2.50 as 2.5
    grid.set_item(2, "spjj", dec("1.5"));   // its note is null
    save();
    theirs.execute("update goods set spjj = '3.000' where id = 3");
    grid.delete_row(3);
    save();
    EXPECT_EQ(stored(), (std::vector<std::string>{"1 螺丝 2.50 一", "2 垫圈 1.5 -"}));
}

// A text column over an integer one, and a date stored in another spelling, read back as the
// table holds them.
TEST_F(StaleRows, ValuesThatReadOtherwiseThanStoredStillFindTheirRow) {
    mine.execute_script(
        "create table moves(id integer primary key, code integer, rq text, sl text);"
        "insert into moves(code, rq, sl) values (7, '2014-3-1', ''), (8, '2014-03-02', '1');");
    DataStore moves;
    moves.set_definition(build({.name = "t_moves",
                                .query = "select code, rq, sl from moves order by id",
                                .update_table = "moves",
                                .columns = {{.name = "code"},
                                            {.name = "rq", .type = ColumnType::date},
                                            {.name = "sl", .type = ColumnType::decimal}}}));
    moves.set_trans_object(mine);
    ASSERT_EQ(moves.retrieve(), 2);
    moves.set_item(1, "sl", dec("5"));
    moves.set_item(2, "code", Value("9"));
    sql::UnitOfWork work{mine};
    moves.update();
    work.commit();
    auto rows = theirs.query("select code, rq, sl from moves order by id").rows;
    EXPECT_EQ(rows[0], (sql::Row{Value(7), Value("2014-3-1"), Value("5")}));
    EXPECT_EQ(rows[1], (sql::Row{Value(9), Value("2014-03-02"), Value("1")}));
}

// A row read otherwise than stored (a date in another spelling) is found again by its texts as they were
// read, beside the values that read otherwise.
TEST_F(StaleRows, TextsBesideAValueReadOtherwiseFindTheRow) {
    mine.execute_script(
        "create table notes(id integer primary key, rq text, note text, demo text);"
        "insert into notes(rq, note, demo) values ('2014-3-1', '甲', '一'), ('2014-3-2', '乙', '二');");
    DataStore notes;
    notes.set_definition(
        build({.name = "t_notes",
               .query = "select rq, note, demo from notes order by id",
               .update_table = "notes",
               .columns = {{.name = "rq", .type = ColumnType::date}, {.name = "note"}, {.name = "demo"}}}));
    notes.set_trans_object(mine);
    ASSERT_EQ(notes.retrieve(), 2);
    EXPECT_EQ(notes.get_item(1, "note"), Value("甲"));
    notes.set_item(1, "demo", Value("三"));
    notes.set_item(2, "note", Value("丁"));
    sql::UnitOfWork work{mine};
    notes.update();
    work.commit();
    auto rows = theirs.query("select rq, note, demo from notes order by id").rows;
    EXPECT_EQ(rows[0], (sql::Row{Value("2014-3-1"), Value("甲"), Value("三")}));
    EXPECT_EQ(rows[1], (sql::Row{Value("2014-3-2"), Value("丁"), Value("二")}));
}

// What a save stored is what the next one finds: within one unit of work, when the row is changed
// between two updates of it, and after the commit.
TEST_F(StaleRows, AStoredRowIsFoundByWhatWasStored) {
    {
        sql::UnitOfWork work{mine};
        grid.set_item(1, "spjj", dec("2.7"));
        grid.update();
        grid.set_item(1, "demo", Value("二"));
        long added = grid.insert_row(0);
        grid.set_item(added, "spmc", Value("油漆"));
        grid.update();
        grid.set_item(added, "spjj", dec("8"));
        grid.update();
        grid.set_item(1, "spmc", Value("大螺丝"));  // after the last update: not stored by this unit
        work.commit();
    }
    EXPECT_EQ(stored(), (std::vector<std::string>{"1 螺丝 2.7 二", "2 垫圈 1 -", "3 胶水 3 丙", "4 油漆 8 -"}));
    EXPECT_EQ(grid.modified_count(), 1);
    save();
    grid.set_item(4, "demo", Value("新"));
    grid.delete_row(2);
    save();
    EXPECT_EQ(stored(), (std::vector<std::string>{"1 大螺丝 2.7 二", "3 胶水 3 丙", "4 油漆 8 新"}));
    EXPECT_EQ(grid.modified_count() + grid.deleted_count(), 0);
}

// A list that numbers its rows at each save, here and in another copy: the number is written where
// it changed and never compared, with or without a key column; unmarked, it is compared as read.
// A row that only the save's own numbering touched holds nothing of the edit: another copy that
// numbered it too, or deleted it, refuses nothing; a row typed in and deleted elsewhere still does.
TEST_F(StaleRows, ARowNumberedAfreshElsewhereIsNoConflict) {
    struct Case {
        const char* name;
        bool key, numbered;
        const char* theirs;
        bool second_typed, stores;
        const char* stored;
    };
    const Case cases[] = {
        {"numbered there too, keyed", true, true, "update listed set idbh = 2 where id = 2", false, true, "3#1 1#2"},
        {"numbered there too, without a key", false, true, "update listed set idbh = 2 where id = 2", false, true,
         "3#1 1#2"},
        {"numbered there too, unmarked", true, false, "update listed set idbh = 2 where id = 2", false, false,
         "2#1 1#2"},
        {"deleted there, only numbered here", true, true, "delete from listed where id = 2", false, true, "3#1"},
        {"deleted there, typed in here", true, true, "delete from listed where id = 2", true, false, "2#1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        mine.execute_script(
            "create table listed(id integer primary key, spmc text, spjj text, idbh integer);"
            "insert into listed(spmc, spjj, idbh) values ('螺丝', '2', 1), ('垫圈', '1', 1);");
        DataStore list;
        list.set_definition(
            build({.name = "t_listed",
                   .query = "select spmc, spjj, idbh from listed order by id",
                   .update_table = "listed",
                   .columns = {{.name = "spmc", .key = c.key},
                               {.name = "spjj", .type = ColumnType::decimal},
                               {.name = "idbh", .type = ColumnType::integer, .numbered = c.numbered}}}));
        list.set_trans_object(mine);
        ASSERT_EQ(list.retrieve(), 2);
        theirs.execute(c.theirs);
        list.set_item(1, "spjj", dec("3"));
        if (c.second_typed) list.set_item(2, "spjj", dec("5"));
        for (long row = 1; row <= 2; ++row) list.set_item(row, "idbh", Value(row));
        if (c.stores) {
            save(list);
        } else {
            EXPECT_THROW(save(list), RowConflict);
        }
        std::string stored;
        for (const auto& row : theirs.query("select spjj || '#' || idbh from listed order by id").rows)
            stored += (stored.empty() ? "" : " ") + row[0].display();
        EXPECT_EQ(stored, c.stored);
    }
}

}  // namespace
}  // namespace rt::dw
