// The frame's own commands on the current grid of whatever sheet is in front: print (Ctrl+P) and
// export (Ctrl+E).
#pragma once

#include <functional>

#include "runtime/windows/datawindow.h"

namespace host {

// The grid the commands act on: the focused grid of the sheet in front, else its first grid that
// the operator can reach. Null when the sheet has none.
rt::DataWindow* current_grid();

// Prints the current grid, or says there is nothing to print.
void print_current_grid();
// Exports the current grid through the exporter that is installed; says so when none is.
void export_current_grid();

// The exporter: writes a grid to a workbook the operator chooses. The workbook library installs it.
using Exporter = std::function<void(rt::DataWindow& grid)>;
void set_exporter(Exporter exporter);

}  // namespace host
