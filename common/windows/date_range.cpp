/*
 * Reads each control's day from the text f_getdate gives, falling back on the control's own date
 * when that text does not parse as a date.
 */
#include "common/windows/date_range.h"

#include "common/functions.h"
#include "runtime/windows/controls.h"

namespace look {

DateRange date_range(rt::DateControl& from, rt::DateControl& to) {
    const auto day = [](rt::DateControl& date) { return rt::Date::parse(fn::f_getdate(date)).value_or(date.date()); };
    return {rt::DateTime(day(from)), rt::DateTime(day(to), rt::Time(23, 59, 59))};
}

std::string DateRange::text() const { return start.date().text() + " 至 " + end.date().text(); }

}  // namespace look
