/*
 * Plays a random operator against the running program through a headless backend it installs
 * itself. run() repeats step(), which opens something or acts on the front window; act() then
 * picks a close, a timer tick, a key, a print or export, or one control. Message boxes, modal
 * windows and file dialogs come back in as callbacks while such an action is still running, so
 * run_modal() re-enters act_on() and the calls nest. The step number, the depth and the box budget
 * are shared by all these levels. The draws come from one seeded generator, so adding, dropping or
 * reordering a draw changes what a seed plays from there on.
 */
#include "tests/host/monkey/random_operator.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iostream>

#include "runtime/windows/application.h"
#include "runtime/windows/controls.h"
#include "runtime/windows/event.h"

namespace monkey {
namespace {

// Deeper than this, a message box takes its default and a modal window closes at once: an
// operator does not stack windows without end, and the run must come back.
constexpr int deepest = 4;
// More boxes than this for one action is a program that asks without end.
constexpr long most_boxes = 400;

// Thrown out of a box or modal callback, from whatever depth, to reach run(). The text names the
// box or window that kept asking and becomes the place named in the fault.
struct Endless {
    std::string what;
};

// Length is counted in bytes and the piece is appended whole, so the result ends a little past
// 6000 and no character is cut in half.
std::string long_text() {
    std::string made;
    while (made.size() < 6000) made += "螺丝钉M8×30不锈钢'%_\"<b>粗</b>&amp;";
    return made;
}

// Quotes, wildcards, markup, a number beyond the range of a double, a day that does not exist, and
// the empty string: text() can therefore clear a field as well as fill it.
const std::array<const char*, 26> awkward = {
    "'",      "\"",         "%",     "_",          "<b>粗</b>",
    "1e400",  "-0",         "1,000", "2014-02-30", "",
    " ",      "it's",       "a\"b",  "100%",       "x_y",
    "0",      "-1",         "12.5",  "3",          "9999999999999999999999999999999999999",
    "0.0001", "2014-03-10", "仓库",  "个",         "零售客户",
    "\r\n",
};

const std::array<rt::Key, 18> keys = {
    rt::Key::enter, rt::Key::tab,     rt::Key::back_tab,   rt::Key::up,   rt::Key::down,     rt::Key::left,
    rt::Key::right, rt::Key::page_up, rt::Key::page_down,  rt::Key::home, rt::Key::end,      rt::Key::escape,
    rt::Key::del,   rt::Key::f1,      rt::Key::ctrl_enter, rt::Key::f4,   rt::Key::alt_down, rt::Key::space};

// The highest answer that answer() may give, as buttons are numbered from 1. Kinds not named here
// count as two buttons, so a new kind with one or three needs its own case.
int buttons_of(rt::Buttons buttons) {
    switch (buttons) {
        case rt::Buttons::ok:
            return 1;
        case rt::Buttons::yes_no_cancel:
            return 3;
        default:
            return 2;
    }
}

// How many times act() enters a control in its draw. With one grid, one button and one control of
// weight 1 in the window, the grid is drawn 8 times in 11. A weight of 0 would mean the control is
// never acted on.
int weight_of(rt::ControlKind kind) {
    switch (kind) {
        case rt::ControlKind::grid:
            return 8;
        case rt::ControlKind::edit:
        case rt::ControlKind::multi_line_edit:
        case rt::ControlKind::drop_down:
            return 3;
        case rt::ControlKind::button:
        case rt::ControlKind::check_box:
        case rt::ControlKind::radio_button:
        case rt::ControlKind::tab_page:
        case rt::ControlKind::date:
        case rt::ControlKind::self_drawn:
            return 2;
        default:
            return 1;
    }
}

}  // namespace

// The runtime takes ownership of the backend and this object keeps a plain pointer, which has to
// be read before the move. The callbacks capture this object, so it must stay at its address while
// they are installed.
RandomOperator::RandomOperator(unsigned seed, std::filesystem::path folder)
    : random_(seed), folder_(std::move(folder)) {
    auto backend = std::make_unique<rt::HeadlessBackend>();
    backend->on_box = [this](const rt::MessageRequest& request) { return answer(request); };
    backend->on_modal = [this](rt::Window& window) { run_modal(window); };
    backend->on_file = [this](const rt::FileRequest& request) { return choose_file(request); };
    backend_ = backend.get();
    rt::set_backend(std::move(backend));
    // A fault is recorded and the run goes on. It is filed under the window in front at that
    // moment, with the latest actions, oldest first, as its trail.
    rt::set_fault_listener([this](const std::string& what) {
        rt::Window* front = rt::front_window();
        std::string trail;
        for (const auto& action : recent_) trail += "\n    " + action;
        faults_.push_back(Fault{step_, front ? front->class_name() : "no window", what, trail});
    });
}

// The listener and the backend's callbacks point to this object, so both are taken out of the
// runtime before its members go.
RandomOperator::~RandomOperator() {
    rt::set_fault_listener(nullptr);
    rt::set_backend(nullptr);
}

// Answers 0 to n - 1, so below(3) is 0, 1 or 2. For n of 0 or less it answers 0 without drawing,
// which also keeps the distribution from getting a reversed range; a caller that uses the result
// as an index must check for an empty list itself.
long RandomOperator::below(long n) { return n <= 0 ? 0 : std::uniform_int_distribution<long>(0, n - 1)(random_); }

// Called before the action is carried out, so the last line of a trace names the action that was
// under way if the program dies. Only the latest 12 actions are kept for the trails.
void RandomOperator::note(std::string action) {
    if (std::getenv("STOCKBOOK_MONKEY_TRACE")) std::cout << "step " << step_ << ": " << action << std::endl;
    if (recent_.size() >= 12) recent_.erase(recent_.begin());
    recent_.push_back("step " + std::to_string(step_) + ": " + std::move(action));
}

// The step number carries on from one call to the next, while the box budget starts afresh with
// each step. An Endless abandons the remaining steps, since the program was left in the middle of
// an action.
void RandomOperator::run(long steps) {
    for (long i = 0; i < steps; ++i) {
        ++step_;
        boxes_this_step_ = 0;
        try {
            step();
        } catch (const Endless& endless) {
            faults_.push_back(Fault{step_, endless.what, "asks without end", ""});
            return;
        }
    }
}

void RandomOperator::step() {
    rt::Window* front = rt::front_window();
    if (!front || chance(6)) return open_something();
    act_on(*front);
}

void RandomOperator::open_something() {
    const auto& menu = rt::frame().menu();
    // One draw covers both lists, the menu first. With 40 menu entries and 5 openings, a choice of
    // 42 is the third opening, index 2.
    long choice = below(static_cast<long>(menu.size() + openings.size()));
    if (choice < static_cast<long>(menu.size())) {
        const rt::MenuEntry& entry = menu[static_cast<size_t>(choice)];
        // A forbidden entry uses up the step without an action. Only menu entries are held against
        // this list, not the openings.
        if (never_open.contains(entry.class_name)) return;
        note("menu " + entry.class_name);
        ++steps_by_window_[entry.class_name];
        rt::dispatch([&] { rt::frame().choose(entry); });
        return;
    }
    const Opening& opening = openings[static_cast<size_t>(choice) - menu.size()];
    note("open " + opening.class_name + " " + opening.parameter);
    ++steps_by_window_[opening.class_name];
    rt::dispatch([&] { rt::open(opening.class_name, opening.parameter); });
}

void RandomOperator::act_on(rt::Window& window) {
    // Copied before the action, because the window may be destroyed by it and after_step still
    // needs the name. Windows run modally inside the action report through their own act_on()
    // first, so what they printed or exported is seen under their name and not under this one.
    const std::string class_name = window.class_name();
    act(window);
    // The window may be gone once the action is over: it is looked at only while it is still the
    // open one of its class.
    if (after_action && rt::find_window(class_name) == &window && window.is_open()) after_action(window);
    if (after_step) after_step(class_name);
}

void RandomOperator::act(rt::Window& window) {
    ++steps_by_window_[window.class_name()];
    // One roll decides among the branches, so their order matters: 0 to 2 closes, 3 and 4 tick a
    // timer, 5 to 13 send a key. In a window without a timer, 3 and 4 fall through to the key.
    long roll = below(100);
    if (roll < 3) {
        note(window.class_name() + ": close box");
        return window.user_close();
    }
    if (roll < 5 && window.timer_interval() > 0) {
        note(window.class_name() + ": timer tick");
        return window.user_tick();
    }
    if (roll < 14) {
        rt::Key key = keys[static_cast<size_t>(below(keys.size()))];
        note(window.class_name() + ": key " + std::string(rt::key_name(key)));
        // A key goes to the focused control, and to the window itself when nothing reachable has
        // the focus.
        if (rt::Control* focused = window.focused(); focused && focused->reachable()) return focused->user_key(key);
        return window.user_key(key);
    }
    // Where the work is done more often than where nothing happens: a grid or a box before a label.
    std::vector<rt::Control*> reachable;
    for (rt::Control* control : window.all_controls()) {
        if (!control->reachable()) continue;
        for (int weight = weight_of(control->kind()); weight > 0; --weight) reachable.push_back(control);
    }
    if (reachable.empty()) return;
    rt::Control& control = *reachable[static_cast<size_t>(below(static_cast<long>(reachable.size())))];
    auto* grid = dynamic_cast<rt::DataWindow*>(&control);
    // The roll is at least 14 here, so this takes 14 to 17, and only when the control drawn is a
    // grid on a sheet. Other controls ignore the roll from here on.
    if (grid && roll < 18 && window.type() == rt::WindowType::sheet) {
        std::string command = chance(50) ? "export" : "print";
        note(window.class_name() + ": " + command + " " + grid->path());
        rt::dispatch([&] { rt::frame().run_command(command, *grid); });
        return;
    }
    if (grid) return act_on_grid(*grid);
    act_on_control(control);
}

void RandomOperator::act_on_control(rt::Control& control) {
    std::string where = control.owner().class_name() + "." + control.path();
    switch (control.kind()) {
        case rt::ControlKind::edit:
        case rt::ControlKind::multi_line_edit:
            if (chance(25)) {
                rt::Key key = keys[static_cast<size_t>(below(keys.size()))];
                note(where + ": key " + std::string(rt::key_name(key)));
                return control.user_key(key);
            } else {
                std::string typed = text();
                note(where + ": type \"" + typed.substr(0, 40) + "\"");
                return control.user_type(typed);
            }
        case rt::ControlKind::drop_down: {
            auto& box = static_cast<rt::DropDownListBox&>(control);
            // A box that allows no typing always gets a pick while it has items; one that allows
            // typing sometimes goes on to a key or free text.
            if (box.total_items() > 0 && (chance(70) || !box.allow_edit)) {
                std::string item = box.items()[static_cast<size_t>(below(box.total_items()))];
                note(where + ": pick \"" + item.substr(0, 40) + "\"");
                return control.user_pick(item);
            }
            // A box without typing comes this far only when its list is empty, and a key is then
            // all it can be given. The typing below is thus reached only by boxes that allow it.
            if (!box.allow_edit || chance(20)) {
                rt::Key key = chance(50) ? rt::Key::down : keys[static_cast<size_t>(below(keys.size()))];
                note(where + ": key " + std::string(rt::key_name(key)));
                return control.user_key(key);
            }
            std::string typed = text();
            note(where + ": type \"" + typed.substr(0, 40) + "\"");
            return control.user_type(typed);
        }
        case rt::ControlKind::date: {
            static const std::array<const char*, 6> dates = {"2014-03-10", "2014-02-28", "2014-02-30",
                                                             "2013-12-31", "1900-01-01", "2099-12-31"};
            std::string typed = dates[static_cast<size_t>(below(dates.size()))];
            note(where + ": type " + typed);
            return control.user_type(typed);
        }
        default:
            if (chance(15)) {
                note(where + ": double-click");
                return control.user_double_click();
            }
            note(where + ": click");
            return control.user_click();
    }
}

void RandomOperator::act_on_grid(rt::DataWindow& grid) {
    std::string where = grid.owner().class_name() + "." + grid.path();
    // Both lists hold column numbers counted from 1, while the definition's columns are indexed
    // from 0, hence the column - 1 at each lookup.
    std::vector<int> shown, editable;
    for (int c = 1; c <= static_cast<int>(grid.definition().columns.size()); ++c) {
        if (grid.column_shown(c)) shown.push_back(c);
        if (grid.column_takes_focus(c)) editable.push_back(c);
    }
    long rows = grid.row_count();
    long roll = below(100);
    if (roll < 15 || shown.empty()) {
        rt::Key key = keys[static_cast<size_t>(below(keys.size()))];
        note(where + ": key " + std::string(rt::key_name(key)));
        return grid.user_key(key);
    }
    // Rows count from 1: with 5 rows, 1 + below(5) gives 1 to 5. Row 0 means no line; it is used
    // for an empty grid and now and then otherwise, and it can only be clicked, not typed into.
    long row = rows == 0 || chance(4) ? 0 : 1 + below(rows);
    if (row > 0 && roll < 70 && !editable.empty()) {
        int column = editable[static_cast<size_t>(below(static_cast<long>(editable.size())))];
        // A line begins with its goods: more of them get that far when the name comes first.
        if (int goods = grid.column_number("spmc");
            goods > 0 && chance(25) && std::find(editable.begin(), editable.end(), goods) != editable.end())
            column = goods;
        // A column that takes the focus may still refuse it in this row. The action then falls
        // through to a click instead of being lost.
        if (grid.cell_takes_focus(row, column)) {
            std::string name = grid.definition().columns[static_cast<size_t>(column - 1)].name;
            auto choices = listed(grid, column);
            if (!choices.empty() && chance(40)) {
                std::string item = choices[static_cast<size_t>(below(static_cast<long>(choices.size())))];
                note(where + ": pick " + std::to_string(row) + " " + name + " \"" + item.substr(0, 40) + "\"");
                return grid.user_pick(row, name, item);
            }
            std::string typed = cell_text(grid, column);
            note(where + ": type " + std::to_string(row) + " " + name + " \"" + typed.substr(0, 40) + "\"");
            grid.user_type(row, name, typed);
            // A clerk mostly ends a cell with Enter, which also searches a part of a name.
            if (chance(30) && rt::find_window(where.substr(0, where.find('.'))) == &grid.owner()) {
                note(where + ": key Enter");
                grid.user_key(rt::Key::enter);
            }
            return;
        }
    }
    int column = shown[static_cast<size_t>(below(static_cast<long>(shown.size())))];
    std::string name = grid.definition().columns[static_cast<size_t>(column - 1)].name;
    if (chance(30)) {
        note(where + ": double-click " + std::to_string(row) + " " + name);
        return grid.user_double_click(row, name);
    }
    note(where + ": click " + std::to_string(row) + " " + name);
    grid.user_click(row, name);
}

// The texts a user could pick in this column: the fixed values of a list, or the display column of
// a child grid. Other edit kinds give an empty list, which the caller takes as a sign to type.
// Entries past the first 200 child rows are never picked.
std::vector<std::string> RandomOperator::listed(rt::DataWindow& grid, int column) {
    const auto& edit = grid.definition().columns[static_cast<size_t>(column - 1)].edit;
    std::vector<std::string> items;
    if (edit.kind == rt::dw::EditKind::dropdown_list) {
        for (const auto& value : edit.values) items.push_back(value.display);
    } else if (edit.kind == rt::dw::EditKind::dddw) {
        auto& child = grid.get_child(column);
        for (long r = 1; r <= child.row_count() && r <= 200; ++r)
            items.push_back(child.get_item(r, edit.dddw_display).display());
    }
    return items;
}

std::string RandomOperator::cell_text(rt::DataWindow& grid, int column) {
    std::string made = any_cell_text(grid, column);
    // Keeps the operator from typing the text it is watched for, which would otherwise show up as
    // a finding of its own making: with never_type at 7.3131, that number from the list below
    // becomes 7.5. The check for an empty never_type is needed because an empty string is found in
    // every text, and each cell would get 7.5.
    return !never_type.empty() && made.find(never_type) != std::string::npos ? "7.5" : made;
}

std::string RandomOperator::any_cell_text(rt::DataWindow& grid, int column) {
    const auto& definition = grid.definition().columns[static_cast<size_t>(column - 1)];
    if (definition.edit.kind == rt::dw::EditKind::checkbox && chance(70))
        return chance(50) ? definition.edit.on.display() : definition.edit.off.display();
    // Mostly what the column takes, so that documents get far enough to be saved; else anything.
    if (chance(35)) return text();
    // Each list mixes values that fit the column with some that do not, such as 1e400 or 30
    // February, so refusals are exercised along with saves.
    switch (definition.type) {
        case rt::dw::ColumnType::decimal:
        case rt::dw::ColumnType::integer: {
            static const std::array<const char*, 9> numbers = {"1", "2.5",  "7.3131", "100",  "-3",
                                                               "0", "0.01", "20",     "1e400"};
            return numbers[static_cast<size_t>(below(numbers.size()))];
        }
        case rt::dw::ColumnType::date:
        case rt::dw::ColumnType::datetime: {
            static const std::array<const char*, 4> dates = {"2014-03-10", "2014-02-28 17:45:00", "2014-02-30",
                                                             "2014-3-1"};
            return dates[static_cast<size_t>(below(dates.size()))];
        }
        default: {
            static const std::array<const char*, 8> names = {"螺丝", "螺",   "丝", "甲",
                                                             "乙",   "仓库", "个", "it's 100%_<b>"};
            return names[static_cast<size_t>(below(names.size()))];
        }
    }
}

std::string RandomOperator::text() {
    if (chance(4)) return long_text();
    return awkward[static_cast<size_t>(below(awkward.size()))];
}

int RandomOperator::answer(const rt::MessageRequest& request) {
    // The count is shared with the actions in run_modal(), so 400 covers boxes and modal actions
    // of one step together; the next one throws.
    if (++boxes_this_step_ > most_boxes) throw Endless{"message box \"" + request.text + "\""};
    note("box \"" + request.text.substr(0, 60) + "\"");
    if (depth_ >= deepest) return request.default_button;
    return 1 + static_cast<int>(below(buttons_of(request.buttons)));
}

// Gives the modal window 1 to 12 actions, fewer if one of them closes it. An action may open a
// further modal window, which comes back here one level deeper.
void RandomOperator::run_modal(rt::Window& window) {
    if (depth_ >= deepest) return;
    ++depth_;
    long actions = 1 + below(12);
    try {
        for (long i = 0; i < actions && window.is_open(); ++i) {
            if (++boxes_this_step_ > most_boxes) throw Endless{window.class_name()};
            act_on(window);
        }
    } catch (...) {
        // The depth is restored on the way out as well; otherwise a later run() would start too
        // deep and give boxes only their default. The exception goes on, as run() is where it is
        // recorded.
        --depth_;
        throw;
    }
    --depth_;
}

std::optional<std::filesystem::path> RandomOperator::choose_file(const rt::FileRequest& request) {
    note("file dialog \"" + request.title + "\"");
    // No path stands for a cancelled dialog. Otherwise one of three names is used, so a later
    // export can meet a file that already exists, under a name with a space, a quote and a percent
    // sign.
    if (chance(20)) return std::nullopt;
    return folder_ / ("导出 it's 100%_" + std::to_string(below(3)) + ".xls");
}

}  // namespace monkey
