// Calendar dates and date-times, as the books store them: "yyyy-mm-dd" and "yyyy-mm-dd hh:mm:ss".
#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

class Date {
  public:
    Date() = default;                    // 1900-01-01
    Date(int year, int month, int day);  // throws std::invalid_argument for a day that does not exist
    // "yyyy-mm-dd", also "yyyy/mm/dd", "yyyy.mm.dd", "yyyymmdd", with one-digit months and days.
    static std::optional<Date> parse(std::string_view text);
    static bool valid(int year, int month, int day);

    int year() const { return year_; }
    int month() const { return month_; }
    int day() const { return day_; }
    std::string text() const;     // yyyy-mm-dd
    std::string compact() const;  // yyyymmdd
    long serial() const;          // days since 1899-12-30 (the spreadsheets' day 0)
    static Date from_serial(long days);
    Date add_days(long days) const;            // RelativeDate
    long days_until(const Date& later) const;  // DaysAfter
    int day_of_week() const;                   // 1 Sunday .. 7 Saturday

    friend bool operator==(const Date&, const Date&) = default;
    friend std::strong_ordering operator<=>(const Date&, const Date&) = default;

  private:
    int year_ = 1900, month_ = 1, day_ = 1;
};

class Time {
  public:
    Time() = default;
    Time(int hour, int minute, int second);
    static std::optional<Time> parse(std::string_view text);  // hh:mm[:ss]
    int hour() const { return hour_; }
    int minute() const { return minute_; }
    int second() const { return second_; }
    std::string text() const;  // hh:mm:ss
    friend bool operator==(const Time&, const Time&) = default;
    friend std::strong_ordering operator<=>(const Time&, const Time&) = default;

  private:
    int hour_ = 0, minute_ = 0, second_ = 0;
};

class DateTime {
  public:
    DateTime() = default;
    DateTime(Date date, Time time = {}) : date_(date), time_(time) {}
    // "yyyy-mm-dd hh:mm:ss", or a date alone (midnight).
    static std::optional<DateTime> parse(std::string_view text);
    const Date& date() const { return date_; }
    const Time& time() const { return time_; }
    std::string text() const;  // yyyy-mm-dd hh:mm:ss
    friend bool operator==(const DateTime&, const DateTime&) = default;
    friend std::strong_ordering operator<=>(const DateTime&, const DateTime&) = default;

  private:
    Date date_;
    Time time_;
};

}  // namespace rt
