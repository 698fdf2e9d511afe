// Text the operator typed into a cell, read as the column's type. Text that does not fit is refused
// (the grid control keeps the cursor in the cell and shows the message); empty text is null for
// every type but text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/datawindow/definition.h"
#include "runtime/values/value.h"

namespace rt::dw {

// The outcome of typed text: the value to store, or why it was refused.
struct Accepted {
    bool ok = false;
    Value value;
    std::string message;  // for the operator, when refused
};

// The value typed text stands for in a column of this type, or the refusal.
Accepted read_typed(ColumnType type, std::string_view text, int limit = 0);
// Converts a value (from code, SQL or an expression) to a column's type; nullopt when it does not
// convert. Text is never trimmed; a number with a fraction does not become an integer; empty
// text is null in a column of another type.
std::optional<Value> convert(ColumnType type, const Value& value);
// The name the refusal gives for a type: "数值", "整数", "日期" …
std::string type_label(ColumnType type);

}  // namespace rt::dw
