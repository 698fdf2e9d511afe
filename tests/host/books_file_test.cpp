#include "host/books/books_file.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "host/books/schema.h"
#include "runtime/sql/full_disk.h"
#include "tests/support/books.h"

namespace {

namespace fs = std::filesystem;
using books::Refusal;

class BooksFile : public ::testing::Test {
  protected:
    // Real books with a few rows, closed.
    fs::path make_books() {
        const fs::path file = folder / "books.db";
        rt::sql::Transaction sql;
        EXPECT_TRUE(books::open_books(sql, file).ok());
        for (int k = 0; k < 200; ++k)
            sql.execute("insert into commod (spmc, spjj) values (?1, '1.5')", {rt::Value("螺丝" + std::to_string(k))});
        sql.close();
        return file;
    }
    // Tries to open and expects a refusal that leaves the file as it was: at opening, or, when
    // the file is read whole in the background, at opening or once the reading is done.
    void expect_refused(const fs::path& file, Refusal refusal, const std::string& words) {
        const std::string before = testing_support::bytes_of(file);
        for (const auto check : {rt::sql::Check::at_open, rt::sql::Check::in_background}) {
            rt::sql::Transaction sql;
            auto opened = books::open_books(sql, file, check);
            if (opened.ok()) opened = books::await_sound(sql);
            EXPECT_EQ(opened.refusal, refusal) << opened.message;
            EXPECT_NE(opened.message.find(words), std::string::npos) << opened.message;
            EXPECT_FALSE(sql.is_open());
            EXPECT_EQ(testing_support::bytes_of(file), before);
        }
    }

    testing_support::Folder folder;
};

TEST_F(BooksFile, AMissingFileBecomesNewBooks) {
    const fs::path file = folder / "new" / "books.db";
    rt::sql::Transaction sql;
    const auto opened = books::open_books(sql, file);
    ASSERT_TRUE(opened.ok()) << opened.message;
    EXPECT_TRUE(opened.created);
    EXPECT_EQ(sql.user_version(), books::schema_version);
    EXPECT_FALSE(fs::exists(fs::path(file) += "." + std::to_string(::getpid()) + ".new"));
    // Only the operator's own account may read the books.
    EXPECT_EQ(fs::status(file).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
    sql.close();

    const auto again = books::open_books(sql, file);
    ASSERT_TRUE(again.ok()) << again.message;
    EXPECT_FALSE(again.created);
    EXPECT_EQ(sql.select_one("select count(*) from emp")->front().display(), "1");
}

// New books made on a disk that fills at any of its writes: none is left at the path, half made
// or empty, and once there is room the same path gives whole books.
TEST_F(BooksFile, ADiskFullWhileMakingBooksLeavesNoneBehind) {
    rt::sql::full_disk::install();
    const fs::path file = folder / "books.db";
    int write = 1;
    for (;; ++write) {
        bool struck = false;
        rt::sql::full_disk::arm(rt::sql::full_disk::Budget{.write = write, .struck = [&] { struck = true; }});
        rt::sql::Transaction sql;
        const auto opened = books::open_books(sql, file);
        rt::sql::full_disk::arm(std::nullopt);
        if (!struck) {
            ASSERT_TRUE(opened.ok()) << opened.message;
            break;
        }
        EXPECT_EQ(opened.refusal, Refusal::cannot_create) << "write " << write << ": " << opened.message;
        EXPECT_FALSE(fs::exists(file)) << "write " << write;
        sql.close();
    }
    EXPECT_GT(write, 3);
    rt::sql::Transaction sql;
    ASSERT_TRUE(books::open_books(sql, file).ok());
    EXPECT_EQ(sql.select_one("select empname from emp")->front().display(), "系统管理员");
    EXPECT_EQ(sql.select_one("pragma integrity_check")->front().display(), "ok");
}

TEST_F(BooksFile, NewBooksClearWhatAStoppedCopyLeftHalfMadeAndKeepWhatARunningOneIsMaking) {
    const pid_t ended = fork();
    if (ended == 0) _exit(0);
    waitpid(ended, nullptr, 0);
    const fs::path file = folder / "books.db";
    const auto beside = [&](pid_t maker, const std::string& suffix) {
        return fs::path(file) += "." + std::to_string(maker) + ".new" + suffix;
    };
    for (const auto& name :
         {beside(ended, ""), beside(ended, "-wal"), beside(getppid(), ""), folder / "books.db.9.txt"})
        std::ofstream(name) << "x";
    rt::sql::Transaction sql;
    ASSERT_TRUE(books::open_books(sql, file).ok());
    EXPECT_FALSE(fs::exists(beside(ended, "")));
    EXPECT_FALSE(fs::exists(beside(ended, "-wal")));
    EXPECT_TRUE(fs::exists(beside(getppid(), "")));
    EXPECT_TRUE(fs::exists(folder / "books.db.9.txt"));
}

TEST_F(BooksFile, RefusesAFileOfAnotherProgram) {
    const fs::path text = folder / "notes.db";
    std::ofstream(text) << "这不是帐套\n";
    expect_refused(text, Refusal::foreign, "不是本程序的帐套文件");

    const fs::path other = folder / "other.db";
    {
        rt::sql::Transaction sql;
        sql.open(other, rt::sql::Open::create_if_missing);
        sql.execute("create table t (x)");
        sql.close();
    }
    expect_refused(other, Refusal::foreign, "不是本程序的帐套文件");

    const fs::path empty = folder / "empty.db";
    std::ofstream{empty};
    expect_refused(empty, Refusal::foreign, "不是本程序的帐套文件");
}

TEST_F(BooksFile, RefusesDamagedBooks) {
    const fs::path file = make_books();
    {
        // Scribble over the pages after the first, as a failing disk would.
        std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
        out.seekp(4096 + 100);
        for (int k = 0; k < 8192; ++k) out.put(static_cast<char>(k * 37));
    }
    expect_refused(file, Refusal::damaged, "已损坏");
}

TEST_F(BooksFile, RefusesTruncatedBooks) {
    const fs::path file = make_books();
    fs::resize_file(file, fs::file_size(file) / 2);
    expect_refused(file, Refusal::damaged, "已损坏");
}

TEST_F(BooksFile, RefusesBooksOfANewerVersion) {
    const fs::path file = make_books();
    {
        rt::sql::Transaction sql;
        sql.open(file, rt::sql::Open::existing_only);
        sql.set_user_version(books::schema_version + 1);
        sql.close();
    }
    expect_refused(file, Refusal::newer, "较新版本");
}

// Books of the fifth version and before: a catalogue that gives a new entry no purchase price, and
// entries kept without one; beside it what hangs on the table in such books, or might.
void unpriced_catalogue(rt::sql::Transaction& sql) {
    sql.execute_script(
        "drop table commod;"
        "create table commod (id INTEGER PRIMARY KEY, spmc TEXT, spbh TEXT, sptm TEXT, splb TEXT, spdw TEXT,"
        " ggxh TEXT, spys TEXT, spjj TEXT, hsjj TEXT, spsj1 TEXT, spsj2 TEXT, spsj3 TEXT, kcslmin TEXT, demo TEXT,"
        " idbh INTEGER, je_sl TEXT, je_cha TEXT, je_je TEXT, cbjflag TEXT);"
        "create index commod_by_name on commod (spmc);"
        "create index commod_by_unit on commod (spdw, spmc);"
        "insert into commod (id, spmc, spbh, spjj, spsj1) values (4, '螺丝', 'L01', null, '3'),"
        " (9, '螺母', null, '2.50', null), (12, '垫片', 'D01', null, null);"
        "create table goods_added (spmc TEXT);"
        "create trigger commod_added after insert on commod begin insert into goods_added values (new.spmc); end;"
        "create view priced_goods (spmc, spjj) as select spmc, spjj from commod;");
}

// What the query finds, a line a row, its values each followed by "|".
std::string rows_of(rt::sql::Transaction& sql, const std::string& query) {
    std::string text;
    for (const auto& row : sql.query(query).rows) {
        for (const auto& value : row) text += (value.is_null() ? "null" : value.display()) + "|";
        text += "\n";
    }
    return text;
}

std::string catalogue_of(rt::sql::Transaction& sql) {
    return rows_of(sql, "select id, spmc, spbh, spjj, spsj1 from commod order by id");
}

// Books as the first version left them: a table of moves, each with its warehouse's name, summed
// by their view, no stock totals, the index of incoming batches that also held the goods'
// attributes, the index of sales by number without their customer, the index of sales lines by
// goods with their warehouse, and the catalogue without a price for a new entry.
fs::path earlier_books(const fs::path& file) {
    rt::sql::Transaction sql;
    sql.open(file, rt::sql::Open::existing_only);
    sql.execute_script(
        "drop view stock_moves; drop table stock_move_rows; drop table move_warehouses;"
        "drop view stock_on_hand; drop table stock_totals;"
        "create table stock_moves (id INTEGER PRIMARY KEY, bh TEXT, idbh INTEGER, types TEXT, rq TEXT, khmc TEXT,"
        " spmc TEXT, spbh TEXT, sptm TEXT, splb TEXT, ggdw TEXT, ggxh TEXT, spys TEXT, mdmc TEXT, sl TEXT, spjj TEXT,"
        " empname TEXT);"
        "drop index sales_head_by_number_with_customer; create index sales_head_by_number on sales_head (bh, rq);"
        "drop index sales_lines_by_goods_prices;"
        "create index sales_lines_by_goods on sales_lines (spmc, bh, idbh, spsj, xscb, mdmc);"
        "create index stock_moves_batches on stock_moves (spmc, rq, id, mdmc, types, sl, spjj, splb, spbh, spys, ggxh)"
        " where types in ('进货', '期初库存', '成品入库', '库存损益', '库存调价', '库存调拨');"
        "create view stock_on_hand (spmc, mdmc, sl) as"
        " select spmc, mdmc, decimal_sum(sl) from stock_moves group by spmc, mdmc;"
        "insert into stock_moves (id, spmc, mdmc, sl, rq) values (3, '钉', '仓库', '3', '2014-03-01 09:00:00'),"
        " (5, '钉', '仓库', '-1.5', '2014-03-02 09:00:00'), (8, '钉', null, '2', null), (9, '线', '门市', null, null),"
        " (10, '线', '', '1', null);");
    unpriced_catalogue(sql);
    sql.set_user_version(1);
    sql.close();
    return file;
}

// The moves as the view shows them, in order.
std::string moves(rt::sql::Transaction& sql) {
    return rows_of(sql, "select id, spmc, mdmc, sl from stock_moves order by id");
}

std::string totals(rt::sql::Transaction& sql) {
    return rows_of(sql, "select spmc, mdmc, sl, moves, last_move from stock_totals order by spmc, mdmc");
}

TEST_F(BooksFile, BooksOfAnEarlierVersionTakeTheirStockTotalsBeforeTheFirstWrite) {
    const fs::path file = earlier_books(make_books());
    rt::sql::Transaction sql;
    ASSERT_TRUE(books::open_books(sql, file, rt::sql::Check::in_background).ok());
    const auto ready = books::await_sound(sql);
    ASSERT_TRUE(ready.ok()) << ready.message;
    EXPECT_EQ(sql.user_version(), books::schema_version);
    EXPECT_EQ(totals(sql), "线||1|1|null|\n线|门市|0|1|null|\n钉|null|2|1|null|\n钉|仓库|1.5|2|2014-03-02 09:00:00|\n");
    // The moves keep their row ids and warehouses, the warehouse of no name and a null one apart.
    EXPECT_EQ(moves(sql), "3|钉|仓库|3|\n5|钉|仓库|-1.5|\n8|钉|null|2|\n9|线|门市|null|\n10|线||1|\n");
    EXPECT_EQ(sql.select_one("select group_concat(mdmc, ',') from (select coalesce(mdmc, 'null') mdmc from"
                             " move_warehouses order by mdmc)")
                  ->front()
                  .display(),
              ",null,仓库,门市");
    for (const char* made : {"stock_move_rows_incoming", "sales_head_by_number_with_customer",
                             "sales_lines_by_goods_prices", "stock_moves_insert", "stock_moves_added"})
        EXPECT_TRUE(sql.select_one("select 1 from sqlite_master where name = ?1", {rt::Value(made)})) << made;
    for (const char* gone : {"stock_moves_batches", "sales_head_by_number", "sales_lines_by_goods"})
        EXPECT_FALSE(sql.select_one("select 1 from sqlite_master where name = ?1", {rt::Value(gone)})) << gone;
    EXPECT_EQ(sql.select_one("select type from sqlite_master where name = 'stock_moves'")->front().display(), "view");
    // From now on the totals follow the moves.
    sql.execute("insert into stock_moves (spmc, mdmc, sl, rq) values ('线', '门市', '4', '2014-04-01 09:00:00')");
    sql.execute("delete from stock_moves where spmc = '钉' and mdmc is null");
    EXPECT_EQ(totals(sql), "线||1|1|null|\n线|门市|4|2|2014-04-01 09:00:00|\n钉|仓库|1.5|2|2014-03-02 09:00:00|\n");
    EXPECT_EQ(sql.select_one("select sl from stock_on_hand where spmc = '线' and mdmc = '门市'")->front().display(),
              "4");
}

// Books of the fourth version keep their moves by warehouse key but no remark with them; their stock
// totals count no batch without a price.
TEST_F(BooksFile, BooksOfTheFourthVersionTakeARemarkOnTheirMoves) {
    const fs::path file = make_books();
    {
        rt::sql::Transaction sql;
        sql.open(file, rt::sql::Open::existing_only);
        sql.execute_script(
            "insert into stock_moves (id, bh, types, spmc, mdmc, sl, spjj, khmc, empname) values"
            " (4, 'A1', '库存调价', '钉', '仓库', '3', null, '甲', '小王'), (7, 'P1', '进货', '钉', '仓库', '2', '1.5',"
            " null, null);"
            "drop view stock_moves; drop trigger stock_moves_added; drop trigger stock_moves_removed;"
            "drop trigger stock_moves_changed; alter table stock_totals drop column unpriced;"
            "alter table stock_move_rows drop column demo;");
        sql.set_user_version(4);
        sql.close();
    }
    rt::sql::Transaction sql;
    ASSERT_TRUE(books::open_books(sql, file).ok());
    const auto ready = books::await_sound(sql);
    ASSERT_TRUE(ready.ok()) << ready.message;
    EXPECT_EQ(sql.user_version(), books::schema_version);
    EXPECT_EQ(rows_of(sql, "select id, bh, mdmc, sl, spjj, khmc, empname, demo from stock_moves"),
              "4|A1|仓库|3|null|甲|小王|null|\n7|P1|仓库|2|1.5|null|null|null|\n");
    EXPECT_EQ(sql.select_one("select unpriced from stock_totals")->front().display(), "1");
    sql.execute("update stock_moves set demo = '月末' where bh = 'A1'");
    EXPECT_EQ(sql.select_one("select demo from stock_moves where id = 4")->front().display(), "月末");
}

// Opened, they hold no entry without a purchase price, and a new entry is priced 0; the catalogue's
// rows keep their ids and all they held, and what hangs on the table keeps working. Their moves by
// goods and date, which held no number, line or warehouse, take the index that a line's warehouse
// is read by while the clerk types.
TEST_F(BooksFile, BooksOfTheFifthVersionPriceTheirCatalogueAndIndexTheLatestMoves) {
    const fs::path file = make_books();
    std::string made;
    {
        rt::sql::Transaction sql;
        sql.open(file, rt::sql::Open::existing_only);
        made = sql.select_one("select sql from sqlite_master where name = 'commod'")->front().display();
        sql.execute("delete from commod");
        unpriced_catalogue(sql);
        sql.execute_script(
            "drop index stock_move_rows_latest;"
            "create index stock_move_rows_by_goods_date on stock_move_rows (spmc, rq, types, sl, spjj);");
        sql.set_user_version(5);
        sql.close();
    }
    rt::sql::Transaction sql;
    ASSERT_TRUE(books::open_books(sql, file).ok());
    const auto ready = books::await_sound(sql);
    ASSERT_TRUE(ready.ok()) << ready.message;
    EXPECT_EQ(sql.user_version(), books::schema_version);
    EXPECT_EQ(catalogue_of(sql), "4|螺丝|L01|0|3|\n9|螺母|null|2.50|null|\n12|垫片|D01|0|null|\n");
    EXPECT_EQ(sql.select_one("select sql from sqlite_master where name = 'commod'")->front().display(), made);
    for (const char* kept : {"commod_by_name", "commod_by_code", "commod_by_unit", "commod_added", "priced_goods"})
        EXPECT_TRUE(sql.select_one("select 1 from sqlite_master where name = ?1", {rt::Value(kept)})) << kept;
    sql.execute("insert into commod (spmc) values ('钉')");
    EXPECT_EQ(sql.select_one("select id || spjj from commod where spmc = '钉'")->front().display(), "130");
    EXPECT_EQ(sql.select_one("select group_concat(spmc) from goods_added")->front().display(), "钉");
    EXPECT_EQ(sql.select_one("select count(*) from priced_goods where spjj is null")->front().display(), "0");
    std::string plan;
    for (const auto& row : sql.query("explain query plan select spmc from commod where spdw = '个'").rows)
        plan += row.back().display();
    EXPECT_NE(plan.find("commod_by_unit"), std::string::npos) << plan;
    EXPECT_TRUE(sql.select_one("select 1 from sqlite_master where name = 'stock_move_rows_latest'"));
    EXPECT_FALSE(sql.select_one("select 1 from sqlite_master where name = 'stock_move_rows_by_goods_date'"));
}

// Stopped at any statement of bringing them up to date, the books stay as they were and the next
// opening does it whole.
TEST_F(BooksFile, BooksThatCannotBeBroughtUpToDateAreLeftAsTheyWere) {
    const fs::path file = earlier_books(make_books());
    for (int statement = 1;; ++statement) {
        rt::sql::Transaction sql;
        ASSERT_TRUE(books::open_books(sql, file).ok());
        sql.arm(rt::sql::Transaction::Fault{.statement = statement});
        const auto ready = books::bring_up_to_date(sql);
        sql.arm(std::nullopt);
        if (ready.ok()) {
            EXPECT_EQ(sql.user_version(), books::schema_version);
            EXPECT_EQ(totals(sql),
                      "线||1|1|null|\n线|门市|0|1|null|\n钉|null|2|1|null|\n钉|仓库|1.5|2|2014-03-02 09:00:00|\n");
            EXPECT_EQ(catalogue_of(sql), "4|螺丝|L01|0|3|\n9|螺母|null|2.50|null|\n12|垫片|D01|0|null|\n");
            EXPECT_GT(statement, 2);
            break;
        }
        EXPECT_NE(ready.message.find("无法更新"), std::string::npos) << ready.message;
        EXPECT_FALSE(sql.is_open());
        sql.open(file, rt::sql::Open::existing_only);
        EXPECT_EQ(sql.user_version(), 1) << statement;
        EXPECT_FALSE(sql.select_one("select 1 from sqlite_master where name = 'stock_totals'")) << statement;
        EXPECT_EQ(catalogue_of(sql), "4|螺丝|L01|null|3|\n9|螺母|null|2.50|null|\n12|垫片|D01|null|null|\n")
            << statement;
        EXPECT_EQ(sql.select_one("select type from sqlite_master where name = 'stock_moves'")->front().display(),
                  "table")
            << statement;
        ASSERT_LT(statement, 20);
    }
}

// Books that cannot be brought up to date are told why: that another program holds them only when
// one does, and otherwise what the database found in the way. Either way they stay as they were.
TEST_F(BooksFile, BooksThatCannotBeBroughtUpToDateSayWhy) {
    struct Case {
        const char* what;
        const char* setup;  // on the earlier books
        bool hold;          // another connection keeps the books for writing meanwhile
        const char* reason;
    };
    const Case cases[] = {
        {"held by another program", "", true, "帐套文件正被其他程序"},
        {"a table where the schema keeps a view", "drop view stock_on_hand; create table stock_on_hand (x)", false,
         "DROP TABLE"},
        {"a quantity that is not a number", "insert into stock_moves (spmc, mdmc, sl) values ('钉', '仓库', '三')",
         false, "三"},
    };
    const std::string busy = "请稍后再试";
    for (const Case& c : cases) {
        const fs::path file = earlier_books(make_books());
        {
            rt::sql::Transaction sql;
            sql.open(file, rt::sql::Open::existing_only);
            sql.execute_script(c.setup);
            sql.close();
        }
        const std::string before = testing_support::bytes_of(file);
        rt::sql::Transaction holder;
        holder.open(file, rt::sql::Open::existing_only);
        if (c.hold) holder.execute("begin immediate");
        rt::sql::Transaction sql;
        ASSERT_TRUE(books::open_books(sql, file).ok()) << c.what;
        const auto ready = books::bring_up_to_date(sql);
        EXPECT_FALSE(ready.ok()) << c.what;
        EXPECT_NE(ready.message.find("无法更新"), std::string::npos) << c.what << ": " << ready.message;
        EXPECT_NE(ready.message.find(c.reason), std::string::npos) << c.what << ": " << ready.message;
        EXPECT_EQ(ready.message.find(busy) != std::string::npos, c.hold) << c.what << ": " << ready.message;
        EXPECT_FALSE(sql.is_open()) << c.what;
        if (c.hold) holder.execute("rollback");
        holder.close();
        EXPECT_EQ(testing_support::bytes_of(file), before) << c.what;
        std::error_code ignored;
        for (const char* part : {"", "-wal", "-shm"}) fs::remove(file.string() + part, ignored);
    }
}

// The database's reason is a sentence of its own, ended before the one that says the file is untouched.
TEST_F(BooksFile, BooksThatADiskTooFullKeepsFromBeingBroughtUpToDateSaySoInSentences) {
    rt::sql::full_disk::install();
    const fs::path file = earlier_books(make_books());
    rt::sql::Transaction sql;
    ASSERT_TRUE(books::open_books(sql, file).ok());
    rt::sql::full_disk::arm(rt::sql::full_disk::Budget{.write = 1});
    const auto ready = books::bring_up_to_date(sql);
    rt::sql::full_disk::arm(std::nullopt);
    EXPECT_EQ(ready.message,
              "帐套文件“" + file.string() +
                  "”无法更新到本程序的版本：磁盘已满，帐套文件无法写入。请腾出磁盘空间后再试。\r文件未作任何改动。");
    sql.open(file, rt::sql::Open::existing_only);
    EXPECT_EQ(sql.user_version(), 1);
}

TEST_F(BooksFile, RefusesReadOnlyBooks) {
    const fs::path file = make_books();
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read);
    expect_refused(file, Refusal::read_only, "只读");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);

    fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec);
    expect_refused(file, Refusal::read_only, "只读");
}

}  // namespace
