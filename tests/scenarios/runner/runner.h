// Runs scenario files against the real program: each case on new books (or on the `--db` file),
// every line acting on the window in front, the waits of the program answered by the lines that
// follow. Prints "FILE:LINE: expected …, got …" for a failed case and goes on with the next.
// A message box or a modal window that waits while a unit of work is open fails the case: it would
// hold the write lock.
//
// Beside the lines of the language it knows `tick [CLASS]` (one tick of the timer of the window in
// front, or of that class), `unprinted` (nothing has printed in the case), `uncut` (every text of
// the last print stands whole within its box on paper, in as many lines as it takes, each of its
// figures on one line, and no two texts' boxes overlap), `one_size TEXT...` (each text is a text of
// the last print, the first of that text, and all of them are set in one size), `peer STATEMENT` (the
// statement on a connection of its own, as another copy of the program would run it; it may stand
// between a message box's showing and its `box` line, and so runs while the box waits),
// `books locked` and `books free` (a connection of its own holds the books' write lock, as another
// copy does in the middle of its save, until `books free` or the case's end), `books read-only` and
// `books writable` (the program's connection is opened again as one that may only read, as the
// database opens a file whose permissions let it read alone, and back),
// `signal FILE` and `await FILE` (makes the file; waits up to a minute until it is there: so a test
// can act from another process while this one's windows stand open, a box among them), `mark NAME`
// (prints "mark NAME N us M KiB": the time since the case's start or its last mark, and the memory the
// program holds; it may stand before a `box` line too, and then runs once the box shows, as `closed`
// may, to hold that no window, a wait window say, stands behind the box), `waits TEXT` (the wait
// window is open, on the screen under --gui, showing the text; it may stand before a `box` line as
// `closed` may, to hold that the box is asked while the wait window stands), and the
// script's own `include`, `setup` … `end` and `where` (script.h). `point GRID ROW COLUMN`,
// `point GRID heading COLUMN`, `point GRID total COLUMN` and `point GRID empty` move the mouse
// pointer over the grid, with no button held: onto a cell, a column's heading, the total under a
// column, or the empty area below the rows. `press GRID heading`, `press GRID rows` and `press GRID
// totals` press the left button where that part of the grid holds nothing: on the heading bar right
// of the last heading, in the rows' area below the last row (else right of the last column; in a
// one-record form, between its fields), on the strip of totals where no total stands; a grid without
// such room there fails the case. With no screen each is the click on no row and no column that the
// views hand the grid for it (a form hears none). `press GRID number ROW` presses the number beside
// a row: with no screen, the click on that row in the cursor's column (or the first shown) that the
// views hand the grid for it. For the keyboard: `key` also takes `Ctrl+Tab`,
// `Ctrl+Shift+Tab`, `Ctrl+PageDown` and `Ctrl+PageUp`; `keys TEXT` types the text key by key where
// the focus stands, selecting nothing first (with no screen it replaces the focused control's
// text; under --gui it comes in key by key, and what no key types, Chinese, as an input method
// commits it); `key` names every key the program acts on (`F4`, `Alt+Down`, `Ctrl+Enter`, `Space`,
// `Shift+Tab`, and the frame's `F6`, `F10`, `Ctrl+L`, which need --gui, and `Ctrl+E`, `Ctrl+P`,
// which act on the list in front without a screen too, as `Ctrl+F4` closes the window in front as
// its close box does and `Ctrl+Q` leaves, asking each open window; on a screen with no window in
// front a key goes where the frame has the keyboard, the navigation pane or the menu); `hold KEY`, with --gui
// only, holds the key down until the screen repeats it, each repeat going where the keyboard is by
// then, and lets it go; `box TEXT Y`, `N`, `Enter` or
// `Escape` answers the box with that key; while the export's file dialog waits, `file PATH` chooses
// the path; `focus CONTROL [ROW [COLUMN]]` holds that the keyboard is there (under --gui, Qt's keyboard focus in the
// active window), and in a grid that its cursor stands in that cell, or in that row of a list; `shows CONTROL ROW
// COLUMN TEXT` holds what a cell shows, in its column's format (or as typed while pending), compared as text. `faults
// statements` and `faults disk` … `failing` … `end` run an attempt with each of its writes failing in turn
// (faults.cpp).
#pragma once

#include <chrono>
#include <deque>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "driver.h"
#include "host/program.h"
#include "script.h"

namespace scenario {

struct Options {
    std::optional<std::filesystem::path> db;     // keep the cases' data in this file
    std::optional<std::filesystem::path> shots;  // where `shot` saves its pictures
    std::filesystem::path libraries;             // empty: beside the executable
    // Cases held out of this run, by name (`*` matches any text): each is told and counted, not run.
    std::vector<std::string> held_out;
};

// A case that failed: where, and "expected …, got …". Not a std::exception, so that it passes
// through the program's handlers (which catch those) back to the runner.
struct Failure {
    std::string where;
    std::string message;
};
// The case's lines ran out while the program waited: the case ends there.
struct CaseOver {};

struct Tally {
    int passed = 0;
    int failed = 0;
    int held_out = 0;
};

class Runner : public Waiter {
  public:
    Runner(Options options, Driver& driver, std::ostream& out);
    ~Runner() override;

    Tally run(const std::vector<std::filesystem::path>& files);

    int box_shown(const rt::MessageRequest& request) override;
    rt::Key box_key() const override { return box_key_; }
    void modal_running(rt::Window& window) override;
    std::optional<std::filesystem::path> file_asked(const rt::FileRequest& request) override;

  private:
    bool run_case(const Case& one);
    void start_case();
    // Answers what went wrong on the way out, or nothing.
    std::string end_case();
    void step();
    void act(const Line& line);
    bool more() const { return !queue_.empty(); }
    Line take();

    // Lines by kind.
    void expect(const Line& line);
    void shows(const Line& line);
    void rows(const Line& line);
    void totals(const Line& line);
    void visibility(const Line& line, bool want_shown);
    void waits(const Line& line);
    void tip(const Line& line);
    void controls(const Line& line);
    void lacks(const Line& line);
    void timer(const Line& line);
    void point(const Line& line);
    void press(const Line& line);
    void query(const Line& line);
    void printed(const Line& line);
    void uncut(const Line& line);
    void one_size(const Line& line);
    void handshake(const Line& line);
    void books_state(const Line& line);
    void login(const Line& line);
    void grid_action(const Line& line, const std::string& verb);
    void faults(const Line& line);
    void mark(const std::string& name);
    std::filesystem::path place(const std::string& name) const;

    Options options_;
    Driver& driver_;
    std::ostream& out_;
    std::unique_ptr<host::Program> program_;
    std::unique_ptr<rt::sql::Transaction> holder_;  // another copy in the middle of its save (`books locked`)
    std::filesystem::path books_;
    std::deque<Line> queue_;  // the case's lines still to run, synthetic ones in front
    std::string last_where_;  // the line taken last, for what goes wrong after it
    std::optional<std::filesystem::path> export_path_;
    rt::Key box_key_ = rt::Key::none;
    std::chrono::steady_clock::time_point marked_;
};

}  // namespace scenario
