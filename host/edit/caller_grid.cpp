/*
 * Looks the window up by class name at each call and yields null unless its dw_1 is a DataWindow.
 */
#include "host/edit/caller_grid.h"

#include "runtime/windows/application.h"
#include "runtime/windows/datawindow.h"

namespace host {

rt::DataWindow* caller_grid(std::string_view window_class) {
    rt::Window* window = rt::find_window(window_class);
    return window ? dynamic_cast<rt::DataWindow*>(window->find("dw_1")) : nullptr;
}

}  // namespace host
