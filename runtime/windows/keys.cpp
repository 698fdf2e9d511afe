#include "runtime/windows/keys.h"

#include <array>
#include <utility>

namespace rt {
namespace {
constexpr std::array<std::pair<Key, std::string_view>, 19> names{{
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
    {Key::none, ""},
}};
}  // namespace

Key key_from_name(std::string_view name) {
    for (const auto& [key, text] : names)
        if (text == name) return key;
    return Key::none;
}

std::string_view key_name(Key key) {
    for (const auto& [k, text] : names)
        if (k == key) return text;
    return "";
}

}  // namespace rt
