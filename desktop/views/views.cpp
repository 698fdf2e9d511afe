#include "desktop/views/views.h"

#include "desktop/views/control_view.h"
#include "runtime/windows/datawindow.h"

namespace desktop {

ControlView* make_view(rt::Control& control, QWidget* parent) {
    switch (control.kind()) {
        case rt::ControlKind::tab:
            return make_tab_view(control, parent);
        case rt::ControlKind::tab_page:
            return nullptr;  // drawn by its tab
        case rt::ControlKind::grid:
            // A one-record grid is a form; every other one a table.
            if (static_cast<rt::DataWindow&>(control).definition().style == rt::dw::Style::freeform)
                return make_form_view(control, parent);
            return make_grid_view(control, parent);
        case rt::ControlKind::self_drawn:
            return make_self_drawn_view(control, parent);
        default:
            return make_plain_view(control, parent);
    }
}

}  // namespace desktop
