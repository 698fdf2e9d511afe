// The frame of the program: a menu made from one table of entries, the sheets as its tabs and a
// status text. The desktop draws it; the scenario runner chooses its entries.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/windows/control.h"

namespace rt {

class Window;
class DataWindow;

struct MenuEntry {
    std::string caption;     // the path of the entry, parts split by "/": "销售管理/销售单"
    std::string class_name;  // the window it opens
    std::string parameter;
    // The right test: null lets everyone in; false refuses with `refusal` under an empty title.
    std::function<bool()> allowed;
    std::string refusal;
    std::string shortcut;  // "Ctrl+E", for the view
};

class Frame {
  public:
    const std::string& title() const { return title_; }
    void set_title(std::string title);

    void set_menu(std::vector<MenuEntry> entries);
    const std::vector<MenuEntry>& menu() const { return menu_; }
    // The first entry that opens the class, or null.
    const MenuEntry* entry_for(std::string_view class_name) const;
    // Runs the right test and opens the entry's window; null when refused or when it did not stay open.
    Window* choose(const MenuEntry& entry);
    // By class; throws when no entry opens it.
    Window* choose(std::string_view class_name);

    // Sheets in the order their tabs stand; the current one is in front.
    const std::vector<Window*>& sheets() const { return sheets_; }
    Window* current_sheet() const { return current_; }

    // The frame's commands on a sheet's grid, by name: "export" (Ctrl+E) and "print" (Ctrl+P).
    using GridCommand = std::function<void(DataWindow&)>;
    void set_command(std::string name, GridCommand command);
    // Runs the command on the grid, its cell being typed accepted first as a click elsewhere
    // takes it; where the cell refuses the text, its message shows and the command does nothing.
    // False when there is no command of that name.
    bool run_command(std::string_view name, DataWindow& grid);
    // The keyboard leaves the sheet in front for the frame (the navigation pane, the menu): the
    // cell being typed there is accepted first. False where it refuses the text: the keyboard stays.
    bool leave_sheet();
    // The list that the commands act on: the grid with the focus in the sheet in front; from a box or
    // a button there, the sheet's main list (the one it names, else its `dw_1`, else its first grid),
    // where the operator can reach it; null when there is none, or while a modal window stands in front.
    DataWindow* current_grid() const;

    const std::string& status() const { return status_; }
    void set_status(std::string text);

    // Views listen here: `Change::items` for the menu, `Change::page` for the sheets, `Change::text`.
    int observe(Control::Observer observer);
    void forget(int token);

    // Kept up by the windows as sheets open, come to the front and close.
    void sheet_opened(Window& window);
    void sheet_activated(Window& window);
    void sheet_closed(Window& window);

  private:
    void changed(Change what);
    std::string title_;
    std::vector<MenuEntry> menu_;
    std::vector<Window*> sheets_;
    Window* current_ = nullptr;
    std::string status_;
    std::vector<std::pair<std::string, GridCommand>> commands_;
    Observers observers_;
};

// The program's one frame.
Frame& frame();

}  // namespace rt
