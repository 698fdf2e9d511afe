#include "qsheet/worksheet/cell_value.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace qsheet {
namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// Reads digits at `at`, at most `most` of them; false when there are none.
bool digits(std::string_view s, std::size_t& at, int most, int& value) {
    std::size_t start = at;
    value = 0;
    while (at < s.size() && at - start < std::size_t(most) && s[at] >= '0' && s[at] <= '9')
        value = value * 10 + (s[at++] - '0');
    return at > start;
}

long days_from_civil(int y, int m, int d) {
    y -= m <= 2;
    long era = (y >= 0 ? y : y - 399) / 400;
    long yoe = y - era * 400;
    long doy = (153L * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

int days_in_month(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : days[m - 1];
}

// The serial of the date at the start of `s`; `at` moves past it.
std::optional<long> date_part(std::string_view s, std::size_t& at) {
    int y = 0, m = 0, d = 0;
    if (!digits(s, at, 4, y) || at >= s.size()) return std::nullopt;
    char separator = s[at];
    if (separator != '-' && separator != '/' && separator != '.') return std::nullopt;
    ++at;
    if (!digits(s, at, 2, m) || at >= s.size() || s[at] != separator) return std::nullopt;
    ++at;
    if (!digits(s, at, 2, d)) return std::nullopt;
    if (y < 1900 || m < 1 || m > 12 || d < 1 || d > days_in_month(y, m)) return std::nullopt;
    long serial = days_from_civil(y, m, d) - days_from_civil(1899, 12, 30);
    // Excel counts a 29 February 1900 that never was, so serials before March 1900 show a day off.
    if (serial < 61) return std::nullopt;
    return serial;
}

std::optional<long> time_part(std::string_view s, std::size_t& at) {
    int h = 0, mi = 0, sec = 0;
    if (!digits(s, at, 2, h) || at >= s.size() || s[at] != ':') return std::nullopt;
    ++at;
    if (!digits(s, at, 2, mi)) return std::nullopt;
    if (at < s.size() && s[at] == ':') {
        ++at;
        if (!digits(s, at, 2, sec)) return std::nullopt;
        if (at < s.size() && s[at] == '.') {  // fractions of a second are not counted
            ++at;
            int fraction = 0;
            while (at < s.size() && digits(s, at, 9, fraction)) {
            }
        }
    }
    if (h > 23 || mi > 59 || sec > 59) return std::nullopt;
    return h * 3600L + mi * 60L + sec;
}

// A plain decimal of at most 15 digits, as the books' figures are: a whole number below 2^53 and a power of
// ten up to 10^15 are both exact doubles, so their quotient, rounded once, is the double nearest to the
// text's value, the one the general reading finds. Anything else is left to the general reading.
std::optional<double> plain_decimal(std::string_view text) {
    static constexpr double powers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    std::size_t at = 0;
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) ++at;
    std::uint64_t whole = 0;
    int count = 0, places = 0;
    bool point = false;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c >= '0' && c <= '9') {
            if (++count > 15) return std::nullopt;
            whole = whole * 10 + std::uint64_t(c - '0');
            places += point ? 1 : 0;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (count == 0) return std::nullopt;
    const double value = double(whole) / powers[places];
    return negative ? -value : value;
}

}  // namespace

std::optional<double> read_number(std::string_view text) {
    text = trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (auto plain = plain_decimal(text)) return plain;
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

namespace {

// A date, optionally followed by a time; the time counts only for a date and time.
std::optional<double> date_and_time(std::string_view text, bool with_time) {
    text = trim(text);
    std::size_t at = 0;
    auto date = date_part(text, at);
    if (!date) return std::nullopt;
    if (at == text.size()) return double(*date);
    if (text[at] != ' ' && text[at] != 'T') return std::nullopt;
    ++at;
    auto seconds = time_part(text, at);
    if (!seconds || at != text.size()) return std::nullopt;
    return double(*date) + (with_time ? double(*seconds) / 86400.0 : 0.0);
}

}  // namespace

std::optional<double> read_date(std::string_view text) { return date_and_time(text, false); }
std::optional<double> read_date_time(std::string_view text) { return date_and_time(text, true); }

std::optional<double> read_time(std::string_view text) {
    text = trim(text);
    std::size_t at = 0;
    auto seconds = time_part(text, at);
    if (!seconds || at != text.size()) return std::nullopt;
    return double(*seconds) / 86400.0;
}

}  // namespace qsheet
