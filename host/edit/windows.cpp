/*
 * Registers a factory for each edit window under its class name, so that a window is built only
 * when its factory is called, with ownership passed to the caller.
 */
#include "host/edit/windows.h"

#include <memory>

#include "host/edit/commod_edit.h"
#include "host/edit/list_tool.h"
#include "host/edit/partner_edit.h"
#include "runtime/objects/registry.h"

namespace host {

void offer_edit_windows(rt::Registry& registry) {
    registry.add_window("w_commod_edit", [] { return std::make_unique<w_commod_edit>(); });
    registry.add_window("w_gysml_edit", [] { return std::make_unique<w_gysml_edit>(); });
    registry.add_window("w_list_tool", [] { return std::make_unique<w_list_tool>(); });
}

}  // namespace host
