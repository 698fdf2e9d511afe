/*
 * Pins down how dates and moments are read from text, written back, counted and compared, and how
 * the clock can be held still. Parsing answers a bad text with an empty result, while the
 * constructors throw std::invalid_argument for parts out of range. The clock is state shared by
 * the whole process, so a test that sets it has to let it go again.
 */
#include "runtime/values/datetime.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "runtime/values/clock.h"

namespace rt {
namespace {

TEST(Date, ParsesTheFormsAnOperatorTypes) {
    struct Case {
        const char* text;
        const char* date;
    };
    const Case cases[] = {
        {"2014-03-05", "2014-03-05"}, {"2014/3/5", "2014-03-05"},   {"2014.03.05", "2014-03-05"},
        {"20140305", "2014-03-05"},   {"2012-02-29", "2012-02-29"}, {"2000-02-29", "2000-02-29"},
    };
    for (const Case& c : cases) {
        auto date = Date::parse(c.text);
        ASSERT_TRUE(date) << c.text;
        EXPECT_EQ(date->text(), c.date);
    }
    // The separator must be the same in both places, month and day take at most two digits, the
    // year takes four, and nothing may follow the day. 1900 is no leap year because 400 does not
    // divide it, while 2000-02-29 is accepted above.
    for (const char* bad : {"", "2014-13-01", "2014-02-30", "2013-02-29", "1900-02-29", "2014-3", "14-03-05",
                            "2014-03/05", "2014-03-05x", "201403050", "2014-003-05", "abcd-ef-gh"}) {
        EXPECT_FALSE(Date::parse(bad)) << bad;
    }
    EXPECT_THROW(Date(2014, 2, 29), std::invalid_argument);
    EXPECT_EQ(Date(2014, 3, 5).compact(), "20140305");
}

TEST(Date, CountsDays) {
    Date d(2014, 2, 28);
    EXPECT_EQ(d.add_days(1), Date(2014, 3, 1));
    EXPECT_EQ(Date(2012, 2, 28).add_days(1), Date(2012, 2, 29));
    EXPECT_EQ(Date(2014, 12, 31).add_days(1), Date(2015, 1, 1));
    EXPECT_EQ(Date(2014, 1, 1).add_days(-1), Date(2013, 12, 31));
    EXPECT_EQ(Date(2014, 1, 1).days_until(Date(2015, 1, 1)), 365);
    EXPECT_EQ(Date(2015, 1, 1).days_until(Date(2014, 1, 1)), -365);
    EXPECT_EQ(Date(1899, 12, 30).serial(), 0);
    // Serial 0 is 1899-12-30, so 1 January 1900 is 2, 1 February is 33 and, with 28 days in that
    // February, 1 March is 61.
    EXPECT_EQ(Date(1900, 3, 1).serial(), 61);
    EXPECT_EQ(Date(2014, 3, 10).serial(), 41708);
    EXPECT_EQ(Date::from_serial(41708), Date(2014, 3, 10));
    EXPECT_EQ(Date(2014, 3, 10).day_of_week(), 2);  // a Monday
    // The week is numbered from Sunday as 1.
    EXPECT_EQ(Date(2014, 3, 9).day_of_week(), 1);
    EXPECT_LT(Date(2014, 3, 9), Date(2014, 3, 10));
}

TEST(DateTime, ReadsAndWritesTheStoredForm) {
    auto moment = DateTime::parse("2014-03-10 09:05:07");
    ASSERT_TRUE(moment);
    EXPECT_EQ(moment->text(), "2014-03-10 09:05:07");
    EXPECT_EQ(DateTime::parse("2014-03-10")->text(), "2014-03-10 00:00:00");
    EXPECT_EQ(DateTime::parse("2014-03-10 9:05")->text(), "2014-03-10 09:05:00");
    for (const char* bad : {"2014-03-10 24:00:00", "2014-03-10 12:60", "2014-03-10 12", "2014-03-10 x", "x"}) {
        EXPECT_FALSE(DateTime::parse(bad)) << bad;
    }
    EXPECT_LT(*DateTime::parse("2014-03-10 09:00:00"), *DateTime::parse("2014-03-10 09:00:01"));
    EXPECT_THROW(Time(24, 0, 0), std::invalid_argument);
}

// The stored spellings are read by the places of their digits; a blank ahead of the same text reads it
// the long way. Both give the same moment, or both refuse it.
TEST(DateTime, TheStoredFormReadsAsEveryOtherSpellingDoes) {
    char text[32];
    for (int year : {0, 1, 1900, 2000, 2012, 2013, 2100, 9999})
        for (int month = 0; month <= 13; ++month)
            for (int day : {0, 1, 28, 29, 30, 31, 32})
                for (const char* time : {"", " 00:00:00", " 23:59:59", " 24:00:00", " 12:60:00", " 12:00:60",
                                         " 1x:00:00", "T09:05:07", " 09:05", " 09-05-07"}) {
                    // Ten characters of date, up to nine of time and the terminator fit in the 32.
                    // A month 13 or a day 32 still prints in the stored shape, so it tests the
                    // range checks and not the shape.
                    std::snprintf(text, sizeof text, "%04d-%02d-%02d%s", year, month, day, time);
                    const auto short_way = DateTime::parse(text);
                    const auto long_way = DateTime::parse(std::string(" ") + text);
                    ASSERT_EQ(short_way.has_value(), long_way.has_value()) << text;
                    if (short_way) {
                        ASSERT_EQ(*short_way, *long_way) << text;
                    }
                }
    EXPECT_FALSE(DateTime::parse("2014-0a-10"));
    EXPECT_FALSE(DateTime::parse("2014-03-10 09:05:0a"));
}

TEST(Clock, StandsStillWhenSet) {
    DateTime fixed(Date(2014, 3, 10), Time(9, 0, 0));
    clock::set(fixed);
    EXPECT_EQ(clock::now(), fixed);
    EXPECT_EQ(clock::today(), Date(2014, 3, 10));
    // An empty value sets the clock running again. The checks above are EXPECTs, which go on after
    // a failure, so this line is still reached.
    clock::set(std::nullopt);
    EXPECT_GT(clock::today(), Date(2020, 1, 1));
}

}  // namespace
}  // namespace rt
