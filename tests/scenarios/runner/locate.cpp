/*
 * Turns the words of a script line into live objects of the program: the window in front, a
 * control on it, a grid, and a column or row of that grid. grid_at goes through control_at, which
 * goes through front, and row_at resolves the columns of its conditions with column_at. A miss
 * throws Failure with the line's position, so callers get a usable reference or row number without
 * checking it. The lookups keep no state of their own; each call searches the windows as they
 * stand.
 */
#include "locate.h"

#include <algorithm>
#include <charconv>
#include <utility>
#include <vector>

#include "compare.h"
#include "runner.h"
#include "runtime/windows/application.h"
#include "runtime/windows/controls.h"

namespace scenario {

std::string front_name() {
    rt::Window* window = rt::front_window();
    return window ? window->class_name() : "no window";
}

rt::Window& front(const Line& line) {
    rt::Window* window = rt::front_window();
    if (!window) throw Failure{line.where(), "expected a window in front, got none"};
    return *window;
}

rt::Control& control_at(const Line& line, const std::string& path, bool acting) {
    rt::Window& window = front(line);
    rt::Control* control = window.find(path);
    if (!control) throw Failure{line.where(), "expected control " + path + " in " + window.class_name() + ", got none"};
    if (!acting) return *control;
    // For a tab page the test falls on its tab, not on the page. The message still describes the
    // control itself, so "out of reach" is what remains when that control is visible and enabled
    // but the tested one cannot be reached.
    rt::Control* reach = control;
    if (auto* page = dynamic_cast<rt::TabPage*>(control)) reach = &page->tab();
    if (!reach->visible() || !reach->reachable())
        throw Failure{line.where(), "expected " + path + " shown and enabled, got it " +
                                        (!control->visible()   ? "hidden"
                                         : !control->enabled() ? "disabled"
                                                               : "out of reach")};
    return *control;
}

rt::DataWindow& grid_at(const Line& line, const std::string& path, bool acting) {
    auto* grid = dynamic_cast<rt::DataWindow*>(&control_at(line, path, acting));
    if (!grid) throw Failure{line.where(), "expected " + path + " to be a grid, got another control"};
    return *grid;
}

std::string column_at(const Line& line, rt::DataWindow& grid, const std::string& column, Reach reach) {
    int number = grid.column_number(column);
    if (number == 0) throw Failure{line.where(), "expected column " + column + " in " + grid.name() + ", got none"};
    // Reach::read passes both tests, so a line that only looks may name a hidden column.
    if (reach == Reach::see && !grid.column_shown(number))
        throw Failure{line.where(), "expected column " + column + " shown, got it hidden"};
    if (reach == Reach::edit && !grid.column_takes_focus(number))
        throw Failure{line.where(), "expected column " + column + " shown and editable, got it hidden or protected"};
    return column;
}

long row_at(const Line& line, rt::DataWindow& grid, const Word& row) {
    auto equals = row.text.find('=');
    // A quoted word is taken as a number even when it contains "=".
    if (row.quoted || equals == std::string::npos) {
        long number = 0;
        auto [end, error] = std::from_chars(row.text.data(), row.text.data() + row.text.size(), number);
        // The whole word must be consumed: "3" passes, while "3x" stops early, "0" is below 1 and
        // an overflowing number sets the error.
        if (error != std::errc() || end != row.text.data() + row.text.size() || number < 1)
            throw Failure{line.where(), "expected a row number or COLUMN=VALUE, got " + row.text};
        if (number > grid.row_count())
            throw Failure{line.where(), "expected row " + row.text + " of " + grid.name() + ", got " +
                                            std::to_string(grid.row_count()) + " rows"};
        return number;
    }
    // COLUMN=VALUE&COLUMN=VALUE...: the first row that matches them all.
    std::vector<std::pair<std::string, Word>> conditions;
    // For "a=1&b=2" (7 characters) begin goes 0, 4, 8 and yields "a=1" and "b=2". Because begin
    // may equal the size, a trailing "&" gives an empty condition, which fails below.
    for (std::size_t begin = 0; begin <= row.text.size();) {
        std::size_t end = row.text.find('&', begin);
        if (end == std::string::npos) end = row.text.size();
        const std::string condition = row.text.substr(begin, end - begin);
        // Only the first "=" splits, so a value may contain "=" but not "&".
        const auto at = condition.find('=');
        if (at == std::string::npos)
            throw Failure{line.where(), "expected COLUMN=VALUE in " + row.text + ", got " + condition};
        conditions.emplace_back(column_at(line, grid, condition.substr(0, at), Reach::read),
                                Word{.text = condition.substr(at + 1)});
        begin = end + 1;
    }
    for (long r = 1; r <= grid.row_count(); ++r)
        if (std::all_of(conditions.begin(), conditions.end(),
                        [&](const auto& c) { return matches(c.second, grid.get_item(r, c.first)); }))
            return r;
    throw Failure{line.where(), "expected a row of " + grid.name() + " with " + row.text + ", got none"};
}

}  // namespace scenario
