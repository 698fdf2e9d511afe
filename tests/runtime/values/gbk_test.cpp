#include "runtime/values/gbk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace rt {
namespace {

TEST(Gbk, CountsBytesAsTheOldScreensDid) {
    EXPECT_EQ(gbk::byte_length(""), 0u);
    EXPECT_EQ(gbk::byte_length("abc"), 3u);
    EXPECT_EQ(gbk::byte_length("螺丝"), 4u);
    EXPECT_EQ(gbk::byte_length("M6螺丝-10"), 9u);
    EXPECT_EQ(gbk::byte_length("（）"), 4u);  // full-width brackets
    EXPECT_EQ(gbk::byte_length("😀"), 1u);     // GBK lacks it: one "?"
    EXPECT_EQ(gbk::encode("螺丝"), "\xC2\xDD\xCB\xBF");
    EXPECT_EQ(gbk::decode("\xC2\xDD\xCB\xBF"), "螺丝");
    EXPECT_EQ(gbk::decode("a\xFF"), "a\xEF\xBF\xBD");
}

TEST(Gbk, CutsOnlyWholeCharacters) {
    EXPECT_EQ(gbk::cut("螺丝刀", 5), "螺丝");
    EXPECT_EQ(gbk::cut("螺丝刀", 6), "螺丝刀");
    EXPECT_EQ(gbk::cut("a螺b", 2), "a");
    EXPECT_EQ(gbk::cut("abc", 0), "");
}

TEST(Gbk, ChineseSortsByPinyinThroughGbkBytes) {
    std::vector<std::string> names{"张三", "李四", "王五", "阿明", "Zed", "abc", "赵六"};
    std::sort(names.begin(), names.end(), [](const auto& a, const auto& b) { return gbk::compare(a, b) < 0; });
    EXPECT_EQ(names, (std::vector<std::string>{"Zed", "abc", "阿明", "李四", "王五", "张三", "赵六"}));
    EXPECT_EQ(gbk::compare("螺丝", "螺丝"), 0);
    EXPECT_LT(gbk::compare("螺丝", "螺丝刀"), 0);
    // Two texts that GBK cannot tell apart are still not the same text.
    EXPECT_NE(gbk::compare("😀", "😁"), 0);
    EXPECT_EQ(gbk::compare("😀", "😁"), -gbk::compare("😁", "😀"));
}

// Sorting and counting look characters up in a table; they must agree with a whole conversion.
TEST(Gbk, OrderAndLengthAgreeWithTheEncodedBytes) {
    const std::vector<std::string> texts{"",  "a",     "?",     "螺", "螺丝", "螺丝刀", "螺母", "螺丝?",
                                         "😀", "螺丝😀", "螺丝😁", "Ａ", "A",    "a螺",    "ab",   "\xE8\x9E",
                                         "é", "€",     "·",     "〇", "龘",   "\x80"};
    auto sign = [](int x) { return x < 0 ? -1 : x > 0 ? 1 : 0; };
    for (const auto& a : texts) {
        EXPECT_EQ(gbk::byte_length(a), gbk::encode(a).size()) << a;
        for (const auto& b : texts) {
            std::string x = gbk::encode(a), y = gbk::encode(b);
            int order = gbk::compare(a, b);
            if (x != y) {
                EXPECT_EQ(order, sign(x.compare(y))) << a << " | " << b;
            } else {
                EXPECT_EQ(order == 0, a == b) << a << " | " << b;
            }
            EXPECT_EQ(order, -gbk::compare(b, a)) << a << " | " << b;
        }
    }
}

}  // namespace
}  // namespace rt
