/*
 * Keeps the program's menu, open sheets, status text and named grid commands, and tells observers
 * when what they show changes. A menu choice passes its right test and then opens a window; the
 * windows report back through the `sheet_` methods, which keep the tab order and the current
 * sheet. A command finds its target with `current_grid` and runs through `run_command`, which
 * settles the cell being typed first.
 */
#include "runtime/windows/frame.h"

#include "runtime/windows/datawindow.h"

#include <algorithm>
#include <stdexcept>

#include "runtime/windows/application.h"
#include "runtime/windows/message_box.h"

namespace rt {

Frame& frame() {
    static Frame instance;
    return instance;
}

void Frame::set_title(std::string title) {
    title_ = std::move(title);
    changed(Change::text);
}

void Frame::set_menu(std::vector<MenuEntry> entries) {
    menu_ = std::move(entries);
    changed(Change::items);
}

// The pointer looks into `menu_`, so it holds only until `set_menu` replaces the entries.
const MenuEntry* Frame::entry_for(std::string_view class_name) const {
    for (const auto& entry : menu_)
        if (entry.class_name == class_name) return &entry;
    return nullptr;
}

Window* Frame::choose(const MenuEntry& entry) {
    // An empty `allowed` must be tested before the call: calling an empty `std::function` throws.
    if (entry.allowed && !entry.allowed()) {
        message_box("", entry.refusal, Icon::exclamation);
        return nullptr;
    }
    return rt::open(entry.class_name, entry.parameter);
}

Window* Frame::choose(std::string_view class_name) {
    const MenuEntry* entry = entry_for(class_name);
    if (!entry) throw std::invalid_argument("菜单中没有 " + std::string(class_name));
    return choose(*entry);
}

// A known name has its command replaced in place, so each name is held once.
void Frame::set_command(std::string name, GridCommand command) {
    for (auto& [known, held] : commands_)
        if (known == name) {
            held = std::move(command);
            return;
        }
    commands_.emplace_back(std::move(name), std::move(command));
}

DataWindow* Frame::current_grid() const {
    // A modal window in front holds the keyboard: the frame's keys do not reach the sheet behind it.
    if (!current_ || front_window() != current_) return nullptr;
    // Null, a control that is no grid and a grid out of reach all give null, so the search falls
    // through to the next candidate.
    auto reachable = [](Control* control) -> DataWindow* {
        auto* grid = dynamic_cast<DataWindow*>(control);
        return grid && grid->reachable() ? grid : nullptr;
    };
    if (DataWindow* grid = reachable(current_->focused())) return grid;
    // From a box or a button, the window's main list, not merely the grid made first: a register's
    // documents, not the lines of the one in hand.
    if (DataWindow* grid = reachable(current_->main_list())) return grid;
    const std::vector<Control*> controls = current_->all_controls();
    for (Control* control : controls)
        if (control->name() == "dw_1")
            if (DataWindow* grid = reachable(control)) return grid;
    for (Control* control : controls)
        if (DataWindow* grid = reachable(control)) return grid;
    return nullptr;
}

bool Frame::run_command(std::string_view name, DataWindow& grid) {
    for (auto& [known, command] : commands_)
        if (known == name) {
            // A refused cell still answers true: the name was known, though the command did not
            // run.
            if (grid.accept_text() != 1) return true;
            // Run from a copy, since the command may itself call `set_command` and replace or move
            // the one held here.
            auto copy = command;
            copy(grid);
            return true;
        }
    return false;
}

bool Frame::leave_sheet() {
    if (!current_) return true;
    auto* grid = dynamic_cast<DataWindow*>(current_->focused());
    return !grid || grid->accept_text() == 1;
}

void Frame::set_status(std::string text) {
    status_ = std::move(text);
    changed(Change::text);
}

int Frame::observe(Control::Observer observer) { return observers_.add(std::move(observer)); }
void Frame::forget(int token) { observers_.remove(token); }

void Frame::sheet_opened(Window& window) {
    // A window reported twice keeps its one tab but still comes to the front.
    if (std::find(sheets_.begin(), sheets_.end(), &window) == sheets_.end()) sheets_.push_back(&window);
    current_ = &window;
    changed(Change::page);
}

void Frame::sheet_activated(Window& window) {
    if (current_ == &window) return;
    current_ = &window;
    changed(Change::page);
}

void Frame::sheet_closed(Window& window) {
    auto at = std::find(sheets_.begin(), sheets_.end(), &window);
    if (at == sheets_.end()) return;
    // The tab to its left comes to the front, as tabs do.
    size_t index = static_cast<size_t>(at - sheets_.begin());
    sheets_.erase(at);
    if (current_ == &window) current_ = sheets_.empty() ? nullptr : sheets_[index > 0 ? index - 1 : 0];
    changed(Change::page);
}

// Observers run before this returns, so callers store the new state first.
void Frame::changed(Change what) { observers_.notify(what); }

}  // namespace rt
