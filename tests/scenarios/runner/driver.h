// How the runner acts on the program and reads it. The headless driver calls the controls' input
// functions; the `--gui` driver sends mouse, key and input-method events to the Qt widgets and
// reads what they show. While the program waits (a message box, a modal window, a file dialog) the
// driver hands the wait to the runner, which goes on with the script's next lines.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/values/value.h"
#include "runtime/windows/backend.h"
#include "runtime/windows/control.h"
#include "runtime/windows/datawindow.h"
#include "runtime/windows/frame.h"
#include "runtime/windows/window.h"

namespace scenario {

// The runner's side of a wait.
class Waiter {
  public:
    virtual ~Waiter() = default;
    // A message box is showing: runs the script until a `box` line answers it; the button from 1.
    virtual int box_shown(const rt::MessageRequest& request) = 0;
    // The key that the `box` line answered with (`box TEXT Y`), or none for a click on the button.
    virtual rt::Key box_key() const = 0;
    // A response window waits: runs the script until it has closed.
    virtual void modal_running(rt::Window& window) = 0;
    // A file dialog: the path the script chose (`export`), or empty.
    virtual std::optional<std::filesystem::path> file_asked(const rt::FileRequest& request) = 0;
};

class Driver {
  public:
    virtual ~Driver() = default;
    // Whether the program is on a screen, where the frame's menu and navigation pane take keys.
    virtual bool on_screen() const { return false; }

    // From here on the program's waits go to the waiter, and its prints are recorded.
    virtual void attach(Waiter& waiter) = 0;
    virtual void detach() = 0;

    virtual void click(rt::Control& control) = 0;
    virtual void click_cell(rt::DataWindow& grid, long row, const std::string& column) = 0;
    virtual void double_click(rt::Control& control) = 0;
    virtual void double_click_cell(rt::DataWindow& grid, long row, const std::string& column) = 0;
    virtual void type(rt::Control& control, const std::string& text) = 0;
    virtual void type_cell(rt::DataWindow& grid, long row, const std::string& column, const std::string& text) = 0;
    virtual void pick(rt::Control& control, const std::string& item) = 0;
    virtual void pick_cell(rt::DataWindow& grid, long row, const std::string& column, const std::string& item) = 0;
    // The mouse pointer moved over the grid, onto a cell, a heading, a total or an empty area; no
    // button is pressed.
    virtual void point(rt::DataWindow& grid, rt::DataWindow::Pointer over, long row, const std::string& column) = 0;
    // Where a grid holds nothing: the heading bar right of its last heading, the rows' area below
    // its last row (a one-record form: between its fields), the strip of totals where no total stands.
    enum class Empty { heading, rows, totals };
    // The left button pressed and let go there.
    virtual void press_empty(rt::DataWindow& grid, Empty where) = 0;
    // The left button pressed and let go on the number beside a row.
    virtual void press_number(rt::DataWindow& grid, long row) = 0;
    // A key pressed in the window (on its focused control).
    virtual void key(rt::Window& window, rt::Key key) = 0;
    // A key of the frame's (rt::frame_key), wherever the keyboard is. Without a screen only the
    // print and export keys act, on the list in front.
    virtual void frame_key(rt::Key key) = 0;
    // A key held down until the screen repeats it, then let go, where the keyboard is: each repeat
    // goes where the keyboard is by then. Only on a screen.
    virtual void hold(rt::Key key) = 0;
    // Text typed key by key where the focus stands, with no move and no selecting first: on the
    // screen it goes in at the caret, over whatever the control holds selected; with no screen,
    // where nothing is selected or has a caret, it replaces the focused control's text.
    virtual void keys(rt::Window& window, const std::string& text) = 0;
    virtual void close(rt::Window& window) = 0;  // its close box
    virtual void choose(const rt::MenuEntry& entry) = 0;
    // Opens the class directly (`open CLASS [PARAMETER]`), as the menu would, with no right asked.
    virtual void open(const std::string& class_name, const std::string& parameter) = 0;
    virtual void tick(rt::Window& window) = 0;  // one tick of its timer

    // What a control shows: its text; "Y" or "N" for a check box; a date as yyyy-mm-dd.
    virtual std::string text(rt::Control& control) = 0;
    // A cell's accepted value, unformatted.
    virtual rt::Value cell(rt::DataWindow& grid, long row, const std::string& column) = 0;
    // What a cell shows: its value in its column's format, or the text typed and still pending.
    virtual std::string shown_text(rt::DataWindow& grid, long row, const std::string& column) = 0;
    // Whether the keyboard is in the control: on a screen, the widget that has Qt's keyboard focus
    // is the control's own, or within it and within no control inside it.
    virtual bool focused(rt::Control& control) = 0;
    // Where the keyboard is instead, for a failed `focus` line: a control's path (and its window,
    // when that is not the one in front), or what else has it on the screen, or "no control".
    virtual std::string focus_holder(rt::Window& front) = 0;
    virtual bool shown(rt::Control& control) = 0;
    // Whether an open window stands on the screen; with no screen, whether it is open.
    virtual bool window_shown(rt::Window& window) { return window.is_open(); }
    // Shown rows of a grid, items of a drop-down box.
    virtual long count(rt::Control& control) = 0;
    // The totals a grid shows under its rows, from left to right, as they read; one that is cut
    // reads with a leading "…".
    virtual std::vector<std::string> totals(rt::DataWindow& grid) = 0;
    // The last print as it went to paper, or none when nothing was printed.
    virtual const rt::print::Document* last_print() = 0;
    // Saves a picture of the program (only the `--gui` driver does).
    virtual void shot(const std::filesystem::path& file) = 0;
};

// The driver with no screen.
std::unique_ptr<Driver> headless_driver();

// The `--gui` driver; the desktop provides it. Null where the program was built without it.
std::unique_ptr<Driver> gui_driver();

}  // namespace scenario
