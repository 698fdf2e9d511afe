#include "locate.h"

#include <charconv>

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
    if (reach == Reach::see && !grid.column_shown(number))
        throw Failure{line.where(), "expected column " + column + " shown, got it hidden"};
    if (reach == Reach::edit && !grid.column_takes_focus(number))
        throw Failure{line.where(), "expected column " + column + " shown and editable, got it hidden or protected"};
    return column;
}

long row_at(const Line& line, rt::DataWindow& grid, const Word& row) {
    auto equals = row.text.find('=');
    if (row.quoted || equals == std::string::npos) {
        long number = 0;
        auto [end, error] = std::from_chars(row.text.data(), row.text.data() + row.text.size(), number);
        if (error != std::errc() || end != row.text.data() + row.text.size() || number < 1)
            throw Failure{line.where(), "expected a row number or COLUMN=VALUE, got " + row.text};
        if (number > grid.row_count())
            throw Failure{line.where(), "expected row " + row.text + " of " + grid.name() + ", got " +
                                            std::to_string(grid.row_count()) + " rows"};
        return number;
    }
    std::string column = column_at(line, grid, row.text.substr(0, equals), Reach::read);
    Word value{.text = row.text.substr(equals + 1)};
    for (long r = 1; r <= grid.row_count(); ++r)
        if (matches(value, grid.get_item(r, column))) return r;
    throw Failure{line.where(), "expected a row of " + grid.name() + " with " + row.text + ", got none"};
}

}  // namespace scenario
