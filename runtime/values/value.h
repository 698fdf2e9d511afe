// One value of a grid cell, an SQL parameter or result, or an expression: null, text, a decimal,
// an integer or a date-time. Conversions between them are explicit.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "runtime/values/datetime.h"
#include "runtime/values/decimal.h"

namespace rt {

struct Null {
    friend bool operator==(Null, Null) = default;
};

class Value {
  public:
    using Variant = std::variant<Null, std::string, Decimal, long long, Date, DateTime, Time>;

    Value() = default;  // null
    Value(Null) {}
    Value(std::string text) : v_(std::move(text)) {}
    Value(const char* text) {  // a null pointer is a null value
        if (text) v_ = std::string(text);
    }
    Value(std::string_view text) : v_(std::in_place_type<std::string>, text) {}
    Value(const Decimal& d) : v_(d) {}
    Value(const Num& n) {
        if (!n.is_null()) v_ = n.value();
    }
    Value(int i) : v_(static_cast<long long>(i)) {}
    Value(long i) : v_(static_cast<long long>(i)) {}
    Value(long long i) : v_(i) {}
    Value(bool b) : v_(static_cast<long long>(b ? 1 : 0)) {}
    Value(const Date& d) : v_(d) {}
    Value(const DateTime& d) : v_(d) {}
    Value(const Time& t) : v_(t) {}
    Value(const std::optional<std::string>& t) {
        if (t) v_ = *t;
    }

    bool is_null() const { return std::holds_alternative<Null>(v_); }
    bool is_text() const { return std::holds_alternative<std::string>(v_); }
    bool is_decimal() const { return std::holds_alternative<Decimal>(v_); }
    bool is_integer() const { return std::holds_alternative<long long>(v_); }
    bool is_number() const { return is_decimal() || is_integer(); }
    const Variant& variant() const { return v_; }

    // Conversions: null stays null; text that does not read as the type gives null.
    std::optional<std::string> as_text() const&;  // numbers as plain text, dates as yyyy-mm-dd[ hh:mm:ss]
    std::optional<std::string> as_text() &&;      // the same, a text moved out of a value about to go
    Num as_num() const;
    std::optional<long long> as_integer() const;
    std::optional<Date> as_date() const;
    std::optional<DateTime> as_datetime() const;
    // Text for display and for the scenario language: null becomes "".
    std::string display() const;

    // Exact equality of kind and content (null equals null): for "did the value change".
    friend bool operator==(const Value& a, const Value& b);

  private:
    Variant v_;
};

}  // namespace rt
