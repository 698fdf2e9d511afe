// Exact decimal numbers for money and quantities: 34 significant digits, never binary floating point.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

class Decimal {
  public:
    Decimal();  // 0
    Decimal(int value);
    Decimal(long value);
    Decimal(long long value);

    // Plain number text: an optional sign, digits, an optional point and digits ("-0.5", ".5", "5.").
    // Blanks around it are allowed, for a box's text reaches here as the operator typed it; a blank
    // inside it is not ("1 000", "- 5"). No grouping, no exponent, no "1e400", no more than 34
    // significant digits (they could not be held exactly); nothing else parses.
    static std::optional<Decimal> parse(std::string_view text);

    // Plain text: no grouping, no exponent, no trailing zeros after the point, never "-0".
    std::string text() const;
    // Text with exactly `places` decimals (rounded half away from zero), for display.
    std::string text_fixed(int places) const;

    // Half away from zero, to `places` decimals (may be negative: -2 rounds to hundreds).
    Decimal round(int places) const;
    Decimal truncate(int places) const;
    Decimal abs() const;
    int sign() const;  // -1, 0 or 1
    bool is_zero() const { return sign() == 0; }
    bool is_integer() const;
    // The integer part, when it fits.
    std::optional<long long> to_integer() const;
    // Only for the screen and the workbook's number cells; never on the way to the books.
    double to_double() const;

    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    // Division by zero throws std::domain_error.
    friend Decimal operator/(const Decimal& a, const Decimal& b);
    Decimal operator-() const;
    Decimal& operator+=(const Decimal& b) { return *this = *this + b; }
    Decimal& operator-=(const Decimal& b) { return *this = *this - b; }
    Decimal& operator*=(const Decimal& b) { return *this = *this * b; }

    friend bool operator==(const Decimal& a, const Decimal& b);
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);

  private:
    struct Bits {
        std::uint64_t w[2];
    };
    explicit Decimal(Bits bits) : bits_(bits) {}
    Bits bits_;
    friend struct DecimalAccess;
};

// A decimal that may be null, as the values of the books and the grids may be. Arithmetic with a
// null operand gives null; every comparison with a null operand is false (so a test takes its
// other branch), which is why the usual operators of std::optional are not offered here.
class Num {
  public:
    Num() = default;  // null
    Num(const Decimal& value) : value_(value) {}
    Num(int value) : value_(Decimal(value)) {}
    Num(long value) : value_(Decimal(value)) {}
    Num(long long value) : value_(Decimal(value)) {}
    static Num null() { return Num(); }
    // Null for text that is not a number.
    static Num parse(std::string_view text);

    bool is_null() const { return !value_; }
    explicit operator bool() const = delete;
    const Decimal& value() const { return *value_; }  // only after !is_null()
    Decimal value_or(const Decimal& fallback) const { return value_ ? *value_ : fallback; }
    Decimal or_zero() const { return value_or(Decimal()); }
    Num round(int places) const { return value_ ? Num(value_->round(places)) : Num(); }
    // Plain text, or null.
    std::optional<std::string> text() const;

    friend Num operator+(const Num& a, const Num& b);
    friend Num operator-(const Num& a, const Num& b);
    friend Num operator*(const Num& a, const Num& b);
    friend Num operator/(const Num& a, const Num& b);
    Num operator-() const { return value_ ? Num(-*value_) : Num(); }

    friend bool operator==(const Num& a, const Num& b) { return a.value_ && b.value_ && *a.value_ == *b.value_; }
    friend bool operator!=(const Num& a, const Num& b) { return a.value_ && b.value_ && !(*a.value_ == *b.value_); }
    friend bool operator<(const Num& a, const Num& b) { return a.value_ && b.value_ && *a.value_ < *b.value_; }
    friend bool operator>(const Num& a, const Num& b) { return a.value_ && b.value_ && *a.value_ > *b.value_; }
    friend bool operator<=(const Num& a, const Num& b) { return a.value_ && b.value_ && *a.value_ <= *b.value_; }
    friend bool operator>=(const Num& a, const Num& b) { return a.value_ && b.value_ && *a.value_ >= *b.value_; }

  private:
    std::optional<Decimal> value_;
};

}  // namespace rt
