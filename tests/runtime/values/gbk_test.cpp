/*
 * Checks conversion between UTF-8 and GBK, and the counting, cutting and ordering of UTF-8 text by
 * its GBK bytes. The converter serves as the reference: lengths and order are compared with what
 * whole encoded strings give, first on chosen pairs and then over the basic plane. Order has one
 * rule beyond the bytes, that different texts never compare equal even when they encode alike.
 */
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
    // A byte that forms no GBK character decodes to U+FFFD, whose UTF-8 bytes are EF BF BD.
    EXPECT_EQ(gbk::decode("a\xFF"), "a\xEF\xBF\xBD");
}

TEST(Gbk, CutsOnlyWholeCharacters) {
    // Each of these characters takes two bytes, so the third would need bytes 5 and 6; with a
    // limit of 5 the result stops at 4 bytes.
    EXPECT_EQ(gbk::cut("螺丝刀", 5), "螺丝");
    EXPECT_EQ(gbk::cut("螺丝刀", 6), "螺丝刀");
    EXPECT_EQ(gbk::cut("a螺b", 2), "a");
    EXPECT_EQ(gbk::cut("abc", 0), "");
}

TEST(Gbk, ChineseSortsByPinyinThroughGbkBytes) {
    std::vector<std::string> names{"张三", "李四", "王五", "阿明", "Zed", "abc", "赵六"};
    std::sort(names.begin(), names.end(), [](const auto& a, const auto& b) { return gbk::compare(a, b) < 0; });
    // ASCII bytes lie below the GBK lead bytes, so Latin names come first, and "Zed" precedes
    // "abc" because capitals have the smaller codes.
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
    // string::compare may return any positive or negative number, while gbk::compare is held to
    // exactly -1, 0 or 1, so only the first is reduced to its sign.
    auto sign = [](int x) { return x < 0 ? -1 : x > 0 ? 1 : 0; };
    for (const auto& a : texts) {
        EXPECT_EQ(gbk::byte_length(a), gbk::encode(a).size()) << a;
        for (const auto& b : texts) {
            std::string x = gbk::encode(a), y = gbk::encode(b);
            int order = gbk::compare(a, b);
            if (x != y) {
                EXPECT_EQ(order, sign(x.compare(y))) << a << " | " << b;
            } else {
                // Both emoji encode as "?", just as a real question mark does. For such pairs 0 is
                // allowed only when the UTF-8 texts are identical.
                EXPECT_EQ(order == 0, a == b) << a << " | " << b;
            }
            EXPECT_EQ(order, -gbk::compare(b, a)) << a << " | " << b;
        }
    }
}

// The table holds every character of the basic plane: each one counts and sorts beside the next as
// its own conversion does, so that no code stands at a neighbour's place.
TEST(Gbk, EveryCharacterOfThePlaneCountsAndSortsAsItsConversion) {
    // Encodes one code point below 0x10000 in one to three bytes. U+87BA takes the last branch and
    // gives E8 9E BA.
    auto utf8 = [](char32_t c) {
        std::string out;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
        return out;
    };
    auto sign = [](int x) { return x < 0 ? -1 : x > 0 ? 1 : 0; };
    int failures = 0;
    std::string last, last_bytes;
    for (char32_t c = 1; c < 0x10000 && failures < 10; ++c) {
        // Surrogates are not characters and have no valid UTF-8 form.
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        const std::string text = utf8(c), bytes = gbk::encode(text);
        if (gbk::byte_length(text) != bytes.size()) {
            ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(c) << " counts " << gbk::byte_length(text);
            ++failures;
        }
        // Neighbours with equal bytes are skipped: the bytes would say 0, but compare must still
        // tell the two apart.
        if (!last.empty() && bytes != last_bytes && gbk::compare(last, text) != sign(last_bytes.compare(bytes))) {
            ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(c)
                          << " sorts against the character before it as its bytes do not";
            ++failures;
        }
        // Updated after a failure too, so one wrong character does not distort the checks that
        // follow it.
        last = text;
        last_bytes = bytes;
    }
}

}  // namespace
}  // namespace rt
