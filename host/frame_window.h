// The program's main window as the clerk sees it: the frame's view with its own commands (print,
// export, leave) and sized to the screen.
#pragma once

#include "desktop/frame_view.h"

namespace host {

// Adds the frame's commands to its menu and gives it the room of the screen (1366×768 at least
// fits whole).
void prepare_frame_window(desktop::FrameView& frame);

}  // namespace host
