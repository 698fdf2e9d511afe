// The keys an operator presses that the windows act on, and whether one is held down right now.
#pragma once

#include <string_view>

namespace rt {

// Ctrl+Tab and Ctrl+Shift+Tab leave a control that keeps Tab for itself (the grid) for the next or
// previous control of the window; Ctrl+Page Down and Ctrl+Page Up turn the pages of a tab control.
// Ctrl+Enter in a grid does what a double click on its current cell does; F4 and Alt+Down open the
// list of a drop-down cell. F6, F10, the Ctrl letters and Ctrl+F4, which closes the window in front
// as its close box does, are the frame's: the screen acts on them.
enum class Key {
    none,
    enter,
    tab,
    back_tab,
    ctrl_tab,
    ctrl_back_tab,
    up,
    down,
    left,
    right,
    page_up,
    page_down,
    ctrl_page_up,
    ctrl_page_down,
    home,
    end,
    escape,
    del,
    f1,
    ctrl_enter,
    f2,
    f4,
    alt_down,
    space,
    f6,
    f10,
    ctrl_l,
    ctrl_q,
    ctrl_e,
    ctrl_p,
    ctrl_f4,
    y,
    n,
};

// The keys that only the frame on the screen acts on (the menu, the navigation pane, its commands).
bool frame_key(Key key);

// True while the operator's press of that key is being handled (the platform's KeyDown). A move
// that code makes "as Tab does" presses no key, so it answers false there.
bool key_down(Key key);

// "Enter", "Tab", "Up", ... as the scenario language and the views name them; Key::none if unknown.
Key key_from_name(std::string_view name);
std::string_view key_name(Key key);

}  // namespace rt
