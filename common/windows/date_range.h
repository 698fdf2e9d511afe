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

// From the first control's day at midnight up to, not including, the midnight after the second's.
struct DateRange {
    rt::DateTime start, end;
    std::vector<rt::Value> arguments() const { return {rt::Value(start), rt::Value(end)}; }
    // The days it covers, as a print heads them: "2014-03-01 至 2014-03-31".
    std::string text() const;
};
DateRange date_range(rt::DateControl& from, rt::DateControl& to);

}  // namespace look
