// Dates by the proleptic Gregorian calendar, counted in days through std::chrono.
#include "runtime/values/datetime.h"

#include <chrono>
#include <cstdio>
#include <stdexcept>

namespace rt {

namespace {

namespace ch = std::chrono;

// The spreadsheets' day 0.
constexpr ch::sys_days serial_zero = ch::sys_days{ch::year{1899} / 12 / 30};

// Strips spaces only, not tabs or line ends; the result still points into the caller's text.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// Reads `min`..`max` digits at `pos`; -1 when there are none or too many.
int digits_at(std::string_view text, std::size_t& pos, std::size_t min, std::size_t max) {
    std::size_t start = pos;
    int value = 0;
    while (pos < text.size() && pos - start < max && text[pos] >= '0' && text[pos] <= '9') {
        value = value * 10 + (text[pos++] - '0');
    }
    // The loop stops at `max` digits, so a further digit means the number was too long: with a max
    // of 2, "123" gives -1 and not 12. `pos` has moved on even when the answer is -1.
    std::size_t count = pos - start;
    if (count < min) return -1;
    if (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') return -1;
    return value;
}

std::string two(int n) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02d", n);
    return buffer;
}

// Goes through the checking constructor, so a day count that lands outside the years 1 to 9999
// throws std::invalid_argument.
Date from_sys_days(ch::sys_days days) {
    ch::year_month_day ymd{days};
    return Date(static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
                static_cast<int>(static_cast<unsigned>(ymd.day())));
}

ch::sys_days to_sys_days(const Date& d) {
    return ch::sys_days{ch::year{d.year()} / ch::month{static_cast<unsigned>(d.month())} /
                        ch::day{static_cast<unsigned>(d.day())}};
}

}  // namespace

bool Date::valid(int year, int month, int day) {
    // The ranges come first because chrono keeps a month and a day in a single byte, where a large
    // number would not survive the cast. ok() then settles the length of the month: 2024-02-29
    // passes, 2023-02-29 does not.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return false;
    return ch::year_month_day{ch::year{year}, ch::month{static_cast<unsigned>(month)},
                              ch::day{static_cast<unsigned>(day)}}
        .ok();
}

Date::Date(int year, int month, int day) : year_(year), month_(month), day_(day) {
    if (!valid(year, month, day)) {
        throw std::invalid_argument("日期不存在: " + std::to_string(year) + "-" + std::to_string(month) + "-" +
                                    std::to_string(day));
    }
}

std::optional<Date> Date::parse(std::string_view text) {
    text = trimmed(text);
    std::size_t pos = 0;
    int year, month, day;
    // The compact form, "20240229". The length alone would not do, since "2024-1-5" has eight
    // characters too and belongs to the other branch. Each piece is a view of its own, hence `pos`
    // goes back to 0 between them.
    if (text.size() == 8 && text.find_first_not_of("0123456789") == std::string_view::npos) {
        year = digits_at(text.substr(0, 4), pos, 4, 4);
        pos = 0;
        month = digits_at(text.substr(4, 2), pos, 2, 2);
        pos = 0;
        day = digits_at(text.substr(6, 2), pos, 2, 2);
    } else {
        year = digits_at(text, pos, 4, 4);
        if (year < 0 || pos >= text.size()) return std::nullopt;
        char separator = text[pos];
        if (separator != '-' && separator != '/' && separator != '.') return std::nullopt;
        ++pos;
        month = digits_at(text, pos, 1, 2);
        // The second separator must repeat the first: "2024/1/5" is read, "2024-1/5" is refused.
        if (month < 0 || pos >= text.size() || text[pos] != separator) return std::nullopt;
        ++pos;
        day = digits_at(text, pos, 1, 2);
        if (day < 0 || pos != text.size()) return std::nullopt;
    }
    // Checked before constructing, so that a day such as 2023-02-30 answers nullopt where the
    // constructor would throw.
    if (!valid(year, month, day)) return std::nullopt;
    return Date(year, month, day);
}

// Zero padding to a fixed width makes the texts sort in the order of the dates.
std::string Date::text() const {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", year_, month_, day_);
    return buffer;
}

std::string Date::compact() const {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d%02d%02d", year_, month_, day_);
    return buffer;
}

// 1899-12-30 gives 0, 1900-01-01 gives 2 and 1900-03-01 gives 61; earlier days are negative.
long Date::serial() const { return static_cast<long>((to_sys_days(*this) - serial_zero).count()); }

Date Date::from_serial(long days) { return from_sys_days(serial_zero + ch::days{days}); }

// Counts real days across months and leap years: 2024-02-28 plus 2 is 2024-03-01. A negative count
// goes back.
Date Date::add_days(long days) const { return from_sys_days(to_sys_days(*this) + ch::days{days}); }

// Negative when `later` is in fact the earlier day, 0 for the same day.
long Date::days_until(const Date& later) const {
    return static_cast<long>((to_sys_days(later) - to_sys_days(*this)).count());
}

// chrono counts Sunday as 0, so the answer runs from 1 for Sunday to 7 for Saturday.
int Date::day_of_week() const { return static_cast<int>(ch::weekday{to_sys_days(*this)}.c_encoding()) + 1; }

Time::Time(int hour, int minute, int second) : hour_(hour), minute_(minute), second_(second) {
    // Second 60 is refused, which is why the clock turns a leap second into 59 before it builds a
    // Time.
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
        throw std::invalid_argument("时间不存在: " + std::to_string(hour) + ":" + std::to_string(minute) + ":" +
                                    std::to_string(second));
    }
}

std::optional<Time> Time::parse(std::string_view text) {
    text = trimmed(text);
    std::size_t pos = 0;
    int hour = digits_at(text, pos, 1, 2);
    if (hour < 0 || pos >= text.size() || text[pos] != ':') return std::nullopt;
    ++pos;
    // The hour may have one digit, the minute and second need two: "9:05" is read as 09:05:00,
    // "9:5" is refused.
    int minute = digits_at(text, pos, 2, 2);
    if (minute < 0) return std::nullopt;
    int second = 0;
    if (pos < text.size()) {
        if (text[pos] != ':') return std::nullopt;
        ++pos;
        second = digits_at(text, pos, 2, 2);
        if (second < 0 || pos != text.size()) return std::nullopt;
    }
    if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
    return Time(hour, minute, second);
}

std::string Time::text() const { return two(hour_) + ":" + two(minute_) + ":" + two(second_); }

std::optional<DateTime> DateTime::parse(std::string_view text) {
    // The books' own spellings, "yyyy-mm-dd" and "yyyy-mm-dd hh:mm:ss", read by the places of their
    // digits; anything else, or a day or time that does not exist, goes the long way, which reads
    // these the same.
    auto digits = [&](std::size_t at, std::size_t count) {
        // Indexes without a bounds check; the test of the text's length below has to come before
        // any call.
        int value = 0;
        for (std::size_t i = at; i < at + count; ++i) {
            if (text[i] < '0' || text[i] > '9') return -1;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    // Length 19 covers the highest place read, 18, and length 10 the day's last digit, 9. The text
    // is not yet trimmed here, so a padded one usually fails these tests and takes the long way.
    if ((text.size() == 10 || text.size() == 19) && text[4] == '-' && text[7] == '-') {
        const int year = digits(0, 4), month = digits(5, 2), day = digits(8, 2);
        if (year >= 0 && month >= 0 && day >= 0 && Date::valid(year, month, day)) {
            if (text.size() == 10) return DateTime(Date(year, month, day));
            if (text[10] == ' ' && text[13] == ':' && text[16] == ':') {
                const int hour = digits(11, 2), minute = digits(14, 2), second = digits(17, 2);
                if (hour >= 0 && minute >= 0 && second >= 0 && hour <= 23 && minute <= 59 && second <= 59)
                    return DateTime(Date(year, month, day), Time(hour, minute, second));
            }
        }
    }
    text = trimmed(text);
    // Trimming has to come first, or a leading space would be taken for the gap between day and
    // time. Time::parse trims its own part, so several spaces in the gap do no harm, while
    // "2024-01-05T" with nothing behind it is refused.
    std::size_t gap = text.find_first_of(" T");
    if (gap == std::string_view::npos) {
        auto date = Date::parse(text);
        if (!date) return std::nullopt;
        return DateTime(*date);
    }
    auto date = Date::parse(text.substr(0, gap));
    auto time = Time::parse(text.substr(gap + 1));
    if (!date || !time) return std::nullopt;
    return DateTime(*date, *time);
}

// Always carries the time, 19 characters in all, the longer of the two spellings that parse reads
// by their places.
std::string DateTime::text() const { return date_.text() + " " + time_.text(); }

}  // namespace rt
