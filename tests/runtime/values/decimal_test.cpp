/*
 * Checks decimal arithmetic, rounding, parsing and printing, and the nullable number built on top
 * of it. Fixed cases come first; two long runs of pseudo-random values follow, one judged by
 * 128-bit integers and one by the decimal library's own reading and writing. Most checks compare
 * text, because the text shows the digits, the sign and the trailing zeros that equality by value
 * would hide. The random runs start from fixed seeds, so a failure comes back with the same values
 * on the next run.
 */
#include "runtime/values/decimal.h"

#include <bid_conf.h>
#include <bid_functions.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/values/decimal_access.h"

namespace rt {
namespace {

// Shorthand for literals the tests know to be good. A text that does not parse throws and so fails
// the test at once, instead of an empty optional being read.
Decimal d(const char* text) {
    auto value = Decimal::parse(text);
    if (!value) throw std::invalid_argument(text);
    return *value;
}

TEST(Decimal, SumsAndProductsAreExact) {
    // In binary doubles this sum leaves about 5.6e-17. Here it must be a true zero, and print as a
    // bare "0" whatever exponent the zero carries.
    EXPECT_EQ((d("0.1") + d("0.2") - d("0.3")).text(), "0");
    EXPECT_TRUE((d("0.1") + d("0.2") - d("0.3")).is_zero());
    EXPECT_EQ((d("1.335") * Decimal(3)).text(), "4.005");
    EXPECT_EQ((d("56.00") / Decimal(10)).text(), "5.6");
    EXPECT_EQ((d("96.00") / Decimal(15)).text(), "6.4");
    // A thousand lines of 0.01 make exactly 10.
    Decimal total;
    for (int i = 0; i < 1000; ++i) total += d("0.01");
    EXPECT_EQ(total, Decimal(10));
    EXPECT_EQ((d("99999999999999999999.99") + d("0.01")).text(), "100000000000000000000");
}

TEST(Decimal, RoundsHalfAwayFromZero) {
    struct Case {
        const char* value;
        int places;
        const char* rounded;
        const char* truncated;
    };
    // A half moves away from zero on either side: 4.005 at two places gives 4.01 and -4.005 gives
    // -4.01, while truncation drops the digits and leaves 4 and -4. Negative places count to the
    // left of the point: 1250 at -2 is 12.5 hundreds, so it rounds to 1300 and truncates to 1200.
    // Asking for more places than the value has adds no zeros, and a result of zero loses its
    // minus.
    const Case cases[] = {
        {"4.005", 2, "4.01", "4"},
        {"-4.005", 2, "-4.01", "-4"},
        {"2.5", 0, "3", "2"},
        {"-2.5", 0, "-3", "-2"},
        {"0.125", 2, "0.13", "0.12"},
        {"1.994", 2, "1.99", "1.99"},
        {"-0.004", 2, "0", "0"},
        {"1250", -2, "1300", "1200"},
        {"12.3", 4, "12.3", "12.3"},
        {"123456789012345678901234567890.5", 0, "123456789012345678901234567891", "123456789012345678901234567890"},
        {"-7.3131", -100000, "0", "0"},  // a step far past every digit
        {"98765", -40, "0", "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(d(c.value).round(c.places).text(), c.rounded) << c.value << " to " << c.places;
        EXPECT_EQ(d(c.value).truncate(c.places).text(), c.truncated) << c.value << " to " << c.places;
    }
    // A value with more digits than a later rounding keeps is still rounded once, exactly.
    EXPECT_EQ((d("1.335") * Decimal(3)).round(2).text(), "4.01");
}

TEST(Decimal, PlainTextHasNoGroupingExponentTrailingZerosOrMinusZero) {
    struct Case {
        const char* in;
        const char* plain;
        const char* fixed2;
    };
    const Case cases[] = {
        {"1.50", "1.5", "1.50"},
        {"-0", "0", "0.00"},
        {"-0.000", "0", "0.00"},
        {"1000000", "1000000", "1000000.00"},
        {"0.00000000000000000001", "0.00000000000000000001", "0.00"},
        {"100.", "100", "100.00"},
        {"-.5", "-0.5", "-0.50"},
        {"-0.004", "-0.004", "0.00"},
        {"12345678901234567890123456789012.34", "12345678901234567890123456789012.34",
         "12345678901234567890123456789012.34"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(d(c.in).text(), c.plain) << c.in;
        // The fixed form rounds as well as pads, so -0.004 keeps its sign as plain text but
        // becomes "0.00" here, with no minus.
        EXPECT_EQ(d(c.in).text_fixed(2), c.fixed2) << c.in;
    }
    // The product is exactly 1 but can carry twenty zeros behind the point, which the text has to
    // drop.
    EXPECT_EQ((d("0.00000000000000000001") * d("100000000000000000000")).text(), "1");
    EXPECT_EQ((d("1000000") * d("1000000") * d("1000000")).text(), "1000000000000000000");
    EXPECT_EQ((-Decimal()).text(), "0");
    EXPECT_EQ(Decimal(-7).text(), "-7");
    EXPECT_EQ(d("2.5").text_fixed(0), "3");
}

TEST(Decimal, ParseTakesPlainNumbersOnly) {
    for (const char* good : {"  12.50 ", "-0.5", ".5", "5.", "+3", "0", "007", "\t1\t"}) {
        EXPECT_TRUE(Decimal::parse(good)) << good;
    }
    EXPECT_EQ(d("  12.50 ").text(), "12.5");
    EXPECT_EQ(d(".5").text(), "0.5");
    EXPECT_EQ(d("5.").text(), "5");
    EXPECT_EQ(d("007").text(), "7");
    // Blanks may stand around a number but not inside it, not even after the sign. Exponents,
    // grouping commas and full-width digits are refused, and so is the last text, whose 35
    // significant digits are one more than the type holds.
    for (const char* bad : {"",      " ",   "1e400", "1E5",   "1,000",
                            "100元", "-",   ".",     "1.2.3", "--1",
                            "1 000", "- 5", "1. 5",  "1 .5",  "0x10",
                            "inf",   "nan", "１２",  "12-",   "12345678901234567890123456789012345"}) {
        EXPECT_FALSE(Decimal::parse(bad)) << bad;
    }
    // Zeros beyond the 34 digits carry nothing and do not make a number too long.
    EXPECT_EQ(d("0000000000000000000000000000000000000001.5000000000000000000000000000000000").text(), "1.5");
}

TEST(Decimal, ComparesByValue) {
    EXPECT_EQ(d("1.50"), d("1.5"));
    EXPECT_LT(d("-2"), d("-1.99"));
    EXPECT_GT(d("0.001"), Decimal());
    EXPECT_EQ(d("-0"), Decimal());
    EXPECT_EQ(d("-3.2").sign(), -1);
    EXPECT_EQ(d("-0.0").sign(), 0);
    EXPECT_EQ(d("3.2").abs(), d("-3.2").abs());
    EXPECT_TRUE(d("12.000").is_integer());
    EXPECT_FALSE(d("12.001").is_integer());
    // Rounding to hundreds can leave a positive exponent, and the value must still count as an
    // integer.
    EXPECT_TRUE(d("1200").round(-2).is_integer());
}

TEST(Decimal, IntegersAndDivision) {
    // Conversion to an integer cuts towards zero on both sides. A value outside the 64-bit range,
    // such as the 1 with twenty zeros below, gives an empty result instead of a wrapped one.
    EXPECT_EQ(d("40000.9").to_integer(), 40000);
    EXPECT_EQ(d("-40000.9").to_integer(), -40000);
    EXPECT_FALSE(d("100000000000000000000").to_integer());
    EXPECT_EQ(Decimal(9223372036854775807LL).text(), "9223372036854775807");
    EXPECT_THROW(Decimal(1) / Decimal(), std::domain_error);
    EXPECT_EQ((Decimal(1) / Decimal(3)).text(), "0.3333333333333333333333333333333333");
    EXPECT_EQ((Decimal(2) / Decimal(3)).round(2).text(), "0.67");
    EXPECT_DOUBLE_EQ(d("12.5").to_double(), 12.5);
}

// Amounts of a shop's size checked against exact integer arithmetic on their smallest units:
// whatever the decimal library does inside, the text that reaches the books must be these digits.
__extension__ typedef __int128 Wide;

// A number held as a whole count of its smallest unit, so 40050 with four places is 4.005. It is
// the yardstick for the decimal type and shares no code with it.
class Scaled {
  public:
    Scaled(Wide units, int places) : units_(units), places_(places) {}
    // Writes the digits from the last to the first, then places the point. With four places, 40050
    // becomes "4.0050" and then "4.005".
    std::string text() const {
        Wide magnitude = units_ < 0 ? -units_ : units_;
        std::string digits;
        do {
            digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(magnitude % 10)));
            magnitude /= 10;
        } while (magnitude > 0);
        if (places_ > 0) {
            // Pads so that at least one digit stands before the point: 50 with four places goes
            // from "50" to "00050" and ends as "0.005".
            if (digits.size() <= static_cast<std::size_t>(places_)) digits.insert(0, places_ - digits.size() + 1, '0');
            digits.insert(digits.size() - places_, ".");
            // This runs only when there is a point, so zeros of a whole number are never stripped.
            // Zero itself shrinks from "0.0000" to "0." and then to "0".
            digits.erase(digits.find_last_not_of('0') + 1);
            if (digits.back() == '.') digits.pop_back();
        }
        return (units_ < 0 && digits != "0" ? "-" : "") + digits;
    }
    // Half away from zero, from `places_` down to `to` places.
    Scaled rounded(int to) const {
        Wide step = 1;
        for (int i = to; i < places_; ++i) step *= 10;
        Wide magnitude = units_ < 0 ? -units_ : units_;
        // Working on the magnitude makes negatives mirror positives. From 40050 at four places to
        // two, the step is 100 and (40050 + 50) / 100 is 401, which reads 4.01.
        Wide whole = (magnitude + step / 2) / step;
        return Scaled(units_ < 0 ? -whole : whole, to);
    }

  private:
    Wide units_;
    int places_;
};

TEST(Decimal, AgreesWithExactIntegerArithmetic) {
    std::uint64_t seed = 20140310;
    auto next = [&seed] {
        // A linear congruential step; unsigned overflow wraps by definition, so the sequence is
        // the same on every platform.
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<long long>(seed >> 20);  // 44 bits: up to 13 digits
    };
    for (int i = 0; i < 20000; ++i) {
        long long a = next() % 10000000000000LL - 5000000000000LL;  // four places: +-500,000,000.0000
        long long b = next() % 100000000LL - 50000000LL;            // three places: +-50,000.000
        Decimal da = *Decimal::parse(Scaled(a, 4).text()), db = *Decimal::parse(Scaled(b, 3).text());
        ASSERT_EQ(da.text(), Scaled(a, 4).text());
        // `b` has three places and `a` four, so `b` is multiplied by 10 to bring both to the same
        // unit before adding.
        ASSERT_EQ((da + db).text(), Scaled(static_cast<Wide>(a) + b * 10, 4).text()) << da.text() << " + " << db.text();
        ASSERT_EQ((da - db).text(), Scaled(static_cast<Wide>(a) - b * 10, 4).text());
        // Places add up in a product, 4 + 3 = 7. The units can reach 2.5e20, beyond 64 bits, so
        // the cast to Wide has to come before the multiplication.
        ASSERT_EQ((da * db).text(), Scaled(static_cast<Wide>(a) * b, 7).text()) << da.text() << " x " << db.text();
        ASSERT_EQ((da * db).round(2).text(), Scaled(static_cast<Wide>(a) * b, 7).rounded(2).text())
            << da.text() << " x " << db.text();
        ASSERT_EQ(da.round(0).text(), Scaled(a, 4).rounded(0).text()) << da.text();
        // The expected side is rounded by integers first, so text_fixed on it only pads, while on
        // `da` it has to round too.
        ASSERT_EQ(da.text_fixed(2), Decimal::parse(Scaled(a, 4).rounded(2).text())->text_fixed(2));
        ASSERT_EQ(da < db, static_cast<Wide>(a) < static_cast<Wide>(b) * 10);
    }
}

// The decimal library's own reading of a text and its own text of a value, made plain as the
// decimal's text is: the two that the decimal's faster reading and writing must agree with.
BID_UINT128 library_bits(const std::string& text) {
    _IDEC_flags flags = 0;
    // The library takes a non-const char pointer, hence the cast. Ties go away from zero, as in
    // the decimal's own rounding.
    return bid128_from_string(const_cast<char*>(text.c_str()), BID_ROUNDING_TIES_AWAY, &flags);
}

std::string library_text(const Decimal& value) {
    BID_UINT128 r;
    DecimalAccess::copy_out(value, &r);
    // Zeros come in many exponents and both signs, and all of them print as "0". With zero out of
    // the way, the stripping below cannot eat every digit.
    if (bid128_isZero(r)) return "0";
    char buffer[64];
    _IDEC_flags flags = 0;
    bid128_to_string(buffer, r, &flags);
    std::string s(buffer);
    bool negative = s.front() == '-';
    // The library writes a sign, the coefficient, an E and the exponent. From "+1250E-2" come the
    // digits "1250" and the exponent -2; stripping gives "125" and -1, and the result is "12.5".
    std::size_t e = s.find('E');
    std::string digits = s.substr(1, e - 1);
    int exponent = std::atoi(buffer + e + 1);
    // Zeros are dropped only while the exponent is negative, that is, only behind the point.
    // "+100E-1" stops at "10", because its remaining zero belongs to the whole number.
    while (exponent < 0 && !digits.empty() && digits.back() == '0') {
        digits.pop_back();
        ++exponent;
    }
    std::string out = negative ? "-" : "";
    if (exponent >= 0) return out + digits + std::string(static_cast<std::size_t>(exponent), '0');
    auto places = static_cast<std::size_t>(-exponent);
    // Digits "5" with exponent -3 become "0005" and then "0.005".
    if (digits.size() <= places) digits.insert(0, places - digits.size() + 1, '0');
    return out + digits.substr(0, digits.size() - places) + "." + digits.substr(digits.size() - places);
}

TEST(Decimal, ReadsAndWritesAsTheLibraryDoesOverManyValues) {
    std::uint64_t seed = 20261229;
    auto next = [&seed](std::uint64_t below) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return (seed >> 17) % below;
    };
    // Texts of every length up to 34 digits, with the point anywhere, zeros ahead and behind,
    // either sign, and the lengths around 19 digits (a coefficient of 64 bits) most often.
    std::vector<Decimal> values;
    for (int i = 0; i < 60000; ++i) {
        std::size_t length = i % 3 == 0 ? 17 + next(5) : 1 + next(34);
        std::string digits;
        for (std::size_t k = 0; k < length; ++k) digits += char('0' + next(10));
        if (next(4) == 0) digits.insert(0, next(4), '0');
        // `point` counts the digits behind the point: 0 puts it at the end, the full size puts it
        // ahead of all digits, and size + 1 means no point at all.
        std::size_t point = next(digits.size() + 2);
        std::string text = (next(3) == 0 ? "-" : next(8) == 0 ? "+" : "") + digits;
        if (point <= digits.size()) text.insert(text.size() - point, ".");
        // Zeros are added only behind a point, where they leave the value alone; on a whole number
        // they would multiply it by ten each.
        if (next(5) == 0 && point <= digits.size()) text.append(next(4), '0');
        auto parsed = Decimal::parse(text);
        ASSERT_TRUE(parsed) << text;
        // The library reads the text without the zeros that end its fraction.
        std::string plain = text;
        if (plain.find('.') != std::string::npos) {
            plain.erase(plain.find_last_not_of('0') + 1);
            if (plain.back() == '.') plain.pop_back();
            // A text such as "-.00" is stripped down to its sign, so one zero is put back to leave
            // a number for the library to read.
            if (plain.empty() || plain == "-" || plain == "+") plain += '0';
        }
        BID_UINT128 expected = library_bits(plain);
        // Zeros are compared by value, since their sign and exponent may differ in the bits. They
        // are also kept out of `values`, which supplies the divisors below.
        if (bid128_isZero(expected)) {
            ASSERT_EQ(*parsed, Decimal()) << text;
            ASSERT_EQ(parsed->text(), "0");
            continue;
        }
        BID_UINT128 got;
        DecimalAccess::copy_out(*parsed, &got);
        // Comparing bytes is stricter than comparing values: 1.5 and 1.50 are equal but have
        // different coefficients and exponents, so this also fixes which form parsing must
        // produce.
        ASSERT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << text;
        ASSERT_EQ(parsed->text(), library_text(*parsed)) << text;
        values.push_back(*parsed);
    }
    // Values that no text gives as they are: trailing zeros of a product, a positive exponent after
    // rounding to hundreds, a full 34 digits of a quotient, and their negatives.
    for (std::size_t i = 0; i + 1 < values.size(); i += 2) {
        const Decimal& a = values[i];
        const Decimal& b = values[i + 1];
        std::vector<Decimal> made{a * Decimal(10), a.round(-2), -a, a + b};
        if (!b.is_zero()) made.push_back(a / b);
        for (const Decimal& v : made) ASSERT_EQ(v.text(), library_text(v)) << a.text() << ", " << b.text();
    }
}

// One null operand is enough to make a result null, and dividing by null gives null instead of
// throwing. Num::parse turns an unreadable text into null as well, so bad input spreads the same
// way.
TEST(Num, NullSpreadsThroughArithmetic) {
    Num null;
    Num five(5);
    EXPECT_TRUE((null + five).is_null());
    EXPECT_TRUE((five - null).is_null());
    EXPECT_TRUE((null * five).is_null());
    EXPECT_TRUE((five / null).is_null());
    EXPECT_TRUE((-null).is_null());
    EXPECT_TRUE(null.round(2).is_null());
    EXPECT_FALSE(null.text());
    EXPECT_EQ((five * Num(d("1.2"))).text(), "6");
    EXPECT_EQ(null.or_zero(), Decimal());
    EXPECT_TRUE(Num::parse("abc").is_null());
    EXPECT_EQ(Num::parse("12.50").text(), "12.5");
}

TEST(Num, EveryComparisonWithNullIsFalse) {
    Num null;
    // The list includes a null, so null == null and null != null are both false. Code cannot
    // replace a != b by !(a == b), and has to ask is_null() to find a null.
    for (const Num& other : {Num(), Num(0), Num(-1), Num(1)}) {
        EXPECT_FALSE(null == other);
        EXPECT_FALSE(null != other);
        EXPECT_FALSE(null < other);
        EXPECT_FALSE(null > other);
        EXPECT_FALSE(null <= other);
        EXPECT_FALSE(null >= other);
        EXPECT_FALSE(other < null);
        EXPECT_FALSE(other >= null);
    }
    EXPECT_TRUE(Num(1) < Num(2));
    EXPECT_TRUE(Num(2) != Num(3));
    EXPECT_TRUE(Num(d("2.0")) == Num(2));
}

}  // namespace
}  // namespace rt
