#include "runtime/sql/reasons.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "runtime/sql/transaction.h"

namespace rt::sql {
namespace {

namespace fs = std::filesystem;

bool has_latin(const std::string& text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

// The database's codes, an extended one told as its kind, each in words of its own.
TEST(Reasons, EveryFailureOfTheFileHasChineseWordsOfItsOwn) {
    struct Case {
        int code;
        const char* words;
    };
    const Case cases[] = {
        {5, "正被其他程序"},            // busy
        {517, "正被其他程序"},          // busy: another copy wrote since this one read
        {6, "正被其他程序"},            // locked
        {262, "正被其他程序"},          // locked in a shared cache
        {13, "磁盘已满"},               // full
        {8, "帐套文件是只读的"},        // read-only
        {520, "帐套文件是只读的"},      // read-only: the shared memory cannot be locked
        {1544, "文件夹是只读的"},       // read-only: the folder
        {1032, "已被移走或删除"},       // read-only: the file moved away
        {3, "没有读写帐套文件的权限"},  // permission
        {10, "磁盘出错"},               // input or output
        {778, "磁盘出错"},              // a write
        {1034, "磁盘出错"},             // a sync
        {11, "已损坏"},                 // damaged
        {779, "已损坏"},                // an index damaged
        {26, "已损坏"},                 // not a database any more
        {14, "无法打开帐套文件"},       // cannot open
        {526, "无法打开帐套文件"},      // cannot open: a folder
    };
    for (const Case& c : cases) {
        const std::string told = reason_for(c.code, "the database's own words", true);
        EXPECT_NE(told.find(c.words), std::string::npos) << c.code << ": " << told;
        EXPECT_FALSE(has_latin(told)) << c.code << ": " << told;
        EXPECT_EQ(reason_for(c.code, "", false), told) << c.code;
    }
    // A trigger's refusal is the books' own; anything else keeps the database's text after words that
    // say whether writing or reading failed.
    EXPECT_EQ(reason_for(1811, "金额不能为负", true), "金额不能为负");
    EXPECT_EQ(reason_for(2067, "UNIQUE constraint failed: t.x", true),
              "帐套文件无法写入：UNIQUE constraint failed: t.x");
    EXPECT_EQ(reason_for(1, "no such table: t", false), "帐套文件无法读取：no such table: t");
}

struct Failures : ::testing::Test {
    void SetUp() override {
        dir = fs::temp_directory_path() / ("stockbook-reasons-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "books.db";
        db.open(file);
        db.execute_script(
            "create table lines(bh text unique, je text);"
            "create trigger no_negative before insert on lines when new.je like '-%' "
            "begin select raise(abort, '金额不能为负'); end;");
    }
    void TearDown() override {
        db.close();
        fs::remove_all(dir);
    }
    // The failure of a save of one line, as the operator is told it.
    std::string save_fails(Transaction& books, const char* bh, const char* je) {
        try {
            UnitOfWork work{books};
            books.execute("insert into lines values (?1, ?2)", {Value(bh), Value(je)});
            work.commit();
        } catch (const Error& failure) {
            EXPECT_EQ(books.sql_err_text(), failure.what());
            return failure.what();
        }
        return "stored";
    }
    fs::path dir, file;
    Transaction db;
};

// The real failures behind the main reasons: another copy holding the write lock past the wait, a
// connection that may only read, and the armed fault, which fails as the disk would.
TEST_F(Failures, ASaveTellsWhatTheFileSaidInChinese) {
    Transaction other;
    other.open(file, Open::existing_only);
    other.execute("begin immediate");
    EXPECT_EQ(save_fails(db, "A", "1"), "帐套文件正被其他程序（或本程序的另一个副本）写入，请稍后再试。");
    other.execute("rollback");
    EXPECT_EQ(save_fails(db, "A", "1"), "stored");

    Transaction reader;
    reader.open(file, Open::read_only);
    EXPECT_EQ(save_fails(reader, "B", "1"), "帐套文件是只读的，无法写入。请检查文件和所在文件夹的权限。");

    db.arm(Transaction::Fault{.statement = 2});
    const std::string failed = save_fails(db, "B", "1");
    EXPECT_NE(failed.find("磁盘出错"), std::string::npos) << failed;
    EXPECT_FALSE(has_latin(failed)) << failed;

    EXPECT_EQ(save_fails(db, "B", "-1"), "金额不能为负");
    EXPECT_EQ(save_fails(db, "A", "2"), "帐套文件无法写入：UNIQUE constraint failed: lines.bh");
    try {
        db.query("select * from nowhere");
        ADD_FAILURE() << "no failure";
    } catch (const Error& failure) {
        EXPECT_STREQ(failure.what(), "帐套文件无法读取：no such table: nowhere");
    }
}

}  // namespace
}  // namespace rt::sql
