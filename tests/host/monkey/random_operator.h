// An operator who does anything: opens windows from the menu and from saved documents, clicks,
// double-clicks, types awkward text into boxes and cells, picks from lists, presses keys, closes
// windows, exports and prints grids, and answers every message box and modal window at random.
// It runs on the real program with no screen, from one seed, and records each fault that reaches
// the dispatch's box: the program should answer the operator itself, never with a fault.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "runtime/windows/control.h"
#include "runtime/windows/datawindow.h"
#include "runtime/windows/frame.h"
#include "runtime/windows/headless.h"
#include "runtime/windows/window.h"

namespace monkey {

struct Fault {
    long step;
    std::string window;
    std::string what;
    std::string last_actions;  // the actions that led there, newest last
};

// Opening a class with a parameter: an amendment window with a saved number.
struct Opening {
    std::string class_name;
    std::string parameter;
};

class RandomOperator {
  public:
    RandomOperator(unsigned seed, std::filesystem::path folder);
    ~RandomOperator();
    RandomOperator(const RandomOperator&) = delete;
    RandomOperator& operator=(const RandomOperator&) = delete;

    // Windows to open beside the menu's, chosen as often as a menu entry.
    std::vector<Opening> openings;

    // Called after each action on a window that is still open: a test that watches what it shows.
    std::function<void(rt::Window&)> after_action;
    // Called after each action with the class acted on, whether its window stayed open or not.
    std::function<void(const std::string& class_name)> after_step;
    // Menu entries the operator leaves alone (a new login would change whose rights hold).
    std::set<std::string> never_open;
    // Text that the operator never types (the value a test searches for).
    std::string never_type;
    // What was printed, as the recorder kept it.
    const std::vector<rt::print::Document>& printed() const { return backend_->printed; }

    // Runs that many steps; a step is one action of the operator with all it sets off.
    void run(long steps);

    const std::vector<Fault>& faults() const { return faults_; }
    // Steps that acted on each class, modal windows and lists included.
    const std::map<std::string, long>& steps_by_window() const { return steps_by_window_; }

  private:
    void step();
    void act_on(rt::Window& window);
    void act(rt::Window& window);
    void act_on_control(rt::Control& control);
    void act_on_grid(rt::DataWindow& grid);
    void open_something();
    int answer(const rt::MessageRequest& request);
    void run_modal(rt::Window& window);
    std::optional<std::filesystem::path> choose_file(const rt::FileRequest& request);
    void note(std::string action);

    // Awkward and ordinary text, names from the books among it.
    std::string text();
    std::string cell_text(rt::DataWindow& grid, int column);
    std::string any_cell_text(rt::DataWindow& grid, int column);
    std::vector<std::string> listed(rt::DataWindow& grid, int column);
    long below(long n);
    bool chance(int percent) { return below(100) < percent; }

    std::mt19937 random_;
    std::filesystem::path folder_;
    rt::HeadlessBackend* backend_ = nullptr;
    long step_ = 0;
    int depth_ = 0;
    long boxes_this_step_ = 0;
    std::vector<std::string> recent_;
    std::vector<Fault> faults_;
    std::map<std::string, long> steps_by_window_;
};

}  // namespace monkey
