// The date range of a list or query: from one date control's day to another's, whole days.
#pragma once

#include <string>
#include <vector>

#include "runtime/values/datetime.h"
#include "runtime/values/value.h"

namespace rt {
class DateControl;
}  // namespace rt

namespace look {

// From the first control's day at midnight to the last second of the second's, both whole. The
// books store whole seconds, so the range ends where the midnight after it would begin; and the
// last day of the calendar, which has no day after it, is reached like any other.
struct DateRange {
    rt::DateTime start, end;
    std::vector<rt::Value> arguments() const { return {rt::Value(start), rt::Value(end)}; }
    // The days it covers, as a print heads them: "2014-03-01 至 2014-03-31".
    std::string text() const;
};
DateRange date_range(rt::DateControl& from, rt::DateControl& to);

}  // namespace look
