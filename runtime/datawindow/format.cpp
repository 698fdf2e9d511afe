#include "runtime/datawindow/format.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

#include "runtime/values/text.h"

namespace rt::dw {

namespace {

// A date pattern holds a doubled y, d, h or s in either case.
bool is_date_format(std::string_view f) {
    for (std::size_t i = 0; i + 1 < f.size(); ++i) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(f[i])));
        if ((c == 'y' || c == 'd' || c == 'h' || c == 's') && std::tolower(static_cast<unsigned char>(f[i + 1])) == c)
            return true;
    }
    return false;
}

std::string_view trimmed(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

std::string two(int n) { return n < 10 ? "0" + std::to_string(n) : std::to_string(n); }

// Date and time patterns: yyyy yy mm m dd d hh h nn/mm (minutes after hours) ss; anything else is literal.
std::string format_datetime(const DateTime& dt, std::string_view f) {
    std::string out;
    bool after_hour = false;
    for (std::size_t i = 0; i < f.size();) {
        char c = static_cast<char>(std::tolower(static_cast<unsigned char>(f[i])));
        std::size_t run = 1;
        while (i + run < f.size() && std::tolower(static_cast<unsigned char>(f[i + run])) == c) ++run;
        if (c == 'y')
            out += run >= 4 ? std::to_string(dt.date().year()) : two(dt.date().year() % 100);
        else if (c == 'm' && !after_hour)
            out += run >= 2 ? two(dt.date().month()) : std::to_string(dt.date().month());
        else if (c == 'm' || c == 'n')
            out += run >= 2 ? two(dt.time().minute()) : std::to_string(dt.time().minute());
        else if (c == 'd')
            out += run >= 2 ? two(dt.date().day()) : std::to_string(dt.date().day());
        else if (c == 'h')
            out += run >= 2 ? two(dt.time().hour()) : std::to_string(dt.time().hour());
        else if (c == 's')
            out += run >= 2 ? two(dt.time().second()) : std::to_string(dt.time().second());
        else
            out.append(f.substr(i, run));
        if (c == 'h') after_hour = true;
        if (c == 'd' || c == 'y') after_hour = false;
        i += run;
    }
    return out;
}

// One section of a number pattern, taken apart once: the text around its digits, its places and
// its grouping.
struct NumberSection {
    bool digits = false;  // without '#' or '0' the section is shown as it stands
    std::string before, after;
    int max_places = 0, min_places = 0, min_int = 0;
    bool grouped = false;
};

NumberSection read_section(std::string_view section) {
    NumberSection out;
    std::size_t first = section.find_first_of("#0");
    if (first == std::string_view::npos) {
        out.before = std::string(section);
        return out;
    }
    out.digits = true;
    std::size_t last = section.find_last_of("#0");
    out.before = std::string(section.substr(0, first));
    out.after = std::string(section.substr(last + 1));
    std::string_view body = section.substr(first, last - first + 1);
    auto point = body.find('.');
    std::string_view whole = body.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? std::string_view() : body.substr(point + 1);
    for (char c : fraction) {
        if (c == '0' || c == '#') ++out.max_places;
        if (c == '0') out.min_places = out.max_places;
    }
    for (char c : whole) out.min_int += c == '0';
    out.grouped = whole.find(',') != std::string_view::npos;
    return out;
}

// Number patterns: '#' and '0' digits, ',' grouping, '.' the point; text around them is kept; a
// second section after ';' is for negative numbers.
struct NumberPattern {
    NumberSection positive, negative;
    bool own_negative = false;
};

NumberPattern read_pattern(std::string_view format) {
    NumberPattern out;
    auto semi = format.find(';');
    out.own_negative = semi != std::string_view::npos;
    out.positive = read_section(format.substr(0, semi));
    if (out.own_negative) out.negative = read_section(format.substr(semi + 1));
    return out;
}

// What a format is, read once: a list shows one format in every row.
struct Shape {
    enum class Kind { general, date, number } kind = Kind::general;
    std::string format;  // as the caller gave it
    std::string text;    // without the blanks around it
    NumberPattern number;
};

Shape read_shape(std::string_view format) {
    Shape out;
    out.format = std::string(format);
    const std::string_view f = trimmed(format);
    out.text = std::string(f);
    if (f.empty() || text::iequals(f, "[general]")) return out;
    if (is_date_format(f)) {
        out.kind = Shape::Kind::date;
        return out;
    }
    out.kind = Shape::Kind::number;
    out.number = read_pattern(f);
    return out;
}

// The last formats read are kept, so that a column of 100,000 figures reads its format once.
const Shape& shape_of(std::string_view format) {
    constexpr std::size_t kept = 8;
    thread_local std::array<std::optional<Shape>, kept> shapes;
    thread_local std::size_t next = 0;
    for (const auto& shape : shapes)
        if (shape && shape->format == format) return *shape;
    auto& slot = shapes[next];
    next = (next + 1) % kept;
    slot = read_shape(format);
    return *slot;
}

std::string format_number(const Decimal& value, const NumberPattern& pattern) {
    const bool negative = value.sign() < 0;
    const NumberSection& s = negative && pattern.own_negative ? pattern.negative : pattern.positive;
    if (!s.digits) return s.before;
    const Decimal rounded = value.abs().round(s.max_places);
    const std::string plain = rounded.text();
    const auto dot = plain.find('.');
    std::string_view int_part = std::string_view(plain).substr(0, dot);
    std::string_view frac_part =
        dot == std::string::npos ? std::string_view() : std::string_view(plain).substr(dot + 1);
    if (int_part == "0" && s.min_int == 0) int_part = {};
    const std::size_t int_zeros = static_cast<std::size_t>(std::max(0, s.min_int - static_cast<int>(int_part.size())));
    const std::size_t frac_zeros =
        static_cast<std::size_t>(std::max(0, s.min_places - static_cast<int>(frac_part.size())));
    const std::size_t int_digits = int_part.size() + int_zeros;
    const bool sign = negative && !pattern.own_negative && !rounded.is_zero();

    std::string out;
    out.reserve(1 + s.before.size() + int_digits + int_digits / 3 + 1 + frac_part.size() + frac_zeros + s.after.size());
    if (sign) out += '-';
    out += s.before;
    // The whole part, padded with zeros to the pattern's least, grouped by thousands from the right.
    for (std::size_t i = 0; i < int_digits; ++i) {
        if (s.grouped && i > 0 && (int_digits - i) % 3 == 0) out += ',';
        out += i < int_zeros ? '0' : int_part[i - int_zeros];
    }
    if (!frac_part.empty() || frac_zeros > 0) {
        out += '.';
        out += frac_part;
        out.append(frac_zeros, '0');
    } else if (int_digits == 0) {
        out += '0';
    }
    out += s.after;
    return out;
}

}  // namespace

std::string format_value(const Value& value, std::string_view format) {
    if (value.is_null()) return "";
    const Shape& shape = shape_of(format);
    switch (shape.kind) {
        case Shape::Kind::general:
            return value.display();
        case Shape::Kind::date: {
            std::optional<DateTime> dt;
            if (const auto* t = std::get_if<Time>(&value.variant()))
                dt = DateTime(Date(), *t);
            else
                dt = value.as_datetime();
            return dt ? format_datetime(*dt, shape.text) : value.display();
        }
        case Shape::Kind::number:
            break;
    }
    if (const auto* d = std::get_if<Decimal>(&value.variant())) return format_number(*d, shape.number);
    if (value.is_number() || (value.is_text() && !value.as_num().is_null()))
        return format_number(value.as_num().value(), shape.number);
    return value.display();
}

}  // namespace rt::dw
