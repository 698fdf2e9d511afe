/*
 * Decides whether expected words fit actual values or strings, trying null, then number, then
 * exact text. The glob functions are separate and work on text alone, character for character.
 */
#include "compare.h"

#include "runtime/values/decimal.h"

namespace scenario {
namespace {
bool same_number(std::string_view a, std::string_view b) {
    auto x = rt::Decimal::parse(a);
    auto y = rt::Decimal::parse(b);
    return x && y && *x == *y;
}

bool reads_as_number(std::string_view text) { return rt::Decimal::parse(text).has_value(); }
}  // namespace

bool matches(const Word& expected, const rt::Value& actual) {
    if (expected.is_null()) return actual.is_null();
    if (actual.is_null()) return false;
    std::string text = actual.as_text().value_or("");
    // Quoting forces the text comparison: a quoted 5 fails against the text 5.00, while an
    // unquoted 5 goes to same_number.
    if (!expected.quoted && reads_as_number(expected.text) && (actual.is_number() || reads_as_number(text)))
        return same_number(expected.text, text);
    return expected.text == text;
}

bool matches(const Word& expected, const std::string& actual) {
    // A std::string has no null state, so an expected null fails even against empty text.
    if (expected.is_null()) return false;
    if (!expected.quoted && reads_as_number(expected.text) && reads_as_number(actual))
        return same_number(expected.text, actual);
    return expected.text == actual;
}

bool glob(std::string_view pattern, std::string_view text) {
    size_t star = pattern.find('*');
    if (star == std::string_view::npos) return pattern == text;
    std::string_view head = pattern.substr(0, star);
    if (!text.starts_with(head)) return false;
    text.remove_prefix(head.size());
    pattern.remove_prefix(star + 1);
    // Tries each length the star could cover, including all that is left: a* on abc succeeds at
    // skip 2, where the empty rest meets empty text.
    for (size_t skip = 0; skip <= text.size(); ++skip)
        if (glob(pattern, text.substr(skip))) return true;
    return false;
}

bool glob_within(std::string_view pattern, std::string_view text) {
    return glob("*" + std::string(pattern) + "*", text);
}

std::string shown(const rt::Value& value) {
    if (value.is_null()) return "null";
    return "\"" + value.as_text().value_or("") + "\"";
}

}  // namespace scenario
