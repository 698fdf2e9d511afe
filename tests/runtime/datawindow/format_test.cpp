/*
 * Runs one table of values, formats and expected texts through format_value, covering decimals, an
 * integer, null, dates, date-times and plain text, so a new formatting rule needs only a new row.
 */
#include "runtime/datawindow/format.h"

#include <gtest/gtest.h>

namespace rt::dw {
namespace {

// Dereferences the parse result unchecked, so s must be a well-formed decimal.
Value dec(const char* s) { return Value(*Decimal::parse(s)); }

// Rounding goes half away from zero at the last digit the format shows: 2.5 under "0" gives 3,
// -2.5 gives -3, and 999.995 carries into a new group as 1,000.00. Text that reads as a date takes
// a date format; text that is no number passes through "0.00" unchanged.
TEST(Format, NumbersDatesAndGeneral) {
    struct Case {
        Value value;
        const char* format;
        const char* shown;
    };
    const Case cases[] = {
        {dec("1234.5"), "#,##0.00", "1,234.50"},
        {dec("-1234.555"), "#,##0.00", "-1,234.56"},
        {dec("-0.001"), "0.00", "0.00"},  // never "-0.00"
        {dec("0.5"), "#.##", ".5"},
        {dec("12"), "0", "12"},
        {dec("2.5"), "0", "3"},
        {dec("-2.5"), "0", "-3"},
        {dec("1234567"), "¥#,##0.00", "¥1,234,567.00"},
        {dec("-5"), "#,##0.00;(#,##0.00)", "(5.00)"},
        {dec("1.23456"), "0.00##", "1.2346"},
        {dec("1.2"), "0.00##", "1.20"},
        {dec("999.995"), "#,##0.00", "1,000.00"},
        {dec("12"), "0000", "0012"},
        {dec("1234567.5"), "#,##0", "1,234,568"},
        {dec("-0.4"), "#", "0"},
        {dec("5"), " 0.00 ", "5.00"},
        {dec("5"), "#,##0.00;(#,##0.00)", "5.00"},
        {Value(42), "[general]", "42"},
        {dec("1.50"), "", "1.5"},
        {Value(), "0.00", ""},
        {Value(Date(2014, 3, 9)), "yyyy-mm-dd", "2014-03-09"},
        {Value(Date(2014, 3, 9)), "yyyy年m月d日", "2014年3月9日"},
        {Value(DateTime(Date(2014, 3, 9), Time(8, 5, 7))), "yyyy-mm-dd hh:mm:ss", "2014-03-09 08:05:07"},
        {Value(DateTime(Date(2014, 3, 9), Time(8, 5, 7))), "yy/mm/dd hh:mm", "14/03/09 08:05"},
        {Value("2014-03-09 10:00:00"), "yyyy-mm-dd", "2014-03-09"},
        {Value("螺丝"), "0.00", "螺丝"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(format_value(c.value, c.format), c.shown) << c.format << " " << c.value.display();
}

}  // namespace
}  // namespace rt::dw
