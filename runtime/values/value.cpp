// Conversions of a cell's value between its kinds.
#include "runtime/values/value.h"

#include <type_traits>
#include <utility>

namespace rt {

namespace {

// Joins several lambdas into one overloaded callable, so that std::visit picks the lambda by the
// kind held.
template <class... F>
struct Visitor : F... {
    using F::operator()...;
};
template <class... F>
Visitor(F...) -> Visitor<F...>;

}  // namespace

// Only a held text is moved out, so the value's text must not be relied on afterwards. The other
// kinds are formatted by the const overload.
std::optional<std::string> Value::as_text() && {
    if (auto* s = std::get_if<std::string>(&v_)) return std::move(*s);
    return std::as_const(*this).as_text();
}

std::optional<std::string> Value::as_text() const& {
    // The last, generic lambda takes Date, DateTime and Time. A kind added to the variant would
    // land there too and would need a text() of its own.
    return std::visit(Visitor{
                          [](Null) -> std::optional<std::string> { return std::nullopt; },
                          [](const std::string& s) -> std::optional<std::string> { return s; },
                          [](const Decimal& d) -> std::optional<std::string> { return d.text(); },
                          [](long long i) -> std::optional<std::string> { return std::to_string(i); },
                          [](const auto& date_or_time) -> std::optional<std::string> { return date_or_time.text(); },
                      },
                      v_);
}

// Null and the date and time kinds fall through to a null number.
Num Value::as_num() const {
    if (auto* d = std::get_if<Decimal>(&v_)) return *d;
    if (auto* i = std::get_if<long long>(&v_)) return Num(*i);
    if (auto* s = std::get_if<std::string>(&v_)) return Num::parse(*s);
    return Num();
}

std::optional<long long> Value::as_integer() const {
    if (auto* i = std::get_if<long long>(&v_)) return *i;
    Num n = as_num();
    // Null is tested first, since value() is meant for a number that is there. A fraction is not
    // rounded: the text "2.5" gives null.
    if (n.is_null() || !n.value().is_integer()) return std::nullopt;
    return n.value().to_integer();
}

std::optional<Date> Value::as_date() const {
    if (auto* d = std::get_if<Date>(&v_)) return *d;
    if (auto* dt = std::get_if<DateTime>(&v_)) return dt->date();
    if (auto* s = std::get_if<std::string>(&v_)) {
        // Text is read as a date-time and its time part dropped. A bare Time has no date and gives
        // null.
        if (auto dt = DateTime::parse(*s)) return dt->date();
    }
    return std::nullopt;
}

std::optional<DateTime> Value::as_datetime() const {
    if (auto* dt = std::get_if<DateTime>(&v_)) return *dt;
    if (auto* d = std::get_if<Date>(&v_)) return DateTime(*d);
    if (auto* s = std::get_if<std::string>(&v_)) return DateTime::parse(*s);
    return std::nullopt;
}

std::string Value::display() const { return as_text().value_or(std::string()); }

// The variant compares the kind before the content, so the integer 1 and the text "1" differ.
bool operator==(const Value& a, const Value& b) { return a.v_ == b.v_; }

}  // namespace rt
