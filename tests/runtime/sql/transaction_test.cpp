#include "runtime/sql/transaction.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "runtime/sql/reasons.h"

namespace rt::sql {
namespace {

namespace fs = std::filesystem;

std::string read_bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void write_bytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

Decimal dec(const char* text) { return *Decimal::parse(text); }

// Opening the file must throw, with a text that says why.
void expect_refused(const fs::path& file, Open mode, const std::string& why, Check check = Check::at_open) {
    Transaction t;
    try {
        t.open(file, mode, check);
        ADD_FAILURE() << file << " was opened";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find(why), std::string::npos) << e.what();
    }
    EXPECT_FALSE(t.is_open());
}

class TransactionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("stockbook-sql-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "books.db";
        db.open(file);
        db.execute_script(
            "create table goods(spmc text collate gbk, spjj text, sl integer, rq text, note text);"
            "create table lines(bh text, je text);");
    }
    void TearDown() override {
        db.close();
        fs::remove_all(dir);
    }
    long long count(Transaction& t, const char* table) {
        return *t.select_one(std::string("select count(*) from ") + table)->front().as_integer();
    }

    fs::path dir, file;
    Transaction db;
};

TEST_F(TransactionTest, BindsEveryValueAsData) {
    const std::string name = "O'Brien 50% _off\"; drop table goods; --";
    db.execute("insert into goods(spmc, spjj, sl, rq, note) values (?, ?, ?, ?, ?)",
               {name, dec("12.50"), 40000, Date(2014, 3, 5), DateTime(Date(2014, 3, 5), Time(9, 0, 0))});
    db.execute("insert into goods(spmc, spjj, sl, rq, note) values (?, ?, ?, ?, ?)",
               {"螺丝", Num(), Value(), Value(), ""});

    auto row =
        db.select_one("select spmc, spjj, typeof(spjj), sl, typeof(sl), rq, note from goods where spmc = ?", {name});
    ASSERT_TRUE(row);
    EXPECT_EQ((*row)[0], Value(name));
    EXPECT_EQ((*row)[1], Value("12.5"));  // a decimal is stored as its plain text
    EXPECT_EQ((*row)[2], Value("text"));
    EXPECT_EQ((*row)[3], Value(40000LL));
    EXPECT_EQ((*row)[4], Value("integer"));
    EXPECT_EQ((*row)[5], Value("2014-03-05"));
    EXPECT_EQ((*row)[6], Value("2014-03-05 09:00:00"));
    // '%' and '_' in a bound pattern stay wildcards, and the quote stays a quote.
    EXPECT_EQ(db.query("select spmc from goods where spmc like ?", {"%Brien 50%"}).rows.size(), 1u);
    EXPECT_EQ(count(db, "goods"), 2);

    auto empty = db.select_one("select spjj, rq, note from goods where spmc = ?", {"螺丝"});
    EXPECT_TRUE((*empty)[0].is_null());
    EXPECT_TRUE((*empty)[1].is_null());
    EXPECT_EQ((*empty)[2], Value(""));  // empty text is not null
}

TEST_F(TransactionTest, ReadsEachStorageClassAsItsKind) {
    auto row = db.select_one("select 7, 2.5, 1e20, 'text', null, x'41'");
    ASSERT_TRUE(row);
    EXPECT_TRUE((*row)[0].is_integer());
    EXPECT_EQ((*row)[1], Value(dec("2.5")));
    EXPECT_EQ((*row)[2], Value(dec("100000000000000000000")));
    EXPECT_EQ((*row)[3], Value("text"));
    EXPECT_TRUE((*row)[4].is_null());
    EXPECT_EQ((*row)[5], Value("A"));
    auto result = db.query("select 1 as a, 2 as b");
    EXPECT_EQ(result.columns, (std::vector<std::string>{"a", "b"}));
    // A walk that reads its values on demand reads each of them as the whole row has it.
    db.walk("select 7, 2.5, 1e20, 'text', null, x'41'", {}, [&](const RowReader& on_demand) {
        EXPECT_EQ(on_demand.size(), 6);
        for (int column = 5; column >= 0; --column)
            EXPECT_EQ(on_demand[column], (*row)[static_cast<std::size_t>(column)]) << column;
        return true;
    });
}

// Kept statements are dropped when too many texts have been seen; those in use are kept.
TEST_F(TransactionTest, ManyStatementTextsKeepWorking) {
    db.execute("insert into lines values ('A', '1')");
    for (int i = 0; i < 2500; ++i) {
        auto row = db.select_one("select je, " + std::to_string(i) + " from lines where bh = ?", {"A"});
        ASSERT_TRUE(row);
        ASSERT_EQ((*row)[1], Value(static_cast<long long>(i)));
    }
    EXPECT_EQ(db.select_one("select je, 0 from lines where bh = ?", {"A"})->front(), Value("1"));
}

TEST_F(TransactionTest, NoRowOrSeveralRowsIsNotFound) {
    db.execute("insert into lines values ('A', '1'), ('A', '2'), ('B', '3')");
    EXPECT_FALSE(db.select_one("select je from lines where bh = ?", {"C"}));
    EXPECT_EQ(db.sql_code(), 100);
    EXPECT_FALSE(db.select_one("select je from lines where bh = ?", {"A"}));
    EXPECT_EQ(db.sql_code(), 100);
    auto one = db.select_one("select je from lines where bh = ?", {"B"});
    ASSERT_TRUE(one);
    EXPECT_EQ(db.sql_code(), 0);
    EXPECT_EQ(one->front(), Value("3"));
    EXPECT_EQ(db.query("select * from lines where bh = 'Z'").rows.size(), 0u);
    EXPECT_EQ(db.sql_code(), 100);
}

// Both walks: with each row read whole, and with its values read on demand.
TEST_F(TransactionTest, AWalkTakesTheRowsInOrderUntilItIsDone) {
    db.execute("insert into lines values ('A', '1'), ('B', '2'), ('C', '3'), ('D', '4')");
    for (const bool on_demand : {false, true}) {
        SCOPED_TRACE(on_demand ? "values on demand" : "whole rows");
        std::vector<std::string> seen;
        auto walk = [&](const std::string& statement, const std::function<bool(const std::string&)>& more) {
            if (on_demand)
                return db.walk(statement, {"1"}, [&](const RowReader& row) { return more(row[0].display()); });
            return db.each(statement, {"1"}, [&](const Row& row) { return more(row.front().display()); });
        };
        auto until = [&](const std::string& last) {
            seen.clear();
            return walk("select bh from lines where je > ?1 order by bh", [&](const std::string& bh) {
                seen.push_back(bh);
                return bh != last;
            });
        };
        EXPECT_EQ(until("C"), 2);
        EXPECT_EQ(seen, (std::vector<std::string>{"B", "C"}));
        EXPECT_EQ(db.sql_code(), 0);
        EXPECT_EQ(until("none"), 3);
        EXPECT_EQ(seen, (std::vector<std::string>{"B", "C", "D"}));
        EXPECT_EQ(walk("select bh from lines where bh = 'Z' and je > ?1", [](const std::string&) { return true; }), 0);
        EXPECT_EQ(db.sql_code(), 100);
    }
}

TEST_F(TransactionTest, AFailingStatementThrowsWithTheDatabasesText) {
    db.execute_script(
        "create trigger no_negative before insert on lines when new.je like '-%' "
        "begin select raise(abort, '金额不能为负'); end;");
    try {
        db.execute("insert into lines values (?, ?)", {"A", "-1"});
        FAIL() << "no exception";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "金额不能为负");
    }
    EXPECT_EQ(db.sql_code(), -1);
    EXPECT_EQ(db.sql_err_text(), "金额不能为负");
    EXPECT_THROW(db.query("select * from no_such_table"), Error);
    EXPECT_EQ(db.sql_err_text(), "帐套文件无法读取：no such table: no_such_table");
    EXPECT_THROW(db.select_one("select nonsense from"), Error);
    // A failed read never passes for "not found".
    EXPECT_EQ(db.sql_code(), -1);
    EXPECT_THROW(db.execute("insert into lines values (?, ?)", {"A"}), Error);  // a value short
    EXPECT_THROW(db.execute("delete from lines; delete from goods"), Error);    // one statement at a time
    EXPECT_EQ(count(db, "lines"), 0);
    // The connection carries on after a failure.
    EXPECT_EQ(db.execute("insert into lines values (?, ?)", {"A", "1"}), 1);
    EXPECT_EQ(db.sql_code(), 0);
    EXPECT_EQ(db.sql_err_text(), "");
}

// The real failures behind the main reasons, told as the operator reads them: another copy holding
// the write lock past the wait, a connection that may only read, the armed fault, which fails as the
// disk would, and a statement that the database itself refuses.
TEST_F(TransactionTest, AFailedSaveIsToldInWordsAndSQLErrTextTellsTheSame) {
    db.execute_script("create unique index lines_by_bh on lines(bh)");
    auto save_fails = [](Transaction& books, const char* bh) -> std::string {
        try {
            UnitOfWork work{books};
            books.execute("insert into lines values (?1, '1')", {Value(bh)});
            work.commit();
        } catch (const Error& failure) {
            EXPECT_EQ(books.sql_err_text(), failure.what());
            return failure.what();
        }
        return "stored";
    };
    Transaction other;
    other.open(file, Open::existing_only);
    other.execute("begin immediate");
    EXPECT_EQ(save_fails(db, "A"), "帐套文件正被其他程序（或本程序的另一个副本）写入，请稍后再试。");
    other.execute("rollback");
    EXPECT_EQ(save_fails(db, "A"), "stored");

    Transaction reader;
    reader.open(file, Open::read_only);
    EXPECT_EQ(save_fails(reader, "B"), "帐套文件是只读的，无法写入。请检查文件和所在文件夹的权限。");

    db.arm(Transaction::Fault{.statement = 2});
    EXPECT_EQ(save_fails(db, "B"), reason_for(10, "", true));  // the database's code for an I/O error
    EXPECT_EQ(save_fails(db, "A"), "帐套文件无法写入：UNIQUE constraint failed: lines.bh");
}

TEST_F(TransactionTest, AUnitOfWorkRolledBackLeavesNothing) {
    bool committed = false, rolled_back = false;
    try {
        UnitOfWork work{db};
        EXPECT_TRUE(db.in_unit_of_work());
        db.on_commit([&] { committed = true; });
        db.on_rollback([&] { rolled_back = true; });
        db.execute("insert into lines values ('A', '1')");
        db.execute("insert into lines values ('A', '2')");
        throw std::runtime_error("the save stops half way");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(db.in_unit_of_work());
    EXPECT_EQ(count(db, "lines"), 0);
    EXPECT_FALSE(committed);
    EXPECT_TRUE(rolled_back);

    {
        UnitOfWork work{db};
        db.on_commit([&] { committed = db.in_unit_of_work() == false; });
        db.execute("insert into lines values ('A', '1')");
        work.commit();
    }
    EXPECT_TRUE(committed);
    EXPECT_EQ(count(db, "lines"), 1);

    // An action that fails does not keep the others from running, and the data stays stored.
    int ran = 0;
    {
        UnitOfWork work{db};
        db.execute("insert into lines values ('B', '1')");
        db.on_commit([] { throw std::runtime_error("a grid could not clear its marks"); });
        db.on_commit([&] { ++ran; });
        EXPECT_THROW(work.commit(), std::runtime_error);
    }
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(count(db, "lines"), 2);
}

TEST_F(TransactionTest, NestedUnitsJoinTheOutermost) {
    int commits = 0;
    {
        UnitOfWork outer{db};
        {
            UnitOfWork inner{db};
            db.on_commit([&] { ++commits; });
            db.execute("insert into lines values ('A', '1')");
            inner.commit();
            EXPECT_EQ(commits, 0);  // only the outermost commit stores
        }
        EXPECT_TRUE(db.in_unit_of_work());
    }  // the outer one rolls back, and the inner one's line with it
    EXPECT_EQ(count(db, "lines"), 0);
    EXPECT_EQ(commits, 0);

    {
        UnitOfWork outer{db};
        db.execute("insert into lines values ('A', '1')");
        try {
            UnitOfWork inner{db};
            db.execute("insert into lines values ('A', '2')");
            throw std::runtime_error("inner step fails");
        } catch (const std::runtime_error&) {
        }
        // The caller swallowed the failure, but half a document is never stored.
        EXPECT_THROW(outer.commit(), Error);
    }
    EXPECT_EQ(count(db, "lines"), 0);

    {
        UnitOfWork outer{db};
        db.execute("insert into lines values ('A', '1')");
        {
            UnitOfWork inner{db};
            db.execute("insert into lines values ('A', '2')");
            inner.commit();
        }
        db.on_commit([&] { ++commits; });
        outer.commit();
    }
    EXPECT_EQ(count(db, "lines"), 2);
    EXPECT_EQ(commits, 1);
}

TEST_F(TransactionTest, ASecondConnectionIsNotLockedOutBetweenUnits) {
    Transaction other;
    other.open(file, Open::existing_only);
    db.execute("insert into lines values ('A', '1')");
    db.query("select * from lines");  // reads leave nothing open
    db.select_one("select je from lines");

    auto start = std::chrono::steady_clock::now();
    {
        UnitOfWork work{other};
        other.execute("insert into lines values ('B', '2')");
        // While it is open, the first connection still reads what was committed.
        EXPECT_EQ(count(db, "lines"), 1);
        work.commit();
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_EQ(count(db, "lines"), 2);
    EXPECT_EQ(*db.select_one("pragma journal_mode")->front().as_text(), "wal");
    EXPECT_EQ(*db.select_one("pragma synchronous")->front().as_integer(), 2);  // FULL
}

// A read left open would pin the log for good: another copy could never reset it, and this one's
// next unit of work would meet that copy's later commits as "database is locked". A checkpoint
// that resets the log finds out, as it must wait for every reader.
TEST_F(TransactionTest, NoReadIsLeftOpenOnAnyRoad) {
    db.execute("insert into lines values ('A', '1'), ('A', '{'), ('B', '3')");
    Transaction other;
    other.open(file, Open::existing_only);
    auto expect_free = [&](const char* road) {
        // The other copy's commit goes to the log, which the checkpoint may copy only past every reader.
        other.execute("insert into goods (note) values ('the other copy')");
        EXPECT_EQ(other.select_one("pragma wal_checkpoint(truncate)")->front().as_integer(), 0) << road;
    };
    db.query("select * from lines");
    expect_free("a query");
    EXPECT_FALSE(db.select_one("select je from lines where bh = 'A'"));
    expect_free("a single-row read that stopped at a second row");
    EXPECT_THROW(db.query("select json(je) from lines"), Error);
    expect_free("a query failing at its second row");
    EXPECT_THROW(db.select_one("select json(je) from lines where bh = 'A' order by je"), Error);
    expect_free("a single-row read failing");
    EXPECT_THROW(db.execute("insert into goods (note) select json(je) from lines"), Error);
    expect_free("a write failing half-way");
    db.each("select * from lines", {}, [](const auto&) { return false; });
    expect_free("a walk ended at its first row");
    EXPECT_THROW(db.each("select json(je) from lines", {}, [](const auto&) { return true; }), Error);
    expect_free("a walk failing at its second row");
    db.walk("select * from lines", {}, [](const RowReader&) { return false; });
    expect_free("a walk on demand ended at its first row");
    EXPECT_THROW(db.walk("select json(je) from lines", {}, [](const RowReader&) { return true; }), Error);
    expect_free("a walk on demand failing at its second row");
    try {
        UnitOfWork work{db};
        db.execute("insert into lines values ('C', '4')");
        db.query("select * from lines");
        throw std::runtime_error("the save gives up");
    } catch (const std::runtime_error&) {
    }
    expect_free("a unit of work given up");
    EXPECT_EQ(count(db, "lines"), 3);
}

// A second copy of the program that saves while this one is saving waits its turn instead of
// failing at once.
TEST_F(TransactionTest, AWriterWaitsForTheOtherToCommit) {
    Transaction other;
    other.open(file, Open::existing_only);
    std::atomic<bool> holding = false;
    std::thread first([&] {
        UnitOfWork work{db};
        db.execute("insert into lines values ('A', '1')");
        holding = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        work.commit();
    });
    while (!holding) std::this_thread::yield();
    {
        UnitOfWork work{other};  // blocks until the first commits
        EXPECT_EQ(count(other, "lines"), 1);
        other.execute("insert into lines values ('B', '2')");
        work.commit();
    }
    first.join();
    EXPECT_EQ(count(db, "lines"), 2);
}

TEST_F(TransactionTest, DecimalFunctionsAddExactlyOverManyRows) {
    {
        UnitOfWork work{db};
        for (int i = 0; i < 40000; ++i) db.execute("insert into lines values (?, ?)", {"A", dec("0.01")});
        db.execute("insert into lines values ('A', null)");
        db.execute("insert into lines values ('B', '-0.3')");
        work.commit();
    }
    auto sum = [&](const char* bh) { return db.select_one("select decimal_sum(je) from lines where bh = ?", {bh}); };
    EXPECT_EQ(sum("A")->front(), Value("400"));  // 40000 x 0.01, nulls skipped
    EXPECT_EQ(sum("Z")->front(), Value("0"));    // no rows
    EXPECT_EQ(count(db, "lines"), 40002);
    auto grouped = db.query("select bh, decimal_sum(je), count(*) from lines group by bh order by bh");
    ASSERT_EQ(grouped.rows.size(), 2u);
    EXPECT_EQ(grouped.rows[0][2], Value(40001LL));
    EXPECT_EQ(grouped.rows[1][1], Value("-0.3"));

    auto row = db.select_one(
        "select decimal_add('0.1', '0.2'), decimal_sub(decimal_add('0.1', '0.2'), '0.3'), decimal_mul('1.335', 3), "
        "decimal_add(null, '1'), decimal_mul('2', null), decimal_cmp('1.50', '1.5'), decimal_cmp('-2', '1'), "
        "decimal_cmp('10', '9'), decimal_cmp(null, '1'), decimal_add(2.5, 1)");
    ASSERT_TRUE(row);
    const Row expected{"0.3", "0", "4.005", Value(), Value(), 0, -1, 1, Value(), "3.5"};
    EXPECT_EQ(*row, expected);
    EXPECT_THROW(db.select_one("select decimal_add('abc', '1')"), Error);
    EXPECT_THROW(db.select_one("select decimal_sum(x) from (select '1元' as x)"), Error);

    // As a window: a running balance.
    auto running =
        db.query("select decimal_sum(je) over (order by rowid) from (select '1.1' as je union all select '-0.1')");
    EXPECT_EQ(running.rows[1][0], Value("1"));
}

TEST_F(TransactionTest, GbkCollationSortsChineseByPinyin) {
    for (const char* name : {"张三", "阿明", "李四", "Zed"}) {
        db.execute("insert into goods(spmc) values (?)", {name});
    }
    auto result = db.query("select spmc from goods order by spmc");
    std::vector<std::string> names;
    for (const auto& row : result.rows) names.push_back(row[0].display());
    EXPECT_EQ(names, (std::vector<std::string>{"Zed", "阿明", "李四", "张三"}));
}

// Opening checks the whole file, indexes in the GBK order and views on the decimal functions
// included, so those must be known before the check.
TEST_F(TransactionTest, BooksWithGbkIndexesAndDecimalViewsOpenAgain) {
    db.execute_script(
        "create index goods_by_name on goods(spmc);"
        "create index goods_by_price on goods(decimal_add(spjj, '0'));"
        "create view total(je) as select decimal_sum(spjj) from goods;");
    {
        UnitOfWork work{db};
        for (int i = 0; i < 3000; ++i) {
            db.execute("insert into goods(spmc, spjj) values (?, ?)", {"螺丝" + std::to_string(i % 97), dec("0.5")});
        }
        work.commit();
    }
    db.close();
    db.open(file, Open::existing_only);
    EXPECT_EQ(db.select_one("select je from total")->front(), Value("1500"));
    auto first = db.select_one("select spmc from goods order by spmc limit 1");
    EXPECT_EQ(first->front(), Value("螺丝0"));
}

TEST_F(TransactionTest, UserVersionIsKept) {
    EXPECT_EQ(db.user_version(), 0);
    db.set_user_version(3);
    Transaction other;
    other.open(file, Open::read_only);
    EXPECT_EQ(other.user_version(), 3);
    EXPECT_THROW(other.execute("insert into lines values ('A', '1')"), Error);
}

TEST_F(TransactionTest, RefusesFilesThatAreNotGoodBooksAndLeavesThemAlone) {
    Transaction t;
    fs::path missing = dir / "missing.db";
    expect_refused(missing, Open::existing_only, "不存在");
    expect_refused(missing, Open::read_only, "不存在");
    EXPECT_FALSE(fs::exists(missing));

    fs::path text = dir / "notes.txt";
    const std::string notes(5000, 'x');
    write_bytes(text, notes);
    expect_refused(text, Open::existing_only, "不是数据库文件");
    expect_refused(text, Open::existing_only, "不是数据库文件", Check::in_background);
    EXPECT_EQ(read_bytes(text), notes);
    EXPECT_FALSE(fs::exists(dir / "notes.txt-wal"));
    EXPECT_THROW(t.open(text), Error);  // nor made into books when creation is allowed
    EXPECT_EQ(read_bytes(text), notes);
    EXPECT_THROW(t.open(dir), Error);

    // Books of many pages with some pages overwritten.
    {
        UnitOfWork work{db};
        for (int i = 0; i < 2000; ++i) db.execute("insert into lines values (?, ?)", {std::string(100, 'a'), "1"});
        work.commit();
    }
    db.close();
    std::string bytes = read_bytes(file);
    ASSERT_GT(bytes.size(), 20000u);
    for (std::size_t i = 8192; i < 16384; ++i) bytes[i] = static_cast<char>(i * 7);
    write_bytes(file, bytes);
    fs::remove(dir / "books.db-wal");
    fs::remove(dir / "books.db-shm");
    expect_refused(file, Open::existing_only, "已损坏");
    EXPECT_EQ(read_bytes(file), bytes);

    // Read in the background, the same file opens for reading, and its first write is refused.
    Transaction later;
    later.open(file, Open::existing_only, Check::in_background);
    EXPECT_EQ(later.query("select name from sqlite_schema").rows.size(), 2u);
    try {
        UnitOfWork work{later};
        ADD_FAILURE() << "wrote to damaged books";
    } catch (const Error& e) {
        EXPECT_EQ(e.code(), 11);
        EXPECT_NE(std::string(e.what()).find("已损坏"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(later.is_open());
    later.close();
    EXPECT_EQ(read_bytes(file), bytes);
}

// The whole reading runs beside the caller, and no write goes ahead of it: each kind of first
// write waits for the verdict of a check held back until well after it began.
TEST_F(TransactionTest, EveryFirstWriteWaitsForTheWholeReading) {
    db.close();
    const std::vector<std::function<void(Transaction&)>> writes = {
        [](Transaction& t) { UnitOfWork work{t}; },
        [](Transaction& t) { t.execute("insert into lines values ('A', '1')"); },
        [](Transaction& t) { t.execute_script("insert into lines values ('B', '2')"); },
    };
    for (std::size_t k = 0; k < writes.size(); ++k) {
        std::promise<void> go;
        std::shared_future<void> held = go.get_future().share();
        Transaction::set_check_hook([held] { held.wait(); });
        Transaction t;
        t.open(file, Open::existing_only, Check::in_background);
        Transaction::set_check_hook(nullptr);
        EXPECT_TRUE(t.checking());
        EXPECT_EQ(count(t, "lines"), k == 2 ? 1 : 0);  // reading goes on meanwhile
        std::atomic<bool> released = false;
        std::thread releaser([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            released = true;
            go.set_value();
        });
        writes[k](t);
        EXPECT_TRUE(released) << "write " << k << " went ahead of the reading";
        EXPECT_FALSE(t.checking());
        releaser.join();
    }
}

TEST_F(TransactionTest, ReadingAnotherProgramsDatabaseChangesNothing) {
    fs::path foreign = dir / "foreign.db";
    {
        Transaction t;
        t.open(foreign);
        t.execute_script("create table other(x); insert into other values (1);");
        t.execute_script("pragma journal_mode=delete");
    }
    std::string before = read_bytes(foreign);
    {
        Transaction t;
        t.open(foreign, Open::existing_only);
        EXPECT_EQ(t.user_version(), 0);
        EXPECT_EQ(t.query("select * from other").rows.size(), 1u);
    }
    EXPECT_EQ(read_bytes(foreign), before);
}

TEST_F(TransactionTest, AReadOnlyFileIsRefusedForWriting) {
    if (::geteuid() == 0) GTEST_SKIP() << "the administrator may write any file";
    db.close();
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    expect_refused(file, Open::existing_only, "只读");
    fs::permissions(file, fs::perms::owner_all);
}

// The failure roads are tried by making each statement fail in turn: BEGIN, the statements of a
// unit (an inner unit's too), COMMIT and writes outside a unit are counted; reads outside are not.
TEST_F(TransactionTest, AnArmedFaultFailsTheNthStatementOfTheUnitsOnce) {
    auto save = [&] {
        UnitOfWork work{db};
        db.execute("insert into lines values ('A', '1')");
        {
            UnitOfWork inner{db};
            db.select_one("select count(*) from lines");
            inner.commit();
        }
        work.commit();
    };
    for (int n = 1; n <= 4; ++n) {
        int struck = 0;
        db.arm(Transaction::Fault{.statement = n, .struck = [&] { ++struck; }});
        count(db, "lines");  // outside a unit: not counted
        EXPECT_THROW(save(), Error) << "statement " << n;
        EXPECT_EQ(struck, 1);
        EXPECT_EQ(db.statements_counted(), n);
        EXPECT_FALSE(db.in_unit_of_work());
        EXPECT_EQ(count(db, "lines"), 0) << "statement " << n;
        save();  // it fails once only
        EXPECT_EQ(count(db, "lines"), 1);
        db.execute("delete from lines");
    }
    db.arm(Transaction::Fault{.statement = 5});
    save();
    EXPECT_EQ(db.statements_counted(), 4);

    // A write outside any unit is counted too, so that one stored on its own is found out.
    db.arm(Transaction::Fault{.statement = 1});
    EXPECT_THROW(db.execute("insert into lines values ('B', '1')"), Error);
    EXPECT_EQ(count(db, "lines"), 1);
    db.arm(std::nullopt);
}

}  // namespace
}  // namespace rt::sql
