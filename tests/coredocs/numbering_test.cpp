/*
 * Checks the document numbers drawn from the one record in doc_counter: the day in eight digits, a
 * dash and a count in four. The fixture ties the books to SQLCA, sets the clock to a known day and
 * catches message boxes. A test puts the counter in some state, draws a number, and often reads
 * the record back to see what was stored.
 */
#include "coredocs/document_functions/numbering.h"

#include <gtest/gtest.h>

#include "common/functions.h"
#include "common/globals.h"
#include "runtime/values/clock.h"
#include "tests/support/books.h"

namespace {

class Numbering : public ::testing::Test {
  protected:
    void SetUp() override {
        testing_support::offer_library();
        today(2014, 3, 5);
    }
    // The clock is shared by the whole test program; left set, it would give later tests this
    // fixture's day.
    void TearDown() override { rt::clock::set(std::nullopt); }
    void today(int year, int month, int day) { rt::clock::set(rt::DateTime(rt::Date(year, month, day), {9, 0, 0})); }
    // A null `day`: a counter stored without its day.
    void store(const std::string& counter, const char* day) {
        // There is no where clause, so a row must already exist; on an empty table this changes
        // nothing.
        books.run("update doc_counter set counter = ?1, day = ?2", {rt::Value(counter), rt::Value(day)});
    }
    // Joining a null day would make the whole result null, so coalesce turns it into an empty
    // text: a full counter without its day reads "9999,".
    std::string record() { return books.value("select counter || ',' || coalesce(day, '') from doc_counter"); }

    testing_support::Books books{SQLCA};
    testing_support::Boxes boxes;
};

// A stored day restarts the count whenever it differs from today, earlier or later. A null day
// differs from nothing, so the count goes on.
TEST_F(Numbering, CountsWithinTheDayRestartsOnAnotherAndGoesOnWithoutOne) {
    struct Case {
        const char* counter;
        const char* day;
        const char* number;
    } cases[] = {
        {"0153", "20140304", "20140305-0001"},  // yesterday
        {"0153", "20140306", "20140305-0001"},  // the clock set back
        {"0009", "20140305", "20140305-0010"}, {"0099", "20140305", "20140305-0100"},
        {"0999", "20140305", "20140305-1000"}, {"9998", "20140305", "20140305-9999"},
        {"0001", nullptr, "20140305-0002"},    {"0999", nullptr, "20140305-1000"},  // no day to start again on
    };
    for (const auto& c : cases) {
        store(c.counter, c.day);
        EXPECT_EQ(fn::f_fph(), c.number) << c.counter << " " << (c.day ? c.day : "null");
        // Cutting nine characters drops the day and dash: "20140305-0010" leaves "0010", and the
        // record must read "0010,20140305". A counter that had no day has one after the draw.
        EXPECT_EQ(record(), std::string(c.number).substr(9) + ",20140305");
    }
    // Drawing 9999, the last number of a day, is still no fault.
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(Numbering, MonthsAndDaysHaveTwoDigits) {
    today(2014, 10, 10);
    EXPECT_EQ(fn::f_fph(), "20141010-0001");
    today(2014, 12, 25);
    // 0001 again, because the day changed between the two draws.
    EXPECT_EQ(fn::f_fph_rq(), "20141225-0001");
}

TEST_F(Numbering, AFullDayAnswersFullAfterItsMessageAndWritesNothing) {
    store("9999", "20140305");
    EXPECT_EQ(fn::f_fph(), "full");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, "提示");
    EXPECT_EQ(boxes.shown[0].text, "当日开票单号超出设定范围!");
    EXPECT_EQ(boxes.shown[0].icon, rt::Icon::stop);
    // A refused draw leaves the counter as it was, so the next day can start at 0001 by the
    // ordinary rule.
    EXPECT_EQ(record(), "9999,20140305");
    EXPECT_EQ(fn::f_fph_rq(), "full");
    today(2014, 3, 6);
    EXPECT_EQ(fn::f_fph(), "20140306-0001");
    // Without its day the counter has no day to start again on.
    store("9999", nullptr);
    EXPECT_EQ(fn::f_fph(), "full");
    EXPECT_EQ(record(), "9999,");
}

TEST_F(Numbering, BothFunctionsShareTheCounter) {
    EXPECT_EQ(fn::f_fph(), "20140305-0001");
    EXPECT_EQ(fn::f_fph_rq(), "20140305-0002");
    EXPECT_EQ(fn::f_fph(), "20140305-0003");
}

TEST_F(Numbering, AMissingOrDamagedRecordIsMadeAnew) {
    // No row, no count, a letter in it, the wrong width, or two rows: each makes the record
    // unusable. The stored number is then dropped, so the added 0007 of today leads to 0001, not
    // 0008.
    const std::vector<std::string> damage{
        "delete from doc_counter",
        "update doc_counter set counter = null",
        "update doc_counter set counter = null, day = null",
        "update doc_counter set counter = '12a4', day = '20140305'",
        "update doc_counter set counter = '1', day = '20140305'",
        "insert into doc_counter (counter, day) values ('0007', '20140305')",  // a second row
    };
    for (const auto& statement : damage) {
        books.run(statement);
        EXPECT_EQ(fn::f_fph(), "20140305-0001") << statement;
        // The second draw shows that the new record was really stored and can be counted on from.
        EXPECT_EQ(fn::f_fph(), "20140305-0002") << statement;
        EXPECT_EQ(books.value("select count(*) from doc_counter"), "1") << statement;
        // Gives the next statement a sound record to damage, with a day that can never be today's.
        store("0000", "00000000");
    }
}

TEST_F(Numbering, ANumberIsCommittedOnItsOwn) {
    EXPECT_EQ(fn::f_fph(), "20140305-0001");
    {
        // A save that fails afterwards rolls back only its own work.
        rt::sql::UnitOfWork work{SQLCA};
        SQLCA.execute("insert into sales_head (bh) values ('20140305-0001')");
    }
    // 0002 and not 0001: the rollback took back the sale but not the number drawn for it, which
    // leaves a gap rather than a duplicate.
    EXPECT_EQ(fn::f_fph(), "20140305-0002");
    // Another connection on the file, as a second copy of the program, sees it at once.
    rt::sql::Transaction other;
    other.open(books.file(), rt::sql::Open::existing_only);
    EXPECT_EQ(other.select_one("select counter from doc_counter")->front().display(), "0002");
}

TEST_F(Numbering, TwoWorkstationsNeverDrawTheSameNumber) {
    rt::sql::Transaction other;
    other.open(books.file(), rt::sql::Open::existing_only);
    EXPECT_EQ(fn::f_fph(), "20140305-0001");
    EXPECT_EQ(numbering::next(other), "20140305-0002");
    // The draws take turns on two connections. Getting 0003 here means the count is read from the
    // table each time, not remembered by the connection that drew 0001.
    EXPECT_EQ(fn::f_fph(), "20140305-0003");
}

// A number drawn inside an open unit of work could be rolled back with it and handed out again, so
// the draw throws instead.
TEST_F(Numbering, RefusesToDrawInsideAnotherUnitOfWork) {
    rt::sql::UnitOfWork work{SQLCA};
    EXPECT_THROW(fn::f_fph(), std::logic_error);
}

}  // namespace
