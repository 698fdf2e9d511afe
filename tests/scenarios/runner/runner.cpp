/*
 * Plays the cases of script files against the program inside this process and counts the results.
 * run_case loads a case into queue_, and step takes one line at a time and hands it to act, which
 * works the program directly or through the driver. The box, modal window and file dialog methods
 * take further lines from the same queue, so one line may still be running while later ones are
 * consumed. A Failure ends the case, CaseOver unwinds it when the lines run out inside a modal
 * window, and end_case runs after either.
 */
#include "runner.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <ostream>
#include <thread>

#include "compare.h"
#include "locate.h"
#include "run_folder.h"
#include "runtime/sql/full_disk.h"
#include "runtime/sql/transaction.h"
#include "runtime/values/clock.h"
#include "runtime/windows/application.h"
#include "runtime/windows/controls.h"
#include "runtime/windows/message_box.h"
#include "runtime/windows/window.h"

namespace scenario {
namespace {
// Every case starts at this moment, so results do not depend on the day of the run; a `clock` line
// moves it. The dereference relies on the literal being parsable.
const rt::DateTime case_clock = *rt::DateTime::parse("2014-03-10 09:00:00");

// Removes a database with the side files SQLite may keep next to it. Errors are ignored because
// most of these files are usually absent.
void remove_books(const std::filesystem::path& file) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        std::error_code ignored;
        std::filesystem::remove(file.string() + suffix, ignored);
    }
}

// Only names the file; opening the books creates it. The counter runs through the whole process,
// so successive cases get books-1.db, books-2.db and so on.
std::filesystem::path fresh_books() {
    auto folder = run_folder();
    std::filesystem::create_directories(folder);
    static int count = 0;
    auto file = folder / ("books-" + std::to_string(++count) + ".db");
    // A journal left beside a file of the same name would be read into the new books.
    remove_books(file);
    return file;
}

std::string icon_name(rt::Icon icon) {
    switch (icon) {
        case rt::Icon::none:
            return "none";
        case rt::Icon::information:
            return "information";
        case rt::Icon::stop:
            return "stop";
        case rt::Icon::exclamation:
            return "exclamation";
        case rt::Icon::question:
            return "question";
    }
    // Reached only by a value outside the enumerators above.
    return "none";
}

// Gives the number of the button to press: 1 for yes or ok, 2 for another word, and the box's own
// default when the line named no answer.
int answer_for(const rt::MessageRequest& request, const std::string& word) {
    if (word.empty()) return request.default_button;
    return word == "yes" || word == "ok" ? 1 : 2;
}
}  // namespace

Runner::Runner(Options options, Driver& driver, std::ostream& out)
    : options_(std::move(options)), driver_(driver), out_(out) {
    // Every books file opened from here on can be made to fill its disk.
    rt::sql::full_disk::install();
    remove_dead_run_folders();
}

// Exports placed in the run's folder go with it. Errors are swallowed, since a destructor must not
// throw.
Runner::~Runner() {
    std::error_code ignored;
    std::filesystem::remove_all(run_folder(), ignored);
}

Tally Runner::run(const std::vector<std::filesystem::path>& files) {
    Tally tally;
    for (const auto& file : files) {
        std::vector<Case> cases;
        try {
            cases = read_script(file);
        } catch (const ScriptError& e) {
            // A script that cannot be read counts as one failure, and the remaining files still
            // run.
            out_ << e.what() << "\n";
            ++tally.failed;
            continue;
        }
        for (const Case& one : cases) {
            // The held-out name is the pattern and the case name the text, so one entry can leave
            // out several cases.
            if (std::any_of(options_.held_out.begin(), options_.held_out.end(),
                            [&](const std::string& name) { return glob(name, one.name); })) {
                out_ << one.start.where() << ": held out  [" << one.name << "]\n";
                ++tally.held_out;
                continue;
            }
            (run_case(one) ? tally.passed : tally.failed)++;
        }
    }
    out_ << tally.passed << " passed, " << tally.failed << " failed";
    if (tally.held_out) out_ << ", " << tally.held_out << " skipped";
    out_ << "\n";
    return tally;
}

bool Runner::run_case(const Case& one) {
    // The lines are copied because taking them empties the queue, while the case itself is const.
    // last_where_ begins at the case's opening line so that trouble before the first take still
    // has a position.
    queue_.assign(one.lines.begin(), one.lines.end());
    last_where_ = one.start.where();
    bool passed = true;
    try {
        // The inner try gives a fault during start-up the position of the case's opening line.
        // Faults in later lines reach the outer handlers, where CaseOver leaves passed as it is:
        // ending with a modal window still open is no failure.
        try {
            start_case();
        } catch (const std::exception& e) {
            throw Failure{one.start.where(), "expected the program to start, got " + std::string(e.what())};
        }
        while (more()) step();
    } catch (const Failure& failure) {
        out_ << failure.where << ": " << failure.message << "  [" << one.name << "]\n";
        passed = false;
    } catch (const CaseOver&) {
    } catch (const std::exception& e) {
        // A fault outside the program's handlers (which show theirs in a box) fails the case too.
        out_ << last_where_ << ": expected the line to run, got " << e.what() << "  [" << one.name << "]\n";
        passed = false;
    }
    // Runs however the case ended. Trouble in closing fails a case that had passed, and adds a
    // second message to one that had already failed.
    if (std::string trouble = end_case(); !trouble.empty()) {
        out_ << last_where_ << ": expected the case to end cleanly, got " << trouble << "  [" << one.name << "]\n";
        passed = false;
    }
    return passed;
}

// The driver is attached and the clock set before the program starts, so start-up already runs
// under both. program_ stays null until start returns, which is why box_shown and modal_running
// test it first.
void Runner::start_case() {
    // With --db all cases share the given file and see what earlier ones wrote; otherwise each
    // gets new books.
    books_ = options_.db ? *options_.db : fresh_books();
    driver_.attach(*this);
    rt::clock::set(case_clock);
    program_ = host::Program::start(host::Options{.books = books_, .libraries = options_.libraries});
    // The first `mark` measures from here, so its span includes the login below but not the start
    // of the program.
    marked_ = std::chrono::steady_clock::now();
    // log_in answers with the reason for a refusal, empty on success. The exception becomes a
    // Failure in run_case.
    if (std::string refused = program_->log_in("0000", ""); !refused.empty())
        throw std::runtime_error("the administrator cannot log in: " + refused);
}

std::string Runner::end_case() {
    // With the queue empty, a box shown during closing fails in box_shown instead of consuming
    // lines meant for the case.
    queue_.clear();
    export_path_.reset();
    std::string trouble;
    // Another copy's lock goes first: the program's own closing may write.
    holder_.reset();
    try {
        // Windows are dropped while the program still exists, and only then is it stopped.
        rt::drop_all();
        if (program_) program_->stop();
    } catch (const std::exception& e) {
        trouble = e.what();
    } catch (const Failure& failure) {
        // A box that a closing window shows when nothing of the case is left to answer it.
        trouble = failure.message;
    } catch (const CaseOver&) {
    }
    program_.reset();
    driver_.detach();
    rt::clock::set(std::nullopt);
    // Only books made here are removed; a file given with --db is kept. The path is empty if the
    // first case failed before it had one.
    if (!options_.db && !books_.empty()) remove_books(books_);
    return trouble;
}

// The queue must not be empty, so callers test more() first. Recording the position here lets
// failures raised without a line at hand, as in modal_running, name the line that was running.
Line Runner::take() {
    Line line = std::move(queue_.front());
    queue_.pop_front();
    last_where_ = line.where();
    return line;
}

void Runner::step() {
    // The line is moved out of the queue and owned here, because act can come back into step
    // through a box or modal window and change the queue while this line is still in use.
    Line line = take();
    act(line);
}

// Answers a message box from the script and returns the button's number. For `box "Delete*"
// icon=question no` the text is matched as a pattern, the icon is checked, and the result is 2;
// with no answer word or key it is the box's default button.
int Runner::box_shown(const rt::MessageRequest& request) {
    std::string what = "message box \"" + request.text + "\"";
    // A box waiting inside a unit of work would hold the write lock and shut other copies out.
    if (program_ && program_->books().in_unit_of_work())
        throw Failure{last_where_, "expected no box while a write is under way, got " + what};
    // Another copy of the program goes on working while the box waits, and what stands behind the
    // box (a wait window) can be looked at before it is answered.
    auto beside_box = [](const std::string& verb) {
        return verb == "peer" || verb == "signal" || verb == "await" || verb == "mark" || verb == "closed" ||
               verb == "waits";
    };
    while (more() && beside_box(queue_.front().words[0].text)) step();
    if (!more()) throw Failure{last_where_, "expected the case to end with no message box, got " + what};
    // This reference points into the queue and is dead after take() below, so only line may be
    // used from there on.
    const Line& next = queue_.front();
    if (next.words[0].text != "box") throw Failure{next.where(), "expected " + next.text + ", got " + what};
    Line line = take();
    if (line.words.size() < 2) throw Failure{line.where(), "expected box TEXT, got no text"};
    if (!glob(line.words[1].text, request.text))
        throw Failure{line.where(), "expected box \"" + line.words[1].text + "\", got " + what};
    std::string answer;
    // Cleared for each box, so that a key from an earlier one cannot answer this one.
    box_key_ = rt::Key::none;
    // The words after the text may come in any order, and each is checked as it is read.
    for (size_t i = 2; i < line.words.size(); ++i) {
        const std::string& word = line.words[i].text;
        // A quoted word is never read as a key name.
        const rt::Key key = line.words[i].quoted ? rt::Key::none : rt::key_from_name(word);
        if (key == rt::Key::y || key == rt::Key::n || key == rt::Key::enter || key == rt::Key::escape) {
            // answer_by_key gives 0 when the box has no button for that key.
            if (rt::answer_by_key(request, key) == 0)
                throw Failure{line.where(), "expected " + word + " to answer " + what + ", got no such button"};
            box_key_ = key;
        } else if (word.starts_with("title=")) {
            if (!glob(word.substr(6), request.title))
                throw Failure{line.where(), "expected title \"" + word.substr(6) + "\", got \"" + request.title + "\""};
        } else if (word.starts_with("icon=")) {
            if (word.substr(5) != icon_name(request.icon))
                throw Failure{line.where(), "expected icon " + word.substr(5) + ", got " + icon_name(request.icon)};
        } else if (word == "yes" || word == "no") {
            answer = word;
        } else {
            throw Failure{line.where(), "expected yes, no, Y, N, Enter, Escape, title= or icon=, got " + word};
        }
    }
    // A key takes precedence over yes or no when the line has both.
    if (box_key_ != rt::Key::none) return rt::answer_by_key(request, box_key_);
    return answer_for(request, answer);
}

// Keeps the script going while a modal window waits: lines are run from here until one of them
// closes the window, and then control returns to whatever opened it. Modal windows may nest, each
// with its own loop on the shared queue.
void Runner::modal_running(rt::Window& window) {
    if (program_ && program_->books().in_unit_of_work())
        throw Failure{last_where_, "expected no unit of work open while " + window.class_name() + " waits, got one"};
    // Openness is tested before the queue, so a window closed by the case's last line returns
    // normally instead of throwing.
    while (window.is_open()) {
        // The case ends with the window still waiting: it is dropped with the others.
        if (!more()) throw CaseOver{};
        step();
    }
}

std::optional<std::filesystem::path> Runner::file_asked(const rt::FileRequest&) {
    // The path set by an `export` line serves one dialog only; clearing it keeps a later dialog
    // from reusing it. With neither that path nor a `file` line next, the result is empty.
    auto chosen = export_path_;
    export_path_.reset();
    // A dialog asked by a key (Ctrl+E): the next line chooses the path.
    if (!chosen && more() && queue_.front().words[0].text == "file" && queue_.front().words.size() == 2)
        chosen = place(take().words[1].text);
    return chosen;
}

// A bare name lands beside the pictures when they are kept, else in the run's own folder, so that
// runs side by side never meet each other's files.
std::filesystem::path Runner::place(const std::string& name) const {
    std::filesystem::path path(name);
    // An absolute path is used as it stands, and no folder is made for it.
    if (path.is_relative()) {
        auto folder = options_.shots ? *options_.shots : run_folder();
        std::filesystem::create_directories(folder);
        path = folder / path;
    }
    return path;
}

// Runs one line by its verb and, for most verbs, its word count. A known verb with the wrong
// number of words matches no branch and ends in the last one, as a line outside the language.
void Runner::act(const Line& line) {
    const std::string& verb = line.words[0].text;
    auto words = line.words.size();
    if (verb == "clock") {
        auto moment = rt::DateTime::parse(line.rest(1));
        if (!moment) throw Failure{line.where(), "expected clock yyyy-mm-dd hh:mm:ss, got " + line.rest(1)};
        rt::clock::set(*moment);
    } else if (verb == "sql") {
        try {
            // Runs on the program's own connection, whereas `peer` below opens a second one to the
            // same file for a single statement, so that locking acts as it would between two
            // copies.
            program_->books().execute(line.rest(1));
        } catch (const std::exception& e) {
            throw Failure{line.where(), "expected the statement to run, got " + std::string(e.what())};
        }
    } else if (verb == "peer") {
        try {
            rt::sql::Transaction peer;
            peer.open(books_, rt::sql::Open::existing_only);
            peer.execute(line.rest(1));
        } catch (const std::exception& e) {
            throw Failure{line.where(), "expected another copy's statement to run, got " + std::string(e.what())};
        }
    } else if ((verb == "signal" || verb == "await") && words == 2) {
        handshake(line);
    } else if (verb == "books" && words == 2) {
        books_state(line);
    } else if (verb == "login") {
        login(line);
    } else if (verb == "menu" && words == 2) {
        const rt::MenuEntry* entry = rt::frame().entry_for(line.words[1].text);
        if (!entry) throw Failure{line.where(), "expected a menu entry for " + line.words[1].text + ", got none"};
        driver_.choose(*entry);
    } else if (verb == "open" && (words == 2 || words == 3)) {
        std::string class_name = line.words[1].text;
        std::string parameter = words == 3 ? line.words[2].text : "";
        driver_.open(class_name, parameter);
    } else if (verb == "window" && words == 2) {
        rt::Window* window = rt::find_window(line.words[1].text);
        if (!window) throw Failure{line.where(), "expected " + line.words[1].text + " open, got " + front_name()};
        rt::activate(*window);
    } else if (verb == "closed" && words == 2) {
        if (rt::find_window(line.words[1].text))
            throw Failure{line.where(), "expected " + line.words[1].text + " closed, got it open"};
    } else if (verb == "close" && words == 1) {
        driver_.close(front(line));
    } else if (verb == "key" && words == 2) {
        rt::Key key = rt::key_from_name(line.words[1].text);
        if (key == rt::Key::none) throw Failure{line.where(), "expected a key name, got " + line.words[1].text};
        // Y and N are refused here because box_shown reads them from the `box` line itself.
        if (key == rt::Key::y || key == rt::Key::n)
            throw Failure{line.where(),
                          "expected Y and N to answer a message box (box TEXT Y), got key " + line.words[1].text};
        // Of the frame's keys, only these four work without a screen.
        const bool screen_only = rt::frame_key(key) && key != rt::Key::ctrl_e && key != rt::Key::ctrl_p &&
                                 key != rt::Key::ctrl_f4 && key != rt::Key::ctrl_q;
        if (screen_only && !driver_.on_screen())
            throw Failure{line.where(), "expected a screen (--gui) for " + line.words[1].text + ", got none"};
        // With no window in front the keys go where the frame has the keyboard (the pane, the menu).
        if (rt::frame_key(key) || (driver_.on_screen() && !rt::front_window()))
            driver_.frame_key(key);
        else
            driver_.key(front(line), key);
    } else if (verb == "hold" && words == 2) {
        rt::Key key = rt::key_from_name(line.words[1].text);
        if (key == rt::Key::none) throw Failure{line.where(), "expected a key name, got " + line.words[1].text};
        if (!driver_.on_screen())
            throw Failure{line.where(), "expected a screen (--gui) to hold " + line.words[1].text + ", got none"};
        driver_.hold(key);
    } else if (verb == "focus" && words >= 2 && words <= 4) {
        // Not acting, so the control is found even when hidden or disabled, and the failure is
        // about the focus.
        rt::Control& control = control_at(line, line.words[1].text, false);
        if (!driver_.focused(control))
            throw Failure{line.where(), "expected the focus in " + line.words[1].text + ", got it in " +
                                            driver_.focus_holder(front(line))};
        // `focus GRID ROW COLUMN`: the cursor stands in that cell; `focus GRID ROW`: in that row (a
        // list's current row, which has no current column).
        if (words >= 3) {
            auto& grid = grid_at(line, line.words[1].text, false);
            const long row = row_at(line, grid, line.words[2]);
            // Without a column word the grid's current column is compared with itself, so only the
            // row can fail.
            const std::string column =
                words == 4 ? column_at(line, grid, line.words[3].text, Reach::read) : grid.get_column_name();
            if (grid.get_row() != row || grid.get_column_name() != column)
                throw Failure{line.where(),
                              "expected the cursor at " + std::to_string(row) + " " + column + ", got it at " +
                                  std::to_string(grid.get_row()) + " " +
                                  (grid.get_column_name().empty() ? "no column" : grid.get_column_name())};
        }
    } else if (verb == "shows" && words == 5) {
        shows(line);
    } else if (verb == "keys" && words == 2) {
        if (!front(line).focused()) throw Failure{line.where(), "expected a control with the focus, got none"};
        driver_.keys(front(line), line.words[1].text);
    } else if (verb == "file") {
        // box_shown and file_asked take their own lines from the queue, so a `box` or `file` line
        // that gets this far had no dialog waiting for it.
        throw Failure{line.where(), "expected " + line.text + ", got no file dialog"};
    } else if (verb == "box") {
        throw Failure{line.where(), "expected " + line.text + ", got no message box"};
    } else if ((verb == "click" || verb == "doubleclick" || verb == "type" || verb == "pick") && words >= 2) {
        grid_action(line, verb);
    } else if (verb == "point" && words >= 3) {
        point(line);
    } else if (verb == "press" && words >= 2) {
        press(line);
    } else if (verb == "expect" && words >= 3) {
        expect(line);
    } else if (verb == "rows" && words == 3) {
        rows(line);
    } else if (verb == "totals" && words >= 2) {
        totals(line);
    } else if (verb == "waits" && words == 2) {
        waits(line);
    } else if ((verb == "hidden" || verb == "shown") && (words == 2 || words == 3)) {
        visibility(line, verb == "shown");
    } else if (verb == "tip" && words == 3) {
        tip(line);
    } else if (verb == "controls" && words >= 2) {
        controls(line);
    } else if (verb == "lacks" && words >= 2) {
        lacks(line);
    } else if (verb == "timer" && words == 2) {
        timer(line);
    } else if (verb == "query" && words >= 2) {
        query(line);
    } else if (verb == "printed" && words >= 2) {
        printed(line);
    } else if (verb == "uncut" && words == 1) {
        uncut(line);
    } else if (verb == "one_size" && words >= 3) {
        one_size(line);
    } else if (verb == "unprinted" && words == 1) {
        if (driver_.last_print()) throw Failure{line.where(), "expected nothing printed, got a print"};
    } else if (verb == "export" && (words == 3 || (words == 4 && line.words[3].text == "hidden"))) {
        // A grid that is only ever printed is never shown; "hidden" says so and reaches it all the same.
        auto& grid = grid_at(line, line.words[1].text, words == 3);
        // Must be set before the command runs, because file_asked picks it up when the export asks
        // for a file.
        export_path_ = place(line.words[2].text);
        bool known = true;
        rt::dispatch([&] { known = rt::frame().run_command("export", grid); });
        if (!known) throw Failure{line.where(), "expected the frame's export command, got none"};
    } else if (verb == "tick" && words <= 2) {
        rt::Window* window = words == 2 ? rt::find_window(line.words[1].text) : &front(line);
        if (!window) throw Failure{line.where(), "expected " + line.words[1].text + " open, got it closed"};
        driver_.tick(*window);
    } else if (verb == "faults") {
        faults(line);
    } else if (verb == "mark" && words == 2) {
        mark(line.words[1].text);
    } else if (verb == "shot" && words == 2) {
        // Without a pictures folder the line does nothing, so the same script runs either way.
        if (options_.shots) driver_.shot(*options_.shots / (line.words[1].text + ".png"));
    } else {
        throw Failure{line.where(), "expected a line of the language, got " + line.text};
    }
}

// Lets separately running processes wait for each other through a file: `signal` makes it and
// `await` waits until it exists. The path is used as written, not passed through place, so both
// sides must name the same file.
void Runner::handshake(const Line& line) {
    const std::filesystem::path file = line.words[1].text;
    if (line.words[0].text == "signal") {
        // The temporary stream closes at the end of this condition, so the file exists before the
        // next line runs.
        if (!std::ofstream(file)) throw Failure{line.where(), "expected to make " + file.string() + ", got no file"};
        return;
    }
    // A steady clock keeps the limit right even if the system time is changed.
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!std::filesystem::exists(file)) {
        if (std::chrono::steady_clock::now() > until)
            throw Failure{line.where(), "expected " + file.string() + " within a minute, got none"};
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void Runner::books_state(const Line& line) {
    const std::string& state = line.words[1].text;
    try {
        if (state == "locked") {
            // The assignment drops an earlier holder before the new one opens, so a second
            // `locked` line does not wait on the first.
            holder_ = std::make_unique<rt::sql::Transaction>();
            holder_->open(books_, rt::sql::Open::existing_only);
            // "begin immediate" takes SQLite's write lock at once, where a plain begin would wait
            // for the first write. The lock lasts as long as holder_, until `books free` or
            // end_case.
            holder_->execute("begin immediate");
        } else if (state == "free") {
            holder_.reset();
        } else if (state == "read-only" || state == "writable") {
            // Reopens the program's own connection on the same file, so only its right to write
            // changes.
            program_->books().open(books_,
                                   state == "writable" ? rt::sql::Open::existing_only : rt::sql::Open::read_only);
        } else {
            throw Failure{line.where(), "expected books locked, free, read-only or writable, got " + line.text};
        }
    } catch (const rt::sql::Error& e) {
        throw Failure{line.where(), "expected the books " + state + ", got " + std::string(e.what())};
    }
}

// Writes the time since the previous mark, or since the case started, and the memory now resident.
// The time is read first so that the measuring is not counted.
void Runner::mark(const std::string& name) {
    const auto now = std::chrono::steady_clock::now();
    long pages = 0, resident = 0;
    // The second field of statm counts resident pages. With 4096-byte pages each is 4 KiB, so 2500
    // pages print as 10000 KiB.
    std::ifstream("/proc/self/statm") >> pages >> resident;
    out_ << "mark " << name << " " << std::chrono::duration_cast<std::chrono::microseconds>(now - marked_).count()
         << " us " << resident * (::sysconf(_SC_PAGESIZE) / 1024) << " KiB\n";
    // The next span begins once the memory is read and the line written, which are the measuring's own.
    marked_ = std::chrono::steady_clock::now();
}

// Logs in through the login window itself, by putting three made lines at the head of the queue
// and then opening the window. Windows still open from the earlier user are dropped first.
void Runner::login(const Line& line) {
    if (line.words.size() < 2 || line.words.size() > 3)
        throw Failure{line.where(), "expected login NAME [PASSWORD], got " + line.text};
    rt::drop_all();
    // The login window is modal: these lines run inside it, before the script goes on.
    auto synthetic = [&](std::string text) {
        // Made lines carry the file and number of the `login` line, so a failure in one points to
        // it.
        Line made{.file = line.file, .number = line.number, .text = text};
        made.words = split_words(text);
        return made;
    };
    // Wraps the text in quotes and puts a backslash before each quote or backslash: a"b becomes
    // "a\"b".
    auto quote = [](const std::string& text) {
        std::string quoted = "\"";
        for (char c : text) quoted += (c == '"' || c == '\\') ? std::string("\\") + c : std::string(1, c);
        return quoted + "\"";
    };
    std::string password = line.words.size() == 3 ? line.words[2].text : "";
    // Each push goes to the front, so the order here is reversed: name, password and click are
    // what run. All three must be queued before the window opens, or it would consume the script's
    // own next lines.
    queue_.push_front(synthetic("click cb_1"));
    queue_.push_front(synthetic("type sle_1 " + quote(password)));
    queue_.push_front(synthetic("type ddlb_1 " + quote(line.words[1].text)));
    std::string login_class = program_->login_window();
    rt::dispatch([&] { rt::open(login_class); });
}

}  // namespace scenario
