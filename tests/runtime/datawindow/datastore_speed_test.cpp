/*
 * Fills a SQLite table with generated rows, loads it into one DataStore and times each kind of
 * work on it against a shared upper bound. The steps share that store and run in a fixed order:
 * the filter is lifted before anything addresses rows up to the full count, the sort prepares the
 * searches and groups, and the edits and deletions that write back come last.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>

#include <unistd.h>

#include "runtime/datawindow/builder.h"
#include "runtime/datawindow/datastore.h"
#include "runtime/datawindow/expression.h"
#include "runtime/sql/transaction.h"

namespace rt::dw {
namespace {

// The bound only catches a pass per row. The sanitizers' checks make every step several times
// slower, and a loaded machine slower still, so their build allows that much more.
#if defined(__SANITIZE_ADDRESS__)
constexpr double bound_ms = 100000;
#else
constexpr double bound_ms = 20000;
#endif

// Lists stay smooth at 100,000 rows: read, filter, sort, find, totals and groups each take one
// pass (or n log n), never a pass per row.
TEST(StoreSpeed, HundredThousandRows) {
    // Must equal the limit written in the SQL script below, since the row loops and expected
    // counts rely on it.
    constexpr long rows = 100000;
    // Named for the process, so that two runs at once never share the file.
    auto path = std::filesystem::path(::testing::TempDir()) / ("grid_speed_" + std::to_string(::getpid()) + ".db");
    // SQLite can keep -wal and -shm files beside the database. Removing a file that does not exist
    // is no error, so this also works before the first open.
    auto remove_files = [&] {
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
    };
    remove_files();
    sql::Transaction db;
    db.open(path);
    db.execute_script(
        "create table moves(spmc text, sl text, rq text);"
        "with recursive n(i) as (select 1 union all select i + 1 from n where i < 100000) "
        "insert into moves select '货品' || (i % 997), (i % 50) || '.25', date('2014-01-01', '+' || (i % 365) || ' "
        "days') from n;");
    DataStore store;
    store.set_definition(build({.name = "t_moves",
                                .query = "select spmc, sl, rq from moves",
                                .update_table = "moves",
                                .columns = {{.name = "spmc"},
                                            {.name = "sl", .type = ColumnType::decimal},
                                            {.name = "rq", .type = ColumnType::date}},
                                .computes = {{.name = "je", .expression = "sl * 2"}},
                                .totals = {{.under = "sl"}},
                                .groups = {{.by = {"spmc"}}}}));
    store.set_trans_object(db);
    using Clock = std::chrono::steady_clock;
    // EXPECT_LT does not end the test, so a slow step is reported and the later ones still run.
    auto time = [](const char* what, auto&& step) {
        auto start = Clock::now();
        step();
        double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        std::cout << "[ speed    ] " << what << ": " << ms << " ms\n";
        ::testing::Test::RecordProperty(what, std::to_string(static_cast<long>(ms)));
        EXPECT_LT(ms, bound_ms) << what;
    };
    time("retrieve", [&] { EXPECT_EQ(store.retrieve(), rows); });
    time("filter", [&] {
        // Row i = 69 passes: its name ends in 69, sl is 19.25 and its date is 2014-03-11.
        store.set_filter("sl > 10 and spmc like " + quote("%9%") + " and rq >= 2014-03-01");
        store.filter();
    });
    long shown = store.row_count();
    EXPECT_GT(shown, 0);
    time("filter off", [&] {
        store.set_filter("");
        EXPECT_EQ(store.filter(), rows);
    });
    time("sort", [&] {
        store.set_sort("spmc a, sl d");
        store.sort();
    });
    // Sorted, 货品996 is the last name and 0.25 its smallest sl, so the match lies near the end and
    // a scan from row 1 crosses nearly the whole list.
    time("find last", [&] { EXPECT_GT(store.find("spmc = " + quote("货品996") + " and sl = 0.25", 1, rows), 0); });
    time("find none", [&] { EXPECT_EQ(store.find("spmc = 'none'", 1, rows), 0); });
    time("total", [&] { EXPECT_FALSE(store.get_item(1, "sl_sum").is_null()); });
    // Summing afresh on each read would visit 100,000 x 100,000 values.
    time("total again", [&] {
        for (long r = 1; r <= rows; ++r) store.get_item(r, "sl_sum");
    });
    // i % 997 gives 997 different names, which the sort has put next to each other.
    time("groups", [&] { EXPECT_EQ(store.group_starts(1).size(), 997u); });
    time("computed", [&] {
        for (long r = 1; r <= rows; ++r) store.get_item(r, "je");
    });
    // Each edit changes the summed column, so a total kept from before cannot answer the next
    // read.
    time("edit and total", [&] {
        for (int i = 0; i < 20; ++i) {
            store.set_item(i + 1, "sl", Value(i));
            store.get_item(1, "sl_sum");
        }
    });
    time("update 10000 changed rows", [&] {
        for (long r = 1; r <= 10000; ++r) store.set_item(r, "sl", Value(r));
        store.update();
        EXPECT_EQ(store.modified_count(), 0);
    });
    time("delete 1000 rows from the front and update", [&] {
        // The rows behind move up, so row 1 is a new row each time. All 1000 were changed and
        // saved in the step before.
        for (int i = 0; i < 1000; ++i) store.delete_row(1);
        store.update();
        EXPECT_EQ(store.deleted_count(), 0);
    });
    db.close();
    remove_files();
}

}  // namespace
}  // namespace rt::dw
