// The date control takes the dates a clerk types and refuses the days that do not exist.
#include "fixture.h"
#include "runtime/windows/controls.h"

namespace rt::testing {
namespace {

class Dated : public Window {
  public:
    Dated() : Window("w_dated") {
        uo_1.on("modified", [this] { ++modified; });
    }
    DateControl uo_1{*this, "uo_1"};
    int modified = 0;
};

using DateBox = WindowsTest;

TEST_F(DateBox, ADayThatDoesNotExistIsRefusedAndTheLastDateStays) {
    auto* w = show<Dated>();
    w->uo_1.user_type("2014-2-28");
    EXPECT_EQ(w->uo_1.text(), "2014-02-28");
    EXPECT_EQ(w->modified, 1);
    for (const char* typed :
         {"2014-02-30", "2026-13-45", "2014-02-31", "2014-00-10", "十号", "", "2014-03-055", "2014-03-10abc"}) {
        w->uo_1.user_type(typed);
        EXPECT_EQ(w->uo_1.text(), "2014-02-28") << typed;
    }
    EXPECT_EQ(boxes, std::vector<std::string>(8, std::string(DateControl::refusal)));
    EXPECT_EQ(w->modified, 1);
    // A leap year has its 29th of February.
    w->uo_1.user_type("2016-02-29");
    EXPECT_EQ(w->uo_1.text(), "2016-02-29");
    EXPECT_EQ(boxes.size(), 8u);
    // A date with its time of day is a date.
    w->uo_1.user_type("2016-03-01 10:30:00");
    EXPECT_EQ(w->uo_1.text(), "2016-03-01");
    EXPECT_EQ(boxes.size(), 8u);
}

}  // namespace
}  // namespace rt::testing
