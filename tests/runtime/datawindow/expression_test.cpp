/*
 * Parses expression text against a small in-memory table and checks the values, types and refusals
 * that come out. Rows plays the data source: Expression::parse needs just its column names, while
 * evaluate and test read items, group ranges and the data version from it. The fixture refills
 * four rows and fixes the clock before each test, and the expected results are worked out from
 * those rows. Row 3 is entirely null and carries the null rules.
 */
#include "runtime/datawindow/expression.h"

#include <gtest/gtest.h>

#include "runtime/values/clock.h"
#include "tests/runtime/datawindow/print_value.h"

namespace rt::dw {
namespace {

// Rows of (name text, qty decimal, rq date) for expressions to read.
class Rows : public Source {
  public:
    // Tests edit these rows directly, and nothing notices by itself: version has to be raised by
    // hand before a cached aggregate is computed again.
    std::vector<std::vector<Value>> rows;
    Names names{{"name", "qty", "rq"}, {ColumnType::text, ColumnType::decimal, ColumnType::date}, 3};
    unsigned long long version = 1;
    long row_count() const override { return static_cast<long>(rows.size()); }
    // Rows count from 1 and column indexes from 0, so item(1, 1) is qty in the first row. A row
    // outside 1 to row_count() would index past the vector.
    Value item(long row, int index) const override {
        return rows[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(index)];
    }
    // Fixed at 2 so that it can differ from the row being evaluated. On row 3 the getrow case adds
    // 3 + 2 * 10 + 4 * 100 and gets 423.
    long current_row() const override { return 2; }
    // Both ends are inclusive and the group level is ignored: rows 1 and 2 form one group, row 3
    // to the last row the other.
    std::pair<long, long> group_range(int, long row) const override {
        return row <= 2 ? std::pair{1L, 2L} : std::pair{3L, row_count()};
    }
    // The brackets make a looked-up display text distinguishable from the stored value.
    Value lookup_display(int, const Value& v) const override { return Value("<" + v.display() + ">"); }
    unsigned long long data_version() const override { return version; }

    // Each call parses again, so a test about caching has to keep one Expression and evaluate that
    // repeatedly.
    Value eval(std::string_view text, long row = 1) const {
        return Expression::parse(text, names).evaluate(*this, row);
    }
};

// Going through text keeps the number exact, which a double literal would not. The parse result is
// dereferenced unchecked, so the text must be a valid decimal.
Value dec(const char* s) { return Value(*Decimal::parse(s)); }

class ExpressionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        data.rows = {{Value("螺丝"), dec("4"), Value(Date(2014, 3, 10))},
                     {Value("it's"), dec("2.5"), Value(Date(2014, 2, 28))},
                     {Value(), Value(), Value()},
                     {Value("垫圈"), dec("-1.25"), Value(Date(2014, 3, 1))}};
        // today() reads this clock, so a fixed time gives the test a fixed answer.
        clock::set(DateTime(Date(2014, 3, 10), Time(9, 0, 0)));
    }
    // The clock is shared by the whole process, so the fixed time has to be dropped or it would
    // leak into tests that run later.
    void TearDown() override { clock::set(std::nullopt); }
    Rows data;
};

TEST_F(ExpressionTest, EvaluatesTableOfCases) {
    struct Case {
        const char* text;
        long row;
        Value expected;
    };
    // Null passes through arithmetic and joining, while a condition on null takes the else branch,
    // hence 'small' on row 3. Impossible dates and results out of range give null instead of an
    // error. Rounding goes away from zero at the half, so -2.345 becomes -2.35. Text functions
    // count characters, so a two-character Chinese name has length 2, and #2 counts columns from 1
    // and means qty.
    const Case cases[] = {
        {"qty * 2 + 1", 1, dec("9")},
        {"0.1 + 0.2", 1, dec("0.3")},
        {"name + '号'", 1, Value("螺丝号")},
        {"if(qty > 3, 'big', 'small')", 1, Value("big")},
        {"if(qty > 3, 'big', 'small')", 3, Value("small")},
        {"isnull(qty)", 3, Value(1)},
        {"qty + 1", 3, Value()},
        {"name + 'x'", 3, Value()},
        {"string(rq, 'yyyy-mm-dd')", 1, Value("2014-03-10")},
        {"string(rq, 'yyyy年m月d日')", 1, Value("2014年3月10日")},
        {"string(qty, '#,##0.00')", 1, Value("4.00")},
        {"string(1234567.125, '#,##0.00')", 1, Value("1,234,567.13")},
        {"rq > date('2014-03-01')", 1, Value(1)},
        {"rq < 2014-03-01", 2, Value(1)},
        {"year(rq) * 100 + month(rq)", 1, dec("201403")},
        {"daysafter(rq, date('2014-03-12'))", 1, Value(2)},
        {"relativedate(rq, 1)", 2, Value(Date(2014, 3, 1))},
        {"len(name)", 1, Value(2)},
        {"left(name, 1) + right('abc', 2) + mid('abcdef', 2, 3)", 1, Value("螺bcbcd")},
        {"pos('abcabc', 'c', 4)", 1, Value(6)},
        {"trim('  a b  ') + upper('x') + lower('Y') + fill('ab', 5)", 1, Value("a bXyababa")},
        {"fill('\x8d\x8d', 3) + space(-1)", 1, Value("")},  // stray bytes, no character to repeat
        {"round(2.345, 2)", 1, dec("2.35")},
        {"round(-2.345, 2)", 1, dec("-2.35")},
        {"truncate(2.349, 2)", 1, dec("2.34")},
        {"round(7.3131, -99999999999) + truncate(-7.3131, -100026)", 1, dec("0")},
        {"time(10, 0, -2000)", 1, Value()},
        {"(10000000000 ^ 64) ^ 64", 1, Value()},  // past what a decimal holds
        {"relativedate(rq, 3000000)", 1, Value()},
        {"relativedate(rq, -99999999999)", 1, Value()},
        {"date(2014, 2, 30)", 1, Value()},
        {"abs(qty)", 4, dec("1.25")},
        {"integer('12')", 1, Value(12)},
        {"number('1.50') = 1.5", 1, Value(1)},
        {"dec('x')", 1, Value()},
        {"name like '%丝'", 1, Value(1)},
        {"name like '_丝'", 1, Value(1)},
        {"name not like '螺%'", 1, Value(0)},
        {"qty in (1, 4, 5)", 1, Value(1)},
        {"qty between 2 and 3", 2, Value(1)},
        {"qty not between 2 and 3", 1, Value(1)},
        {"case(qty when 4 then 'four' when is > 2 then 'more' else 'other')", 2, Value("more")},
        {"case(qty when 1, 4 then 'four' else 'other')", 1, Value("four")},
        {"getrow() + currentrow() * 10 + rowcount() * 100", 3, dec("423")},
        {"today()", 1, Value(Date(2014, 3, 10))},
        {"#2 = qty", 1, Value(1)},
        {"lookupdisplay(name)", 1, Value("<螺丝>")},
        {"'a~'b' + \"c~\"d\" + '~~'", 1, Value("a'bc\"d~")},
        {"not (qty = 4) or name = 'it~'s'", 1, Value(0)},
        {"2 ^ 3 - 1", 1, dec("7")},
        {"mod(7, 3)", 1, dec("1")},
        {"max(3, 5) + min(3, 5)", 1, dec("8")},
    };
    for (const Case& c : cases) {
        Value got = data.eval(c.text, c.row);
        EXPECT_EQ(got, c.expected) << c.text << " on row " << c.row << " gave " << got.display();
    }
}

TEST_F(ExpressionTest, ComparisonWithNullIsFalseEvenNegated) {
    // Row 3 has nulls in each column. Negating a comparison with null must not make it true, or a
    // filter such as not (qty = 1) would let rows without a quantity through.
    for (const char* text : {"qty = 1", "qty <> 1", "not (qty = 1)", "name like '%'", "qty in (1)", "not (qty in (1))",
                             "qty between 0 and 9", "rq > 2000-01-01"}) {
        EXPECT_FALSE(Expression::parse(text, data.names).test(data, 3)) << text;
    }
    // A true side is enough for or, even when the other side compares with null.
    EXPECT_TRUE(Expression::parse("isnull(qty) or qty = 1", data.names).test(data, 3));
}

TEST_F(ExpressionTest, DecimalsStayExact) {
    // In binary floating point 0.1 * 3 is slightly more than 0.3 and this comparison would fail.
    // Division by zero gives null.
    EXPECT_EQ(data.eval("0.1 * 3 = 0.3"), Value(1));
    EXPECT_EQ(data.eval("1.15 * 100"), dec("115"));
    EXPECT_EQ(data.eval("qty / 0"), Value());
}

TEST_F(ExpressionTest, QuotedOperatorTextStaysALiteral) {
    for (std::string nasty :
         {std::string("it's"), std::string("a' or '1'='1"), std::string("~' or 1=1 or '"), std::string("50%_off"),
          std::string("\"x\""), std::string("~~~"), std::string("a\r\nb\tc")}) {
        data.rows[0][0] = Value(nasty);
        // quote() must escape the text so that it reads back as one literal. Row 4 holds another
        // name, so if the quoted text ended early and its or '1'='1' ran as an operator, row 4
        // would match as well.
        EXPECT_EQ(data.eval("name = " + quote(nasty), 1), Value(1)) << nasty;
        EXPECT_EQ(data.eval("name = " + quote(nasty), 4), Value(0)) << nasty;
        EXPECT_EQ(data.eval(quote(nasty)), Value(nasty)) << nasty;
    }
    // quote() leaves % alone, so the signs added around the text still work as wildcards.
    EXPECT_EQ(data.eval("name like " + quote("%" + std::string("it's") + "%"), 2), Value(1));
    EXPECT_EQ(data.eval(literal(Value(Date(2014, 3, 10))) + " = rq"), Value(1));
    EXPECT_EQ(data.eval(literal(dec("-1.25")) + " = qty", 4), Value(1));
}

TEST_F(ExpressionTest, AggregatesAreCachedUntilTheDataChange) {
    // The null in row 3 is skipped: 4 + 2.5 - 1.25 gives 5.25. After the edit below, 10 + 2.5 -
    // 1.25 gives 11.25.
    Expression sum = Expression::parse("sum(qty for all)", data.names);
    EXPECT_EQ(sum.evaluate(data, 1), dec("5.25"));
    data.rows[0][1] = dec("10");
    EXPECT_EQ(sum.evaluate(data, 1), dec("5.25"));  // same version: cached
    data.version++;
    EXPECT_EQ(sum.evaluate(data, 1), dec("11.25"));
    // Row 2 lies in the group of rows 1 and 2, so 10 + 2.5 gives 12.5. Row 4 shares its group with
    // the null row, which leaves -1.25.
    EXPECT_EQ(data.eval("sum(qty for group 1)", 2), dec("12.5"));
    EXPECT_EQ(data.eval("sum(qty for group 1)", 4), dec("-1.25"));
    EXPECT_EQ(data.eval("count(qty for all)"), Value(3));
    // The divisor is 3, the number of values that are not null, and not the 4 rows.
    EXPECT_EQ(data.eval("avg(qty for all)"), Expression::parse("11.25 / 3", data.names).evaluate(data, 1));
    EXPECT_EQ(data.eval("max(qty for all)"), dec("10"));
    EXPECT_EQ(data.eval("max(name for all)"), Value("螺丝"));  // GBK order: 垫 (dian) before 螺 (luo)
    EXPECT_EQ(data.eval("min(name for all)"), Value("it's"));
    // A running total stops at the evaluated row, here after 10 + 2.5. For a group it starts again
    // at the group's first row.
    EXPECT_EQ(data.eval("cumulativesum(qty for all)", 2), dec("12.5"));
    EXPECT_EQ(data.eval("cumulativesum(qty for group 1)", 4), dec("-1.25"));
}

TEST_F(ExpressionTest, TypesAreKnownWithoutRows) {
    struct Case {
        const char* text;
        ColumnType type;
    };
    // The type comes from parsing alone, with no row read. max takes the type of its argument, if
    // that of its branches, and a comparison is an integer because it yields 1 or 0.
    for (const Case& c :
         {Case{"qty * 2", ColumnType::decimal}, Case{"name + 'x'", ColumnType::text},
          Case{"string(qty)", ColumnType::text}, Case{"rq", ColumnType::date},
          Case{"relativedate(rq, 1)", ColumnType::date}, Case{"count(qty for all)", ColumnType::integer},
          Case{"sum(qty for all)", ColumnType::decimal}, Case{"if(qty > 1, name, 'x')", ColumnType::text},
          Case{"max(rq for all)", ColumnType::date}, Case{"qty > 1", ColumnType::integer},
          Case{"datetime(rq)", ColumnType::datetime}, Case{"now()", ColumnType::time}})
        EXPECT_EQ(Expression::parse(c.text, data.names).type(), c.type) << c.text;
}

TEST_F(ExpressionTest, BadExpressionsAreRefused) {
    // These fail in parse, before data is involved: among them a missing operand, an unknown name
    // or function, an unclosed literal, a leftover token, a column number beyond the three columns
    // and one too long to hold. lookupdisplay is refused for a literal because it needs a column.
    for (const char* text : {"qty +", "nosuch = 1", "'open", "foo(1)", "left('a')", "(qty", "qty = 1 1", "#9",
                             "lookupdisplay('x')", "qty @ 2", "#99999999999999999999"})
        EXPECT_THROW(Expression::parse(text, data.names), ExpressionError) << text;
    // Nested past any real expression: refused, rather than running out of stack.
    for (const char* unit : {"(", "-", "not "}) {
        std::string deep;
        for (int i = 0; i < 100000; ++i) deep += unit;
        EXPECT_THROW(Expression::parse(deep + "1", data.names), ExpressionError) << unit;
    }
    // The depth limit must still leave room for moderate nesting; 40 balanced brackets have to
    // parse.
    EXPECT_NO_THROW(Expression::parse(std::string(40, '(') + "qty" + std::string(40, ')'), data.names));
}

}  // namespace
}  // namespace rt::dw
