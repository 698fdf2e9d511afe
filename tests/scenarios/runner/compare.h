// How the scenario language compares what it expects with what it finds.
#pragma once

#include <string>
#include <string_view>

#include "runtime/values/value.h"
#include "script.h"

namespace scenario {

// An expected word against a value: `null` only matches null; a quoted word is compared as text;
// two values that both read as numbers are compared as numbers; otherwise as text.
bool matches(const Word& expected, const rt::Value& actual);
bool matches(const Word& expected, const std::string& actual);

// The whole text against a pattern in which `*` stands for any text.
bool glob(std::string_view pattern, std::string_view text);
// Whether the pattern (with `*`) matches some part of the text.
bool glob_within(std::string_view pattern, std::string_view text);

// How a value reads in a message: text in quotes, null as null.
std::string shown(const rt::Value& value);

}  // namespace scenario
