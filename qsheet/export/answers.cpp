#include "qsheet/export/answers.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace qsheet {

std::string trim_blanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return std::string(text);
}

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool ends_with(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

bool starts_with(std::string_view text, std::string_view head) { return text.substr(0, head.size()) == head; }

Answer of_split_describe(std::string_view answer) {
    if (answer.empty() || answer == "!" || answer == "?") return {};
    auto tab = answer.find('\t');
    if (tab == std::string_view::npos) return {trim_blanks(answer), ""};
    std::string expression(answer.substr(tab + 1));
    if (!expression.empty() && expression.back() == '"') {
        expression.pop_back();
        expression = trim_blanks(expression);
    }
    std::string_view value = answer.substr(0, tab);
    if (!value.empty() && value.front() == '"') value.remove_prefix(1);
    return {trim_blanks(value), expression};
}

long to_long(std::string_view text) {
    std::string t = trim_blanks(text);
    if (t.empty()) return 0;
    const char* begin = t.data();
    if (*begin == '+') ++begin;
    long value = 0;
    auto [end, error] = std::from_chars(begin, t.data() + t.size(), value);
    if (error == std::errc() && end == t.data() + t.size()) return value;
    // A decimal answer: cut toward zero, as a whole number is wanted.
    char* stop = nullptr;
    double d = std::strtod(t.c_str(), &stop);
    if (stop != t.c_str() + t.size() || !std::isfinite(d) || std::fabs(d) > 2.1e9) return 0;
    return static_cast<long>(d);
}

std::vector<std::string> of_split(std::string_view text, std::string_view separator) {
    std::vector<std::string> parts;
    if (trim_blanks(text).empty()) return parts;
    if (separator.empty()) return {std::string(text)};
    std::string upper_text = lower(text), upper_separator = lower(separator);
    std::size_t start = 0;
    for (auto at = upper_text.find(upper_separator); at != std::string::npos;
         at = upper_text.find(upper_separator, start)) {
        parts.emplace_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    if (start < text.size()) parts.emplace_back(text.substr(start));
    return parts;
}

std::string of_join(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (const std::string& p : parts) {
        if (p.empty()) continue;
        if (!out.empty()) out += separator;
        out += p;
    }
    return out;
}

std::string of_replace_all(std::string text, std::string_view from, std::string_view to) {
    if (from.empty()) return text;
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// A fixed screen of 96 dots to the inch with the usual system font: 32 report units are 7 pixels across,
// and 4 units one pixel down.
long units_to_pixels(long units, Axis axis) {
    return axis == Axis::x ? static_cast<long>(std::lround(static_cast<double>(units) * 7.0 / 32.0))
                           : static_cast<long>(std::lround(static_cast<double>(units) / 4.0));
}

long pixels_to_units(long pixels, Axis axis) {
    return axis == Axis::x ? static_cast<long>(std::lround(static_cast<double>(pixels) * 32.0 / 7.0)) : pixels * 4;
}

long to_report_units(long units, std::string_view report_units, Axis axis) {
    if (report_units == "1") return units_to_pixels(units, axis);
    if (report_units == "2") return static_cast<long>(static_cast<double>(units_to_pixels(units, axis)) * 10.41);
    if (report_units == "3") return static_cast<long>(static_cast<double>(units_to_pixels(units, axis)) * 26.46);
    return units;
}

long from_report_units(double value, std::string_view report_units, Axis axis) {
    if (report_units == "1") return pixels_to_units(static_cast<long>(value), axis);
    if (report_units == "2") return pixels_to_units(static_cast<long>(value * 96 / 1000), axis);
    if (report_units == "3") return pixels_to_units(static_cast<long>(value * 37.8 / 1000), axis);
    return static_cast<long>(value);
}

}  // namespace qsheet
