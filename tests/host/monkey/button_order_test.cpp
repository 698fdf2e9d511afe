// Tab reaches the buttons of every window in the order they stand on the screen, left to right and
// top to bottom, whatever road it takes through the boxes and the lines between them: the windows of
// the menu, the saved documents' windows, and the modal windows opened from them.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "runtime/windows/controls.h"
#include "tests/host/monkey/shop.h"

namespace monkey {
namespace {

void laid_out(const rt::LayoutNode& node, std::vector<rt::Control*>& order);

void add_shown(rt::Control* control, std::vector<rt::Control*>& order) {
    if (std::find(order.begin(), order.end(), control) != order.end()) return;
    order.push_back(control);
    if (auto* tab = dynamic_cast<rt::Tab*>(control))
        for (rt::TabPage* page : tab->pages()) add_shown(page, order);
    if (auto* page = dynamic_cast<rt::TabPage*>(control); page && page->layout_tree())
        laid_out(*page->layout_tree(), order);
}

void laid_out(const rt::LayoutNode& node, std::vector<rt::Control*>& order) {
    if (node.control) add_shown(node.control, order);
    for (const rt::LayoutNode& child : node.children) laid_out(child, order);
}

bool is_button(const rt::Control* control) { return control->kind() == rt::ControlKind::button; }

// The buttons that Tab reaches, in the order Tab reaches them from the window's first control.
std::vector<std::string> by_tab(const rt::Window& window) {
    std::vector<std::string> buttons;
    std::set<const rt::Control*> seen;
    for (rt::Control* at = window.next_in_tab_order(nullptr); at && seen.insert(at).second;
         at = window.next_in_tab_order(at))
        if (is_button(at)) buttons.push_back(at->name() + " " + at->text());
    return buttons;
}

// The same buttons as the layout shows them; a window without one stacks its controls as made.
std::vector<std::string> by_screen(const rt::Window& window) {
    std::vector<rt::Control*> shown;
    if (window.layout_tree())
        laid_out(*window.layout_tree(), shown);
    else
        shown = window.all_controls();
    std::vector<std::string> buttons;
    for (rt::Control* control : shown)
        if (is_button(control) && control->takes_focus() && control->reachable())
            buttons.push_back(control->name() + " " + control->text());
    return buttons;
}

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

TEST(ButtonOrder, TabTakesTheButtonsOfEveryWindowAsTheyStandOnTheScreen) {
    std::set<std::string> looked;
    in_every_window([&looked](rt::Window& window) {
        looked.insert(window.class_name());
        EXPECT_EQ(joined(by_tab(window)), joined(by_screen(window))) << window.class_name();
    });
    EXPECT_GT(looked.size(), 60u);
}

}  // namespace
}  // namespace monkey
