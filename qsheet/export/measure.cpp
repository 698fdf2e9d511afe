// The text that blanks are measured on: opened hidden on the window that holds the exported grid, since the
// exporter has no window of its own, and closed once the bands are written.
#include <algorithm>

#include "qsheet/export/exporter.h"
#include "runtime/windows/application.h"
#include "runtime/windows/controls.h"

namespace qsheet {

namespace {

// The nearest window above the grid, passing over the tab pages between; none for rows that no window shows.
rt::Window* window_above(const rt::Control* grid) {
    rt::Container* holder = grid ? &grid->parent() : nullptr;
    while (holder && !dynamic_cast<rt::Window*>(holder)) {
        rt::Control* page = holder->as_control();
        holder = page ? &page->parent() : nullptr;
    }
    return dynamic_cast<rt::Window*>(holder);
}

}  // namespace

bool n_cst_dw2excel::parent_valid() const {
    if (!iw_parent) return false;
    const auto open = rt::open_windows();
    return std::ranges::find(open, iw_parent) != open.end();
}

bool n_cst_dw2excel::measure_valid() const {
    if (!parent_valid() || !ist_measure) return false;
    const auto& controls = iw_parent->controls();
    return std::ranges::find(controls, ist_measure) != controls.end();
}

bool n_cst_dw2excel::of_find_parent() {
    of_close_measure();
    ist_measure = nullptr;
    iw_parent = window_above(idw_control);
    if (!iw_parent || !iw_parent->is_open()) return false;
    ist_measure = &iw_parent->add<rt::StaticText>("st_measure");
    ist_measure->set_visible(false);
    ist_measure->set_text(" ");
    return true;
}

void n_cst_dw2excel::of_close_measure() {
    if (!measure_valid()) return;
    iw_parent->remove(*ist_measure);
    ist_measure = nullptr;
}

}  // namespace qsheet
