/*
 * Checks convert, which turns an amount given as decimal text into Chinese capital numerals. Two
 * tables pair amounts with their exact wording, and two loops check what several amounts have in
 * common. Boxes collects the messages shown meanwhile, which tells a silent conversion from a
 * refused one.
 */
#include "extradocs/amount_in_words/amount_in_words.h"

#include <gtest/gtest.h>

#include "tests/support/books.h"

namespace {

using amount_in_words::convert;

struct Case {
    const char* amount;
    const char* words;
};

TEST(AmountInWords, WorkedExamples) {
    // 12.345 rounds to 12.35, hence 伍分. A leading ten drops its 壹 (10 is 拾), but 10010 keeps it
    // after the zero: 零壹拾.
    const Case cases[] = {
        {"0", "零元整"},
        {"0.00", "零元整"},
        {"0.5", "伍角整"},
        {"0.05", "伍分整"},
        {"1", "壹元整"},
        {"10", "拾元整"},
        {"15", "拾伍元整"},
        {"20.5", "贰拾元伍角整"},
        {"10.05", "拾元零伍分整"},
        {"12.345", "拾贰元叁角伍分整"},
        {"1001", "壹仟零壹元整"},
        {"10010", "壹万零壹拾元整"},
        {"100000", "拾万元整"},
        {"3000500", "叁佰万零伍佰元整"},
        {"100000001", "壹亿零壹元整"},
        {"100000000.10", "壹亿元壹角整"},
        {"1234567890.12", "拾贰亿叁仟肆佰伍拾陆万柒仟捌佰玖拾元壹角贰分整"},
        {"500000000000", "伍仟亿元整"},
        {"-12.3", "负拾贰元叁角整"},
    };
    testing_support::Boxes boxes;
    for (const auto& c : cases) EXPECT_EQ(convert(c.amount), c.words) << c.amount;
    EXPECT_TRUE(boxes.shown.empty());
}

TEST(AmountInWords, EdgesOfRoundingAndSign) {
    const Case cases[] = {
        {"-999999999999.99", "负玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分整"},
        {"-0.001", "零元整"},  // rounds to nothing, so no sign
        {"0.005", "壹分整"},   // half away from zero
        {"-0.005", "负壹分整"},
        {"12.30", "拾贰元叁角整"},
        {"110000", "拾壹万元整"},
        {"abc", "零元整"},  // not a number counts as 0
        {"", "零元整"},
    };
    testing_support::Boxes boxes;
    for (const auto& c : cases) EXPECT_EQ(convert(c.amount), c.words) << c.amount;
    EXPECT_TRUE(boxes.shown.empty());
}

TEST(AmountInWords, WholeAmountsHaveOneYuan) {
    for (const char* amount : {"1", "20", "300", "4000", "50000", "600000000"}) {
        const std::string words = convert(amount);
        // Both searches also agree when 元 is absent; the next check rules that out.
        EXPECT_EQ(words.find("元"), words.rfind("元")) << amount;
        EXPECT_TRUE(words.ends_with("元整")) << amount;
    }
}

TEST(AmountInWords, RefusesOneWanYiAndMore) {
    // The last amount is below the limit as written but rounds up to 1000000000000.00, so the
    // limit applies after rounding.
    for (const char* amount : {"1000000000000", "-1000000000000", "999999999999.995"}) {
        testing_support::Boxes boxes;
        EXPECT_EQ(convert(amount), "") << amount;
        ASSERT_EQ(boxes.shown.size(), 1u) << amount;
        EXPECT_EQ(boxes.shown[0].text, "金额转换时必须小于1万亿!");
        EXPECT_EQ(boxes.shown[0].title, "");
    }
}

}  // namespace
