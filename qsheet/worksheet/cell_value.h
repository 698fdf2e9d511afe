// Reads the value texts of number, date, date-time and time cells into the day serials that the NUMBER record
// holds (day 0 is 1899-12-30). A text that does not read is no number: the cell then keeps it as text.
#pragma once

#include <optional>
#include <string_view>

#include "qsheet/api.h"

namespace qsheet {

QSHEET_API std::optional<double> read_number(std::string_view text);
// "yyyy-mm-dd" (or with "/" or "."), optionally followed by a time, which a date ignores.
std::optional<double> read_date(std::string_view text);
std::optional<double> read_date_time(std::string_view text);
// "hh:mm" or "hh:mm:ss", fractions of a second dropped.
std::optional<double> read_time(std::string_view text);

}  // namespace qsheet
