#include "runtime/datawindow/format.h"

#include <cctype>

#include "runtime/values/text.h"

namespace rt::dw {

namespace {

bool is_date_format(std::string_view f) {
    std::string s = text::lower(f);
    return s.find("yy") != std::string::npos || s.find("dd") != std::string::npos ||
           s.find("hh") != std::string::npos || s.find("ss") != std::string::npos;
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

std::string group_thousands(const std::string& digits) {
    std::string out;
    int count = 0;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (count > 0 && count % 3 == 0) out.insert(out.begin(), ',');
        out.insert(out.begin(), *it);
        ++count;
    }
    return out;
}

// Number patterns: '#' and '0' digits, ',' grouping, '.' the point; text around them is kept; a
// second section after ';' is for negative numbers.
std::string format_number(const Decimal& value, std::string_view format) {
    std::string_view section = format;
    bool negative = value.sign() < 0;
    bool own_negative = false;
    if (auto semi = format.find(';'); semi != std::string_view::npos) {
        if (negative) {
            section = format.substr(semi + 1);
            own_negative = true;
        } else {
            section = format.substr(0, semi);
        }
    }
    std::size_t first = section.find_first_of("#0");
    if (first == std::string_view::npos) return std::string(section);
    std::size_t last = section.find_last_of("#0");
    std::string_view body = section.substr(first, last - first + 1);
    auto point = body.find('.');
    std::string_view whole = body.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? std::string_view() : body.substr(point + 1);
    int max_places = 0, min_places = 0;
    for (char c : fraction) {
        if (c == '0' || c == '#') ++max_places;
        if (c == '0') min_places = max_places;
    }
    std::string plain = value.abs().round(max_places).text();
    auto dot = plain.find('.');
    std::string int_part = plain.substr(0, dot);
    std::string frac_part = dot == std::string::npos ? "" : plain.substr(dot + 1);
    while (static_cast<int>(frac_part.size()) < min_places) frac_part += '0';
    int min_int = 0;
    for (char c : whole) min_int += c == '0';
    if (int_part == "0" && min_int == 0) int_part.clear();
    while (static_cast<int>(int_part.size()) < min_int) int_part.insert(int_part.begin(), '0');
    if (whole.find(',') != std::string_view::npos) int_part = group_thousands(int_part);
    std::string number = int_part + (frac_part.empty() ? "" : "." + frac_part);
    if (number.empty()) number = "0";
    bool zero = value.abs().round(max_places).is_zero();
    std::string sign = negative && !own_negative && !zero ? "-" : "";
    return sign + std::string(section.substr(0, first)) + number + std::string(section.substr(last + 1));
}

}  // namespace

std::string format_value(const Value& value, std::string_view format) {
    if (value.is_null()) return "";
    std::string f = text::trim(format);
    if (f.empty() || text::iequals(f, "[general]")) return value.display();
    if (is_date_format(f)) {
        std::optional<DateTime> dt;
        if (const auto* t = std::get_if<Time>(&value.variant()))
            dt = DateTime(Date(), *t);
        else
            dt = value.as_datetime();
        return dt ? format_datetime(*dt, f) : value.display();
    }
    if (value.is_number() || (value.is_text() && !value.as_num().is_null())) {
        Num n = value.as_num();
        return format_number(n.value(), f);
    }
    return value.display();
}

}  // namespace rt::dw
