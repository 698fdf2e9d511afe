// Display formats of columns and of the expression function string(value, format): "0.00",
// "#,##0.00", "0", "yyyy-mm-dd", "yyyy年mm月dd日", "hh:mm:ss", "[general]". Decimals are formatted
// exactly, rounding half away from zero.
#pragma once

#include <string>
#include <string_view>

#include "runtime/values/value.h"

namespace rt::dw {

// Null gives "". An empty format or "[general]" gives the value's plain text.
std::string format_value(const Value& value, std::string_view format);

}  // namespace rt::dw
