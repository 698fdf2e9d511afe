// A window that a description lists the controls of, in the order it makes them, makes each of the
// kind the start of its name tells: `cb_` a button, `st_` a static text, `ddlb_` a drop-down list
// box, `sle_` an edit, `uo_` a date control, `dw_` a grid, `gb_` a frame, `p_` a picture.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/windows/control.h"
#include "runtime/windows/layout.h"

namespace named {

// Makes the control in `window`, owned by it; a name of no kind is refused as a logic error.
void make(rt::Container& window, std::string_view name);

// The control of the list by its name, of its kind: null where the window has none (or the name is
// empty, a role the window's kind leaves out).
template <class C>
C* find(const rt::Container& window, std::string_view name) {
    return name.empty() ? nullptr : dynamic_cast<C*>(window.find(name));
}

// One that every window of the kind has: a list without it is refused as the window is made.
template <class C>
C& get(const rt::Container& window, std::string_view class_name, std::string_view name) {
    if (C* control = find<C>(window, name)) return *control;
    throw std::logic_error(std::string(class_name) + " lacks " + std::string(name));
}

// Sets the window's frames and picture, in the order it made them, at the end of a row after its
// stretch: they show nothing of their own, so they take the stretch's room and no other control
// moves, yet the screen holds every control the window holds.
void place_frames(const rt::Container& window, std::vector<rt::LayoutNode>& row);

}  // namespace named
