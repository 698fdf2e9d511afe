// The grid of the list window that opened an edit form or the list tool: its `dw_1`, found by the
// window's class name. The forms write into it, so the list's own save stores what they did.
#pragma once

#include <string_view>

namespace rt {
class DataWindow;
}

namespace host {

// Null when that window is not open or has no grid `dw_1`.
rt::DataWindow* caller_grid(std::string_view window_class);

}  // namespace host
