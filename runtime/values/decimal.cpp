// Decimal on IEEE decimal128. The library is called by value, with the rounding mode and the
// status flags passed on each call (see the definitions in runtime/CMakeLists.txt).
#include "runtime/values/decimal.h"

#include <bid_conf.h>
#include <bid_functions.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "runtime/values/decimal_access.h"

namespace rt {

namespace {

// Ties go away from zero everywhere, so a result that needs more than 34 digits rounds the way
// the shop's rounding does.
constexpr _IDEC_round away = BID_ROUNDING_TIES_AWAY;
constexpr _IDEC_round toward_zero = BID_ROUNDING_TO_ZERO;

static_assert(sizeof(BID_UINT128) == 16);

BID_UINT128 raw(const Decimal& d) {
    BID_UINT128 r;
    DecimalAccess::copy_out(d, &r);
    return r;
}

Decimal wrap(BID_UINT128 r) { return DecimalAccess::copy_in(&r); }

// Only finite results reach the books; an overflow past 10^6144 would be an infinity.
Decimal checked(BID_UINT128 r, const char* what) {
    if (!bid128_isFinite(r)) throw std::overflow_error(std::string("数值超出范围: ") + what);
    return wrap(r);
}

BID_UINT128 from_text(const std::string& text) {
    _IDEC_flags flags = 0;
    return bid128_from_string(const_cast<char*>(text.c_str()), away, &flags);
}

// The exponent of the value as stored (the scale of its last digit), read from its bits: the
// 14 exponent bits follow the sign, shifted by two where the two steering bits are set.
int exponent_of(BID_UINT128 r) {
    std::uint64_t high = r.w[BID_HIGH_128W];
    bool steering = ((high >> 61) & 3) == 3;
    int biased = static_cast<int>((high >> (steering ? 47 : 49)) & 0x3FFF);
    return biased - 6176;
}

// 1E<exponent>, the quantum that quantize rounds to.
BID_UINT128 quantum(int exponent) { return from_text("1E" + std::to_string(exponent)); }

__extension__ using Coefficient = unsigned __int128;
constexpr std::uint64_t coefficient_high_bits = (std::uint64_t(1) << 49) - 1;
constexpr auto ten_to_19 = static_cast<Coefficient>(10'000'000'000'000'000'000ULL);
constexpr auto largest_coefficient = ten_to_19 * ten_to_19 / 10'000 - 1;  // 10^34 - 1

// The plain text of sign, coefficient digits and exponent: no trailing zeros after the point, a zero
// before a fraction that has no whole digit, zeros after a whole number of a positive exponent.
std::string plain_text(bool negative, std::string_view digits, int exponent) {
    while (exponent < 0 && digits.size() > 1 && digits.back() == '0') {
        digits.remove_suffix(1);
        ++exponent;
    }
    if (exponent < 0 && digits.back() == '0') {  // only zeros left: "0E-2" is caught before
        digits.remove_suffix(1);
        ++exponent;
    }
    // Written into one string of its length: the sign, the whole part and the fraction.
    std::string out;
    if (exponent >= 0) {
        out.resize((negative ? 1 : 0) + digits.size() + static_cast<std::size_t>(exponent));
        char* at = out.data();
        if (negative) *at++ = '-';
        at = std::copy(digits.begin(), digits.end(), at);
        std::fill_n(at, exponent, '0');
    } else {
        std::size_t places = static_cast<std::size_t>(-exponent);
        std::size_t zeros = digits.size() <= places ? places - digits.size() + 1 : 0;
        std::size_t whole = zeros + digits.size() - places;  // at least one
        // Zeros ahead of the point, the digits ahead of it, the point, zeros after it, the digits after it.
        const std::size_t leading = std::min(zeros, whole), ahead = whole > zeros ? whole - zeros : 0;
        const std::size_t after_point = zeros > whole ? zeros - whole : 0;
        out.resize((negative ? 1 : 0) + leading + ahead + 1 + after_point + (digits.size() - ahead));
        char* at = out.data();
        if (negative) *at++ = '-';
        at = std::fill_n(at, leading, '0');
        at = std::copy_n(digits.begin(), ahead, at);
        *at++ = '.';
        at = std::fill_n(at, after_point, '0');
        std::copy(digits.begin() + static_cast<std::ptrdiff_t>(ahead), digits.end(), at);
    }
    return out;
}

// The decimal of a coefficient of at most 19 digits and an exponent, as the library reads its text:
// the digits as they stand, no rounding and no other exponent.
BID_UINT128 encoded(bool negative, std::uint64_t coefficient, int exponent) {
    BID_UINT128 r;
    r.w[BID_LOW_128W] = coefficient;
    r.w[BID_HIGH_128W] = (negative ? std::uint64_t(1) << 63 : 0) | (static_cast<std::uint64_t>(exponent + 6176) << 49);
    return r;
}

BID_UINT128 rounded(BID_UINT128 r, int places, _IDEC_round mode) {
    // A value already as coarse as asked needs no rounding (and quantizing it could need more
    // digits than decimal128 holds).
    if (exponent_of(r) >= -places) return r;
    // A step coarser than the value's every digit leaves nothing, whichever way it rounds (and is
    // past what decimal128 can even write down).
    if (-static_cast<long long>(places) > exponent_of(r) + 34LL) return from_text("0");
    _IDEC_flags flags = 0;
    BID_UINT128 result = bid128_quantize(r, quantum(-places), mode, &flags);
    if (!bid128_isFinite(result)) throw std::overflow_error("数值超出范围: round");
    if (bid128_isZero(result)) result = bid128_abs(result);  // never a negative zero
    return result;
}

}  // namespace

void DecimalAccess::copy_out(const Decimal& d, void* bytes16) { std::memcpy(bytes16, &d.bits_, sizeof d.bits_); }

Decimal DecimalAccess::copy_in(const void* bytes16) {
    Decimal::Bits bits;
    std::memcpy(&bits, bytes16, sizeof bits);
    return Decimal(bits);
}

std::optional<Decimal> DecimalAccess::from_any_text(std::string_view text) {
    // Numbers as SQLite writes a REAL, such as "1.0e+20": sign, digits, point, exponent.
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
    if (i < text.size() && text[i] == '.') ++i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
    if (digits == 0) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t exponent_digits = 0;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++exponent_digits;
        if (exponent_digits == 0 || exponent_digits > 4) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;
    BID_UINT128 r = from_text(std::string(text));
    if (!bid128_isFinite(r)) return std::nullopt;
    if (bid128_isZero(r)) r = bid128_abs(r);
    return wrap(r);
}

Decimal::Decimal() : Decimal(0LL) {}
Decimal::Decimal(int value) : Decimal(static_cast<long long>(value)) {}
Decimal::Decimal(long value) : Decimal(static_cast<long long>(value)) {}
Decimal::Decimal(long long value) {
    BID_UINT128 r = bid128_from_int64(value);
    std::memcpy(&bits_, &r, sizeof r);
}

std::optional<Decimal> Decimal::parse(std::string_view text) {
    // The books' own texts ("12.5", "-3", "0.05"): a sign, at most 19 digits and a point, read in one
    // pass. The same coefficient and exponent as below: the zeros that end a fraction carry no digit.
    if (text.size() <= 21) {
        std::size_t i = 0;
        const bool negative = !text.empty() && text[0] == '-';
        if (!text.empty() && (text[0] == '-' || text[0] == '+')) ++i;
        std::uint64_t coefficient = 0;
        int digits = 0, places = -1;
        for (; i < text.size(); ++i) {
            const char c = text[i];
            if (c >= '0' && c <= '9') {
                coefficient = coefficient * 10 + static_cast<std::uint64_t>(c - '0');
                ++digits;
                if (places >= 0) ++places;
            } else if (c == '.' && places < 0) {
                places = 0;
            } else {
                break;
            }
        }
        if (i == text.size() && digits > 0 && digits <= 19) {
            if (coefficient == 0) return Decimal();
            int exponent = places > 0 ? -places : 0;
            while (exponent < 0 && coefficient % 10 == 0) {
                coefficient /= 10;
                ++exponent;
            }
            return wrap(encoded(negative, coefficient, exponent));
        }
    }
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);

    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    std::size_t i = 0;
    while (i < text.size() && digit(text[i])) ++i;
    std::string_view whole = text.substr(0, i), fraction;
    if (i < text.size() && text[i] == '.') {
        std::size_t start = ++i;
        while (i < text.size() && digit(text[i])) ++i;
        fraction = text.substr(start, i - start);
    }
    if (i != text.size() || (whole.empty() && fraction.empty())) return std::nullopt;

    // Leading zeros of the whole part and trailing zeros of the fraction carry no digit; anything
    // beyond decimal128's 34 digits could not be held exactly, so it is refused, not rounded.
    whole.remove_prefix(std::min(whole.find_first_not_of('0'), whole.size()));
    std::size_t last = fraction.find_last_not_of('0');
    fraction = fraction.substr(0, last == std::string_view::npos ? 0 : last + 1);
    std::size_t digits = whole.size() + fraction.size();
    if (whole.empty()) digits -= std::min(fraction.find_first_not_of('0'), fraction.size());
    if (digits > 34 || fraction.size() > 6000) return std::nullopt;
    if (digits == 0) return Decimal();

    // Up to 19 digits make a coefficient of 64 bits, which is put together here; longer ones go through
    // the library's reading of their text.
    if (whole.size() + fraction.size() <= 19) {
        std::uint64_t coefficient = 0;
        for (char c : whole) coefficient = coefficient * 10 + static_cast<std::uint64_t>(c - '0');
        for (char c : fraction) coefficient = coefficient * 10 + static_cast<std::uint64_t>(c - '0');
        return wrap(encoded(negative, coefficient, -static_cast<int>(fraction.size())));
    }
    std::string canonical;
    canonical.reserve(whole.size() + fraction.size() + 3);
    if (negative) canonical += '-';
    if (whole.empty())
        canonical += '0';
    else
        canonical += whole;
    if (!fraction.empty()) {
        canonical += '.';
        canonical += fraction;
    }
    return wrap(from_text(canonical));
}

std::string Decimal::text() const {
    BID_UINT128 r = raw(*this);
    std::uint64_t high = r.w[BID_HIGH_128W];
    // Infinities and NaNs, which no sum of the books makes, go by the library's own text.
    if (((high >> 61) & 3) == 3) {
        if (bid128_isZero(r)) return "0";
        char buffer[64];
        _IDEC_flags flags = 0;
        bid128_to_string(buffer, r, &flags);
        // The library writes "+1234E-2": a sign, the coefficient's digits and an exponent.
        std::string_view s(buffer);
        std::size_t e = s.find('E');
        return plain_text(s.front() == '-', s.substr(1, e - 1), std::atoi(buffer + e + 1));
    }
    // Every other value is a sign, 14 bits of exponent and a coefficient of 113 bits; one past 34
    // digits counts as zero, as it does for the library.
    auto coefficient = (static_cast<Coefficient>(high & coefficient_high_bits) << 64) | r.w[BID_LOW_128W];
    if (coefficient == 0 || coefficient > largest_coefficient) return "0";
    char digits[40];
    char* end = digits;
    if (coefficient >> 64) {
        // At most 34 digits: the first 15 and then 19 more, zeros ahead of them kept.
        auto head = static_cast<std::uint64_t>(coefficient / ten_to_19);
        auto tail = static_cast<std::uint64_t>(coefficient % ten_to_19);
        end = std::to_chars(end, digits + sizeof digits, head).ptr;
        char* tail_end = std::to_chars(end, digits + sizeof digits, tail).ptr;
        auto written = static_cast<std::size_t>(tail_end - end);
        std::memmove(end + (19 - written), end, written);
        std::fill_n(end, 19 - written, '0');
        end += 19;
    } else {
        end = std::to_chars(end, digits + sizeof digits, static_cast<std::uint64_t>(coefficient)).ptr;
    }
    return plain_text((high >> 63) != 0, std::string_view(digits, static_cast<std::size_t>(end - digits)),
                      exponent_of(r));
}

std::string Decimal::text_fixed(int places) const {
    std::string plain = round(places).text();
    if (places <= 0) return plain;
    std::size_t point = plain.find('.');
    std::size_t have = point == std::string::npos ? 0 : plain.size() - point - 1;
    if (point == std::string::npos) plain += '.';
    return plain + std::string(static_cast<std::size_t>(places) - have, '0');
}

Decimal Decimal::round(int places) const { return wrap(rounded(raw(*this), places, away)); }
Decimal Decimal::truncate(int places) const { return wrap(rounded(raw(*this), places, toward_zero)); }
Decimal Decimal::abs() const { return wrap(bid128_abs(raw(*this))); }

int Decimal::sign() const {
    BID_UINT128 r = raw(*this);
    if (bid128_isZero(r)) return 0;
    return bid128_isSigned(r) ? -1 : 1;
}

bool Decimal::is_integer() const { return exponent_of(raw(*this)) >= 0 || truncate(0) == *this; }

std::optional<long long> Decimal::to_integer() const {
    _IDEC_flags flags = 0;
    long long value = bid128_to_int64_int(raw(*this), &flags);
    if (flags & BID_INVALID_EXCEPTION) return std::nullopt;
    return value;
}

double Decimal::to_double() const {
    _IDEC_flags flags = 0;
    return bid128_to_binary64(raw(*this), away, &flags);
}

Decimal operator+(const Decimal& a, const Decimal& b) {
    _IDEC_flags flags = 0;
    return checked(bid128_add(raw(a), raw(b), away, &flags), "+");
}

Decimal operator-(const Decimal& a, const Decimal& b) {
    _IDEC_flags flags = 0;
    return checked(bid128_sub(raw(a), raw(b), away, &flags), "-");
}

Decimal operator*(const Decimal& a, const Decimal& b) {
    _IDEC_flags flags = 0;
    return checked(bid128_mul(raw(a), raw(b), away, &flags), "*");
}

Decimal operator/(const Decimal& a, const Decimal& b) {
    if (b.is_zero()) throw std::domain_error("除数不能为零");
    _IDEC_flags flags = 0;
    return checked(bid128_div(raw(a), raw(b), away, &flags), "/");
}

Decimal Decimal::operator-() const { return wrap(bid128_negate(raw(*this))); }

bool operator==(const Decimal& a, const Decimal& b) {
    _IDEC_flags flags = 0;
    return bid128_quiet_equal(raw(a), raw(b), &flags) != 0;
}

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
    _IDEC_flags flags = 0;
    if (bid128_quiet_less(raw(a), raw(b), &flags)) return std::strong_ordering::less;
    if (bid128_quiet_equal(raw(a), raw(b), &flags)) return std::strong_ordering::equal;
    return std::strong_ordering::greater;
}

Num Num::parse(std::string_view text) {
    auto d = Decimal::parse(text);
    return d ? Num(*d) : Num();
}

std::optional<std::string> Num::text() const {
    if (!value_) return std::nullopt;
    return value_->text();
}

Num operator+(const Num& a, const Num& b) {
    if (a.is_null() || b.is_null()) return Num();
    return a.value() + b.value();
}

Num operator-(const Num& a, const Num& b) {
    if (a.is_null() || b.is_null()) return Num();
    return a.value() - b.value();
}

Num operator*(const Num& a, const Num& b) {
    if (a.is_null() || b.is_null()) return Num();
    return a.value() * b.value();
}

Num operator/(const Num& a, const Num& b) {
    if (a.is_null() || b.is_null()) return Num();
    return a.value() / b.value();
}

}  // namespace rt
