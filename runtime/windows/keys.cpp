/*
 * Translates keys to and from their names through one table searched in both directions, and
 * separates the frame's keys from the rest.
 */
#include "runtime/windows/keys.h"

#include <array>
#include <utility>

namespace rt {
namespace {
// A new key needs a row here, or `key_name` gives an empty text and `key_from_name` cannot find
// it. The array size must be at least the number of rows.
constexpr std::array<std::pair<Key, std::string_view>, 34> names{{
    {Key::enter, "Enter"},
    {Key::tab, "Tab"},
    {Key::back_tab, "Backtab"},
    {Key::ctrl_tab, "Ctrl+Tab"},
    {Key::ctrl_back_tab, "Ctrl+Shift+Tab"},
    {Key::up, "Up"},
    {Key::down, "Down"},
    {Key::left, "Left"},
    {Key::right, "Right"},
    {Key::page_up, "PageUp"},
    {Key::page_down, "PageDown"},
    {Key::ctrl_page_up, "Ctrl+PageUp"},
    {Key::ctrl_page_down, "Ctrl+PageDown"},
    {Key::home, "Home"},
    {Key::end, "End"},
    {Key::escape, "Escape"},
    {Key::del, "Delete"},
    {Key::f1, "F1"},
    {Key::ctrl_enter, "Ctrl+Enter"},
    {Key::f2, "F2"},
    {Key::f4, "F4"},
    {Key::alt_down, "Alt+Down"},
    {Key::space, "Space"},
    {Key::f6, "F6"},
    {Key::f10, "F10"},
    {Key::ctrl_l, "Ctrl+L"},
    {Key::ctrl_q, "Ctrl+Q"},
    {Key::ctrl_e, "Ctrl+E"},
    {Key::ctrl_p, "Ctrl+P"},
    {Key::ctrl_f4, "Ctrl+F4"},
    {Key::y, "Y"},
    {Key::n, "N"},
    {Key::none, ""},
}};
}  // namespace

Key key_from_name(std::string_view name) {
    // A second spelling, accepted on input only: "Shift+Tab" gives `back_tab`, which `key_name`
    // writes as "Backtab".
    if (name == "Shift+Tab") return Key::back_tab;
    // The match is exact, case included: "enter" finds nothing and gives `Key::none`.
    for (const auto& [key, text] : names)
        if (text == name) return key;
    return Key::none;
}

// A key added for the frame must be listed here too, as others fall to false.
bool frame_key(Key key) {
    switch (key) {
        case Key::f6:
        case Key::f10:
        case Key::ctrl_l:
        case Key::ctrl_q:
        case Key::ctrl_e:
        case Key::ctrl_p:
        case Key::ctrl_f4:
            return true;
        default:
            return false;
    }
}

std::string_view key_name(Key key) {
    for (const auto& [k, text] : names)
        if (k == key) return text;
    return "";
}

}  // namespace rt
