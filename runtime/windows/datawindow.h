// The grid control: a data store shown in a window, with a current cell and the text being typed
// into it. Typed text stays pending until `accept_text` or a move to another cell accepts it; the
// focus leaving the grid does not, and deleting its row drops it. Accepting raises `itemchanged`
// (while the edited cell is still current), whose code decides: 0 stores the value, 1 rejects it
// and keeps the cursor, 2 rejects it and lets the focus move. Inside `itemchanged`, `accept_text`
// stores the value and raises nothing, and what the handler then writes to the cell stays. Text
// that does not fit the column is refused with a message and the cursor stays. Enter raises
// `ue_enter` before anything is accepted; a real Tab out of the last cell of the last row raises
// `ue_key`, and nothing else does, unless the window asks for every key. Where the grid has no
// `ue_key`, that Tab goes on to the next control of the window, as Ctrl+Tab does from any cell;
// every key that takes the keyboard out of the grid accepts the pending text first, and stays
// where the text is refused. Escape drops a refused text, giving the cell back its value, before
// it does what it does in the window; so does the window's closing. `set_item` raises nothing. A
// move of the mouse pointer over the grid raises `ue_mousemove` and nothing else.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/datawindow/datastore.h"
#include "runtime/windows/control.h"
#include "runtime/windows/drop_list.h"

namespace rt {

// Views hear of the cells from the data store, of the cursor as `Change::current` and of the
// editor's text (pending or not) as `Change::text`.
class DataWindow : public Control, public dw::DataStore {
  public:
    DataWindow(Container& parent, std::string name);
    ~DataWindow() override;

    // The cursor. Rows from 1 (0: none), columns by number from 1 (0: none) or by name.
    long get_row() const { return row_; }
    int get_column() const { return column_; }
    std::string get_column_name() const;
    // Each moves the cursor, accepting the pending text first; answers 1, or -1 when the text was
    // refused (the cursor stays) or the row or column cannot take it.
    int set_row(long row);
    int set_column(int column);
    int set_column(std::string_view column);
    int scroll_to_row(long row);

    // The text in the current cell's editor: the pending text, else the cell's value as text.
    std::string get_text() const;
    std::string text() const override { return get_text(); }
    // Replaces the pending text of the current cell, as typing would (nothing is accepted).
    void set_text(std::string text) override;
    const std::optional<std::string>& pending_text() const { return pending_; }
    // Whether the pending text is one that the cell refused, unchanged since.
    bool holds_refused() const { return pending_ && refused_; }
    // Accepts the pending text into the current cell: 1 when it is stored or there was none, -1
    // when refused.
    int accept_text();
    using dw::DataStore::accept_text;

    // The row and column of the last click (0 off the rows or columns).
    long get_clicked_row() const { return clicked_row_; }

    // Where the view has the mouse pointer: on a cell, on a column's heading, on the total under a
    // column in the summary band, or on nothing (between the cells, below the rows).
    enum class Pointer { cell, heading, total, nothing };
    // The name of the object under the pointer, a tab and its row (0 in the header and summary
    // bands), as in "spmc\t3" or "spmc_t\t0"; empty over no object, or where the row has gone.
    std::string get_object_at_pointer() const;

    // Moves to the next cell as Tab does (rows wrap), pressing no key: Enter's move. Answers 1, or
    // -1 when the pending text was refused. From the last cell it goes on to the next control, as
    // Tab does there, except where the grid has a `ue_key` (the Tab that adds a line): it stays.
    int move_as_tab();

    // `ue_key` is raised for every key the operator presses in the grid, before the grid acts on
    // it; a handler's code of 1 takes the key. The window tells by `key_down` which key it is.
    void raise_key_on_every_key() { every_key_ = true; }

    // Whether any column takes the operator's input. One that takes none is a list: its current row
    // is what its buttons act on, the arrows, Page Up, Page Down, Home and End move it, Enter does
    // what a double click does, and Tab leaves it like any control.
    bool takes_input() const { return first_column() > 0; }
    // How many rows the view shows at once: Page Up and Page Down move the current row by as many.
    void set_page_rows(int rows) { page_rows_ = rows > 1 ? rows : 1; }
    int page_rows() const { return page_rows_; }

    // What the keys do here that a double click does, for a tip over the grid; empty where a
    // double click does nothing.
    std::string key_hint() const;

    // The drop-down list of the current cell (F4 or Alt+Down opens it): its items as shown, whether
    // it is open, and the item it shows highlighted (see DropList). Enter takes that item, Escape or
    // leaving the cell closes the list and takes nothing.
    std::vector<std::string> list_items() { return list_items(column_); }
    // The items of a column's drop-down list as shown; none for a column without one.
    std::vector<std::string> list_items(int column);
    bool list_open() const { return list_.open(); }
    int list_choice() const { return list_.choice(); }
    // The view opened the current cell's list by itself (a click on its arrow), or closed it (a
    // click beside it): nothing is taken. The pointer rests on an item of the open list (from 1).
    void user_open_list();
    void user_close_list();
    void user_point_list(int position);

    // Whether the operator may put the cursor in the column: shown and not protected; and in one
    // cell, whose protection may be an expression on its row.
    bool column_takes_focus(int column) const;
    bool cell_takes_focus(long row, int column) const;
    // Shown to the operator (not hidden by its definition or by a modify), editable or not.
    bool column_shown(int column) const;
    // The number of a column by name, 0 when none.
    int column_number(std::string_view name) const;

    // The operator, at a cell. Each puts the focus in the grid first, as the mouse does.
    using Control::user_click;
    using Control::user_double_click;
    using Control::user_pick;
    using Control::user_type;
    void user_focus_cell(long row, std::string_view column);
    // Moves there and replaces the text, which stays pending.
    void user_type(long row, std::string_view column, std::string text);
    // Row 0 is the heading or the space below the rows; the column may be empty there.
    void user_click(long row, std::string_view column);
    void user_double_click(long row, std::string_view column);
    // A choice from the cell's drop-down list: moves there and accepts it at once.
    void user_pick(long row, std::string_view column, std::string item);
    // The pointer moves over the grid, onto a cell of a row or a column's heading or total (the
    // column may be a computed field), or onto nothing. It raises `ue_mousemove` only: the focus,
    // the cursor and the pending text stay as they are.
    void user_point(Pointer over, long row = 0, std::string_view column = {});

    bool takes_focus() const override { return true; }

  protected:
    void on_type(std::string text) override;
    void on_key(Key key) override;
    void on_pick(std::string item) override;
    void on_click() override;
    void on_losefocus() override { close_list(); }
    void drop_refused() override;

  private:
    void follow(const dw::Change& change);
    int move_to(long row, int column);
    // To the cell, else to another cell of the row, else to the row alone.
    int move_row(long row, int column);
    int next_cell(long& row, int& column) const;
    int previous_cell(long& row, int& column) const;
    // Whether a double click on a row does anything: a double click of its own, or in a list the
    // click that comes with every double click (the repair orders' states and machines).
    bool row_action() const;
    // Ctrl+Enter, and Enter in a list: a double click on the current cell.
    void double_click_current();
    // Up and Down in the open list, F4 and Alt+Down to open it; answers whether the key was the list's.
    bool list_key(Key key);
    // Whether the current cell has a drop-down list.
    bool has_list() const;
    void open_list(const std::vector<std::string>& items);
    void close_list();
    int first_column() const;
    void put_cursor(long row, int column);

    long row_ = 0;
    int column_ = 0;
    std::optional<std::string> pending_;
    bool refused_ = false;  // of the pending text, until another is typed
    bool in_itemchanged_ = false;
    long clicked_row_ = 0;
    int page_rows_ = 10;
    bool every_key_ = false;
    DropList list_;
    std::string pointer_object_;
    long pointer_row_ = 0;
    dw::Subscription subscription_;
};

}  // namespace rt
