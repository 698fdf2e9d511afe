// Finding what a line names: the window in front, a control of it by path, a grid's row by number
// or by `COLUMN=VALUE`, and whether the operator could reach it.
#pragma once

#include <string>

#include "runtime/windows/control.h"
#include "runtime/windows/datawindow.h"
#include "runtime/windows/window.h"
#include "script.h"

namespace scenario {

// The class name of the window in front, or "no window".
std::string front_name();
// The window in front; fails the line when there is none.
rt::Window& front(const Line& line);
// A control of the window in front by path. Acting (not `expect`) also needs it reachable: shown,
// enabled, on the selected page (a tab page itself only needs its tab reachable).
rt::Control& control_at(const Line& line, const std::string& path, bool acting);
rt::DataWindow& grid_at(const Line& line, const std::string& path, bool acting);
// ROW: a number from 1, or COLUMN=VALUE for the first shown row whose cell matches; several, joined
// by "&", for the first row that matches them all.
long row_at(const Line& line, rt::DataWindow& grid, const Word& row);
// What a line needs of a column: nothing (`expect`), to see it (a click), or to edit it.
enum class Reach { read, see, edit };
// A column of the grid by name, reachable as the line needs.
std::string column_at(const Line& line, rt::DataWindow& grid, const std::string& column, Reach reach);

}  // namespace scenario
