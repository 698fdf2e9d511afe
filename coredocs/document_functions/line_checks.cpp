/*
 * Finds the first reason not to store a window's lines and turns it into a "yes" or "no".
 * `save_text` asks `first_fault`, which picks the rule set by window class and walks rows, then
 * columns; `check_of` finds the test for a cell and `passes` applies it. The window is read only
 * through `Lines`, whose methods are all const.
 */
#include "coredocs/document_functions/line_checks.h"

#include <algorithm>

#include "runtime/windows/message_box.h"

namespace line_checks {
namespace {

// The first check that lists the column wins, so a column listed twice in a set is tested once, by
// the earlier check.
const Check* check_of(const RuleSet& rules, int column) {
    for (const auto& check : rules.checks)
        if (std::find(check.columns.begin(), check.columns.end(), column) != check.columns.end()) return &check;
    return nullptr;
}

bool passes(const Lines& lines, long row, int column, Test test) {
    switch (test) {
        case Test::name: {
            const auto text = lines.text(row, column);
            return text && !text->empty();
        }
        case Test::amount:
            return !lines.number(row, column).is_null();
        case Test::nonzero: {
            const auto number = lines.number(row, column);
            return !number.is_null() && !number.value().is_zero();
        }
    }
    return false;
}

// The first failing cell of one row, in ascending column order.
const Check* fault_in_row(const RuleSet& rules, const Lines& lines, long row) {
    // Columns lead, not the order of the checks: for `w_ware_stock_reback`, a 0 in column 6 is
    // told before a null in column 7, though the check on 7 stands first.
    for (int column = 1; column <= rules.columns; ++column) {
        const Check* check = check_of(rules, column);
        if (check && !passes(lines, row, column, check->test)) return check;
    }
    return nullptr;
}

}  // namespace

const RuleSet* rule_set_for(std::string_view window_class) {
    for (const auto& rules : rule_sets())
        if (std::find(rules.windows.begin(), rules.windows.end(), window_class) != rules.windows.end()) return &rules;
    return nullptr;
}

std::optional<std::string> first_fault(const Lines& lines) {
    const RuleSet* rules = rule_set_for(lines.window_class());
    if (!rules) return std::nullopt;
    // A current-row set ends here: its `empty` and `partner` texts, if set, are not looked at.
    if (rules->rows == Rows::current) {
        if (const Check* check = fault_in_row(*rules, lines, lines.current_row())) return std::string(check->message);
        return std::nullopt;
    }
    const long count = lines.line_count();
    // With no `empty` text, a grid of 0 lines falls through the loop below and only the partner is
    // still checked.
    if (!rules->empty.empty() && count == 0) return std::string(rules->empty);
    for (long row = 1; row <= count; ++row)
        if (const Check* check = fault_in_row(*rules, lines, row))
            return "第" + std::to_string(row) + std::string(check->message);
    // A line fault is told before a missing partner. A null box text is not an empty one.
    if (!rules->partner.empty()) {
        const auto partner = lines.partner();
        if (partner && partner->empty()) return std::string(rules->partner);
    }
    return std::nullopt;
}

std::string save_text(const Lines* lines) {
    if (!lines) return "yes";
    const auto fault = first_fault(*lines);
    if (!fault) return "yes";
    rt::message_box("提示", *fault, rt::Icon::stop, rt::Buttons::ok);
    return "no";
}

}  // namespace line_checks
