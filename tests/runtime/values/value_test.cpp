/*
 * Checks the variant value that holds null, text, numbers or dates, and the text helpers that work
 * on UTF-8 characters. Conversions that cannot be made give null or an empty result and do not
 * throw. Equality, unlike conversion, never crosses from one kind to another.
 */
#include "runtime/values/value.h"

#include <gtest/gtest.h>

#include "runtime/values/text.h"

namespace rt {
namespace {

TEST(Value, ConvertsBetweenKindsAndKeepsNull) {
    Value null;
    EXPECT_TRUE(null.is_null());
    EXPECT_FALSE(null.as_text());
    EXPECT_TRUE(null.as_num().is_null());
    EXPECT_EQ(null.display(), "");
    // Wrapping a null number, an empty optional or a null pointer gives the one null value, not a
    // value of that kind with nothing in it.
    EXPECT_TRUE(Value(Num()).is_null());
    EXPECT_TRUE(Value(std::optional<std::string>()).is_null());
    EXPECT_TRUE(Value(static_cast<const char*>(nullptr)).is_null());

    EXPECT_EQ(Value(*Decimal::parse("12.50")).as_text(), "12.5");
    EXPECT_EQ(Value(40000LL).as_text(), "40000");
    EXPECT_EQ(Value(Date(2014, 3, 5)).as_text(), "2014-03-05");
    EXPECT_EQ(Value(DateTime(Date(2014, 3, 5), Time(9, 1, 2))).display(), "2014-03-05 09:01:02");
    EXPECT_EQ(Value("12.5").as_num().text(), "12.5");
    EXPECT_TRUE(Value("十二").as_num().is_null());
    EXPECT_EQ(Value("40000").as_integer(), 40000);
    EXPECT_EQ(Value(*Decimal::parse("7.00")).as_integer(), 7);
    // as_integer refuses a fraction instead of cutting it off, while 7.00 passes because only its
    // value counts.
    EXPECT_FALSE(Value(*Decimal::parse("7.5")).as_integer());
    EXPECT_EQ(Value("2014-03-05 10:00:00").as_date(), Date(2014, 3, 5));
    EXPECT_EQ(Value(Date(2014, 3, 5)).as_datetime()->text(), "2014-03-05 00:00:00");
    EXPECT_FALSE(Value("2014-02-30").as_date());
}

TEST(Value, EqualityIsOfKindAndContent) {
    EXPECT_EQ(Value(), Value());
    EXPECT_EQ(Value("a"), Value("a"));
    // An empty text is a value and differs from null, though both display as nothing.
    EXPECT_NE(Value(""), Value());
    EXPECT_NE(Value("1"), Value(1));
    EXPECT_EQ(Value(*Decimal::parse("1.50")), Value(*Decimal::parse("1.5")));
    EXPECT_NE(Value(*Decimal::parse("1")), Value(1));
}

TEST(Text, CountsCharactersNotBytes) {
    EXPECT_EQ(text::length("螺丝M6"), 4u);
    EXPECT_EQ(text::left("螺丝M6", 2), "螺丝");
    EXPECT_EQ(text::right("螺丝M6", 3), "丝M6");
    // Positions in mid start at 0 and count characters, so 1 skips one three-byte character. A
    // start past the end gives an empty text.
    EXPECT_EQ(text::mid("螺丝M6", 1, 2), "丝M");
    EXPECT_EQ(text::mid("螺丝M6", 9), "");
    EXPECT_EQ(text::right("ab", 5), "ab");
    EXPECT_EQ(text::trim("  螺 丝 \t"), "螺 丝");
    EXPECT_EQ(text::split("a,,b", ','), (std::vector<std::string>{"a", "", "b"}));
    // The replacement itself contains the "%" searched for, so the search has to go on behind what
    // was inserted.
    EXPECT_EQ(text::replace_all("50%_off%", "%", "\\%"), "50\\%_off\\%");
    EXPECT_TRUE(text::iequals("DW_1", "dw_1"));
    EXPECT_EQ(text::lower("SPMC"), "spmc");
    EXPECT_TRUE(text::valid_utf8("螺丝"));
    EXPECT_FALSE(text::valid_utf8("\xC2"));
    EXPECT_FALSE(text::valid_utf8("\xC0\xAF"));      // overlong
    EXPECT_FALSE(text::valid_utf8("\xED\xA0\x80"));  // a surrogate
}

}  // namespace
}  // namespace rt
