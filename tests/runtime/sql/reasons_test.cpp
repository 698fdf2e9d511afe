#include "runtime/sql/reasons.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace rt::sql {
namespace {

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

}  // namespace
}  // namespace rt::sql
