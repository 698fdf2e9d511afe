/*
 * Checks that a stored hash accepts only its own password, that an empty one stands for no
 * password, that verifying is quick enough for a login, and that the plain text does not reach the
 * books on disk.
 */
#include "runtime/services/password.h"

#include <gtest/gtest.h>

#include <chrono>

#include "tests/support/books.h"

namespace {

TEST(Password, MatchesOnlyItself) {
    const std::string stored = rt::password::hash("开店123");
    EXPECT_TRUE(rt::password::verify(stored, "开店123"));
    EXPECT_FALSE(rt::password::verify(stored, "开店124"));
    EXPECT_FALSE(rt::password::verify(stored, ""));
    EXPECT_TRUE(rt::password::is_set(stored));
    // Salted: the same password never hashes the same twice.
    EXPECT_NE(rt::password::hash("开店123"), stored);
}

TEST(Password, EmptyMeansNone) {
    EXPECT_EQ(rt::password::hash(""), "");
    EXPECT_FALSE(rt::password::is_set(""));
    EXPECT_TRUE(rt::password::verify("", ""));
    EXPECT_FALSE(rt::password::verify("", "x"));
    // Text that is no hash, such as a password stored in the clear, never matches.
    EXPECT_FALSE(rt::password::verify("secret", "secret"));
}

TEST(Password, ALoginTakesWellUnderASecond) {
    const std::string stored = rt::password::hash("pw");
    // The clock starts after the hash is made, so the limit covers a single verify, which is what
    // a login waits for.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(rt::password::verify(stored, "pw"));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(700));
}

TEST(Password, TheBooksNeverHoldIt) {
    rt::sql::Transaction sql;
    testing_support::Books books{sql};
    books.run("update emp set emppass = ?1 where empid = '0000'", {rt::Value(rt::password::hash("Kaidian-2014"))});
    const std::string stored = books.value("select emppass from emp where empid = '0000'");
    EXPECT_TRUE(rt::password::verify(stored, "Kaidian-2014"));
    // Closed first, so that the files are read as the finished connection leaves them.
    sql.close();
    std::string bytes = testing_support::bytes_of(books.file());
    // SQLite may keep recent pages in these side files. The += appends without a separator, so
    // books.db becomes books.db-wal.
    for (const char* side : {"-wal", "-shm"})
        bytes += testing_support::bytes_of(std::filesystem::path(books.file()) += side);
    EXPECT_EQ(bytes.find("Kaidian-2014"), std::string::npos);
}

}  // namespace
