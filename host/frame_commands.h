// The frame's own commands on the current grid of whatever sheet is in front: print (Ctrl+P) and
// export (Ctrl+E).
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

#include "runtime/windows/datawindow.h"

namespace host {

// The grid the commands act on: the focused grid of the sheet in front, else its main list (a
// register's documents), where the operator can reach it. Null when the sheet has none.
rt::DataWindow* current_grid();

// Gives the frame its "print" and "export" commands.
void install_frame_commands();
// Runs one of them on the current grid, or says there is no grid to act on.
void run_on_current_grid(std::string_view command);

// Export, as the frame and the list tool offer it: the operator chooses the file, the workbook's library writes
// it under the frame's wait window and offers to open it.
void export_grid(rt::DataWindow& grid);

}  // namespace host
