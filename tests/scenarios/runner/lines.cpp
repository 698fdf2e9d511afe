// The lines that act on controls and read them back.
#include <algorithm>
#include <iterator>
#include <sstream>

#include "compare.h"
#include "locate.h"
#include "runner.h"
#include "runtime/services/print_lines.h"
#include "runtime/sql/transaction.h"
#include "runtime/windows/application.h"
#include "runtime/windows/controls.h"

namespace scenario {
namespace {
// The kinds that `type` and `pick` accept when the line names no cell. For another kind
// `grid_action` fails the case before the driver is called.
bool takes_text(const rt::Control& control) {
    switch (control.kind()) {
        case rt::ControlKind::edit:
        case rt::ControlKind::multi_line_edit:
        case rt::ControlKind::drop_down:
        case rt::ControlKind::date:
        case rt::ControlKind::grid:
            return true;
        default:
            return false;
    }
}

// Puts a row into a failure message in the form a case writes it: cells `a` and `b` give `| a | b
// `, and a row without cells reads `no row`.
std::string row_text(const std::vector<std::string>& cells) {
    std::string text;
    for (const auto& cell : cells) text += "| " + cell + " ";
    return text.empty() ? "no row" : text;
}

// Cuts a line at its bars and trims each cell; what stands before the first bar is ignored. `| 12
// | | 螺丝 |` gives `12`, an empty cell and `螺丝`.
std::vector<std::string> bar_cells(const std::string& text) {
    std::vector<std::string> cells;
    size_t at = text.find('|');
    while (at != std::string::npos) {
        size_t next = text.find('|', at + 1);
        std::string cell = text.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1);
        size_t first = cell.find_first_not_of(" \t");
        // A cell of blanks alone has no first character to cut from, so it becomes empty text.
        cell = first == std::string::npos ? "" : cell.substr(first, cell.find_last_not_of(" \t") - first + 1);
        // The piece after the last bar counts only if it holds something, so the closing bar is
        // optional: `| a |` and `| a` both give one cell. Empty cells between two bars are kept,
        // as they hold a column's place.
        if (next != std::string::npos || !cell.empty()) cells.push_back(cell);
        at = next;
    }
    return cells;
}

// Whether a cell's drop-down list offers the text: a fixed list's display, or the child grid's shown
// column. A column without a list offers nothing to pick.
bool listed(rt::DataWindow& grid, const std::string& column, const std::string& text) {
    const auto items = grid.list_items(grid.column_number(column));
    return std::find(items.begin(), items.end(), text) != items.end();
}

// yyyy-mm-dd, whether or not the day exists: a case may type 2014-02-30 to see it refused.
bool date_shaped(const std::string& text) {
    // The length is tested first, which keeps the fixed positions 4 and 7 inside the text;
    // `2014-2-3` fails here already.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (i != 4 && i != 7 && (text[i] < '0' || text[i] > '9')) return false;
    return true;
}

// An empty cell becomes a quoted empty word, so there is still a word to compare with the value.
// Of a cell with several words only the first is used, so text with blanks in it has to be quoted.
Word cell_word(const std::string& cell) {
    auto words = split_words(cell);
    if (words.empty()) return Word{.text = "", .quoted = true};
    return words.front();
}
}  // namespace

// Carries out `click`, `doubleclick`, `type` and `pick`. The number of words decides between the
// whole control and one cell, and whatever the target can't take fails here, before the driver
// acts, so the message is the same with any driver.
void Runner::grid_action(const Line& line, const std::string& verb) {
    const auto& w = line.words;
    bool has_text = verb == "type" || verb == "pick";
    // Words of the line without a cell; ROW and COLUMN add two. `click cb_3` has 2 and `click dw_1
    // 1 spmc` has 4, while `type dw_1 1 spmc 螺丝` has 5, the text standing last in either form.
    size_t plain = has_text ? 3 : 2;
    if (w.size() != plain && w.size() != plain + 2)
        throw Failure{line.where(), "expected " + verb + " CONTROL " +
                                        (has_text ? "[ROW COLUMN] TEXT" : "[ROW COLUMN]") + ", got " + line.text};
    rt::Control& control = control_at(line, w[1].text, true);
    const std::string text = has_text ? w.back().text : "";
    if (w.size() == plain + 2) {
        auto& grid = grid_at(line, w[1].text, true);
        long row = row_at(line, grid, w[2]);
        bool edits = verb == "type" || verb == "pick";
        // Typing and picking ask for a column within reach of editing, a click only for one within
        // reach of seeing.
        std::string column = column_at(line, grid, w[3].text, edits ? Reach::edit : Reach::see);
        // Asked for this row as well as this column, since the column being found for editing does
        // not settle whether this one cell takes the focus.
        if (edits && !grid.cell_takes_focus(row, grid.column_number(column)))
            throw Failure{line.where(),
                          "expected row " + std::to_string(row) + " " + column + " editable, got it protected"};
        if (verb == "pick" && !listed(grid, column, text))
            throw Failure{line.where(),
                          "expected \"" + text + "\" in the list of " + w[1].text + " " + column + ", got none"};
        if (verb == "click")
            driver_.click_cell(grid, row, column);
        else if (verb == "doubleclick")
            driver_.double_click_cell(grid, row, column);
        else if (verb == "type")
            driver_.type_cell(grid, row, column, text);
        else
            driver_.pick_cell(grid, row, column, text);
        return;
    }
    // Clicks leave before the text checks below, so they also work on controls that take no text,
    // such as buttons.
    if (verb == "click") return driver_.click(control);
    if (verb == "doubleclick") return driver_.double_click(control);
    if (!takes_text(control)) throw Failure{line.where(), "expected a control that takes text, got " + w[1].text};
    if (auto* box = dynamic_cast<rt::DropDownListBox*>(&control)) {
        // Positions in the list start at 1, so anything not above 0 means the text is not in it.
        bool listed = box->find_item(text) > 0;
        if (verb == "pick" && !listed)
            throw Failure{line.where(), "expected \"" + text + "\" in the list of " + w[1].text + ", got none"};
        // Typing into a closed list is allowed as long as the text is one of its items; with
        // `allow_edit` set, any text may be typed. Picking needs a listed item in both cases.
        if (verb == "type" && !box->allow_edit && !listed)
            throw Failure{line.where(), "expected " + w[1].text + " to take free text, got a closed list"};
    }
    // Only the shape is checked, for `type` and `pick` alike, so that an impossible day still
    // reaches the control.
    if (auto* date = dynamic_cast<rt::DateControl*>(&control); date && !date_shaped(text))
        throw Failure{line.where(), "expected a date yyyy-mm-dd, got " + text};
    if (verb == "type")
        driver_.type(control, text);
    else
        driver_.pick(control, text);
}

// Compares a control's text (3 words) or the value of one cell (5 words) with the last word of the
// line.
void Runner::expect(const Line& line) {
    const auto& w = line.words;
    if (w.size() != 3 && w.size() != 5)
        throw Failure{line.where(), "expected expect CONTROL [ROW COLUMN] VALUE, got " + line.text};
    if (w.size() == 5) {
        auto& grid = grid_at(line, w[1].text, false);
        long row = row_at(line, grid, w[2]);
        std::string column = column_at(line, grid, w[3].text, Reach::read);
        // The cell's value goes to `matches` as a value, not as its display; `shows` is the line
        // that compares what the cell displays.
        rt::Value value = driver_.cell(grid, row, column);
        if (!matches(w[4], value))
            throw Failure{line.where(), "expected " + w[1].text + " " + w[2].text + " " + column + " \"" + w[4].text +
                                            "\", got " + shown(value)};
        return;
    }
    rt::Control& control = control_at(line, w[1].text, false);
    std::string text = driver_.text(control);
    if (!matches(w[2], text))
        throw Failure{line.where(), "expected " + w[1].text + " \"" + w[2].text + "\", got \"" + text + "\""};
}

// `point GRID ROW COLUMN`, `point GRID heading|total COLUMN`, `point GRID empty`.
void Runner::point(const Line& line) {
    using Pointer = rt::DataWindow::Pointer;
    const auto& w = line.words;
    auto& grid = grid_at(line, w[1].text, true);
    // The keywords count only unquoted; a quoted word in this place is left for `row_at` to read
    // as a row.
    if (w.size() == 3 && w[2].text == "empty" && !w[2].quoted) return driver_.point(grid, Pointer::nothing, 0, "");
    if (w.size() != 4)
        throw Failure{line.where(),
                      "expected point GRID ROW|heading|total COLUMN or point GRID empty, got " + line.text};
    std::string column = column_at(line, grid, w[3].text, Reach::see);
    const bool total = !w[2].quoted && w[2].text == "total";
    // A total can be pointed at only under a column that has one, so this is settled before the
    // driver is asked.
    if (total && !grid.definition().total_under(column))
        throw Failure{line.where(), "expected a total under " + column + " in " + grid.name() + ", got none"};
    // Heading and total belong to no row, so row 0 goes along with the column: `point dw_1 heading
    // spmc` becomes heading, 0, `spmc`.
    if (total || (!w[2].quoted && w[2].text == "heading"))
        return driver_.point(grid, w[2].text == "heading" ? Pointer::heading : Pointer::total, 0, column);
    // `row_at` is called only here, after the keywords are dealt with, since `heading` and `total`
    // name no row.
    driver_.point(grid, Pointer::cell, row_at(line, grid, w[2]), column);
}

// `press GRID heading|rows|totals`: a press where that part of the grid holds nothing;
// `press GRID number ROW`: a press on the number beside a row.
void Runner::press(const Line& line) {
    using Empty = Driver::Empty;
    const auto& w = line.words;
    auto& grid = grid_at(line, w[1].text, true);
    // Stays empty for a quoted word or any other number of words, so none of the comparisons with
    // a part's name can match by accident.
    const std::string where = w.size() == 3 && !w[2].quoted ? w[2].text : "";
    // What the grid lacks fails alike with a screen and without.
    const rt::dw::Definition& definition = grid.definition();
    const bool form = definition.style == rt::dw::Style::freeform;
    // `rows` is left out on purpose: it is the one empty part that may be named for a one-record
    // form.
    if (form && (where == "heading" || where == "totals"))
        throw Failure{line.where(), "expected " + where + " in " + w[1].text + ", got a one-record form"};
    // One visible column with a total is enough; a total under a hidden column does not count.
    if (where == "totals" && std::ranges::none_of(definition.columns, [&](const rt::dw::Column& column) {
            return column.visible && definition.total_under(column.name);
        }))
        throw Failure{line.where(), "expected totals in " + w[1].text + ", got none"};
    if (w.size() == 4 && !w[2].quoted && w[2].text == "number") {
        if (form) throw Failure{line.where(), "expected row numbers in " + w[1].text + ", got a one-record form"};
        return driver_.press_number(grid, row_at(line, grid, w[3]));
    }
    if (where == "heading") return driver_.press_empty(grid, Empty::heading);
    if (where == "rows") return driver_.press_empty(grid, Empty::rows);
    if (where == "totals") return driver_.press_empty(grid, Empty::totals);
    // Reached by every line that named no known part: a misspelt or quoted word, or the wrong
    // number of words.
    throw Failure{line.where(), "expected press GRID heading|rows|totals|number ROW, got " + line.text};
}

// `shows CONTROL ROW COLUMN TEXT`: what the cell shows, compared as text: "40.00" is not "40".
void Runner::shows(const Line& line) {
    const auto& w = line.words;
    auto& grid = grid_at(line, w[1].text, true);
    long row = row_at(line, grid, w[2]);
    std::string column = column_at(line, grid, w[3].text, Reach::see);
    // Through the headless driver this includes text typed into the cell but still pending, so a
    // case can check an entry before it is accepted.
    std::string text = driver_.shown_text(grid, row, column);
    if (!glob(w[4].text, text))
        throw Failure{line.where(), "expected " + w[1].text + " " + w[2].text + " " + column + " to show \"" +
                                        w[4].text + "\", got \"" + text + "\""};
}

// `tip CONTROL TEXT`: the tip the control shows, its title included; `*` stands for any text.
void Runner::tip(const Line& line) {
    rt::Control& control = control_at(line, line.words[1].text, false);
    if (!glob(line.words[2].text, control.tip()))
        throw Failure{line.where(), "expected the tip \"" + line.words[2].text + "\" over " + line.words[1].text +
                                        ", got \"" + control.tip() + "\""};
}

// `controls NAME...`: the window in front has these controls, in the order they were made, and no
// others. A view draws every control of its window, so what the window holds is what either driver
// shows. `controls tab_1.tabpage_2 NAME...`: the same of a tab page, named by its path (a bare name
// is one of the window's controls).
void Runner::controls(const Line& line) {
    // Both forms of the line end in one holder, and the comparison below is the same for a window
    // and a tab page. `first` marks where the names begin: 1 for the window, 2 after a path.
    const rt::Container* holder = &front(line);
    std::size_t first = 1;
    if (const std::string& path = line.words[1].text; path.find('.') != std::string::npos) {
        // The cast gives null for a control that can't hold others, and the case then fails with
        // its path.
        holder = dynamic_cast<const rt::Container*>(&control_at(line, path, false));
        if (!holder) throw Failure{line.where(), "expected a tab page at " + path + ", got another control"};
        first = 2;
    }
    std::vector<std::string> wanted, held;
    for (std::size_t i = first; i < line.words.size(); ++i) wanted.push_back(line.words[i].text);
    for (const rt::Control* control : holder->controls()) held.push_back(control->name());
    // The comparison in order comes first and settles the passing case; what follows only finds
    // out which message fits.
    if (wanted == held) return;
    auto listed = [](const std::vector<std::string>& names) {
        std::string text;
        for (const std::string& name : names) text += (text.empty() ? "" : " ") + name;
        return text.empty() ? std::string("none") : text;
    };
    // Sorting drops the order, so that equal lists now mean the right controls in the wrong order:
    // wanted `a b` and held `b a` fail with the order message. `wanted` may be sorted in place
    // because the messages quote the line itself.
    std::ranges::sort(wanted);
    std::vector<std::string> sorted = held, missing, extra;
    std::ranges::sort(sorted);
    if (wanted == sorted)
        throw Failure{line.where(),
                      "expected the controls " + line.rest(first) + " in this order, got them as " + listed(held)};
    // `set_difference` needs both lists sorted. It also counts repeats: a name wanted twice but
    // held once is reported missing once.
    std::ranges::set_difference(wanted, sorted, std::back_inserter(missing));
    std::ranges::set_difference(sorted, wanted, std::back_inserter(extra));
    throw Failure{line.where(), "expected the controls " + line.rest(first) + ", got " + listed(missing) +
                                    " missing and " + listed(extra) + " besides"};
}

// `lacks NAME...`: the window in front holds none of these controls, not even hidden.
void Runner::lacks(const Line& line) {
    for (std::size_t i = 1; i < line.words.size(); ++i)
        if (front(line).find(line.words[i].text))
            throw Failure{line.where(), "expected no control " + line.words[i].text + " in " +
                                            front(line).class_name() + ", got one"};
}

// `timer SECONDS`: how often the window in front ticks; 0: it has no timer.
void Runner::timer(const Line& line) {
    const double interval = front(line).timer_interval();
    std::ostringstream got;
    // The stream writes 1 as `1` and 0.5 as `0.5`, as a case would; `std::to_string` would give
    // `1.000000`.
    got << interval;
    if (!matches(line.words[1], got.str()))
        throw Failure{line.where(), "expected a timer of " + line.words[1].text + " seconds, got " + got.str()};
}

void Runner::rows(const Line& line) {
    rt::Control& control = control_at(line, line.words[1].text, false);
    long count = driver_.count(control);
    // An empty grid or list gives 0 and is compared like any count; only a negative count means
    // the control has no rows to count.
    if (count < 0) throw Failure{line.where(), "expected a grid or a drop-down box, got " + line.words[1].text};
    if (!matches(line.words[2], std::to_string(count)))
        throw Failure{line.where(), "expected " + line.words[2].text + " rows in " + line.words[1].text + ", got " +
                                        std::to_string(count)};
}

// `totals GRID [TEXT...]`: the totals under the grid's rows, left to right; none after the grid's
// name means it shows none.
void Runner::totals(const Line& line) {
    auto& grid = grid_at(line, line.words[1].text, false);
    const std::vector<std::string> shown = driver_.totals(grid);
    auto joined = [](const std::vector<std::string>& texts) {
        std::string all;
        for (const std::string& text : texts) all += (all.empty() ? "" : " ") + text;
        return all.empty() ? std::string("none") : all;
    };
    std::vector<std::string> wanted;
    // Collected for the count and the message; the comparison itself takes the line's words, which
    // still know whether they were quoted.
    for (std::size_t i = 2; i < line.words.size(); ++i) wanted.push_back(line.words[i].text);
    // Equal counts are required first, which also keeps `i + 2` within the line's words. In
    // `totals dw_1 10 20` the words at 2 and 3 are compared with the first and second total.
    bool same = shown.size() == wanted.size();
    for (std::size_t i = 0; same && i < shown.size(); ++i) same = matches(line.words[i + 2], shown[i]);
    if (!same)
        throw Failure{line.where(), "expected the totals " + joined(wanted) + " under " + line.words[1].text +
                                        ", got " + joined(shown)};
}

void Runner::visibility(const Line& line, bool want_shown) {
    const auto& w = line.words;
    rt::Control& control = control_at(line, w[1].text, false);
    bool is_shown = driver_.shown(control);
    std::string what = w[1].text;
    if (w.size() == 3) {
        auto& grid = grid_at(line, w[1].text, false);
        // `Reach::read` must find hidden columns too, or a line that expects a column hidden could
        // never pass.
        std::string column = column_at(line, grid, w[2].text, Reach::read);
        // With a column named, its own state replaces the control's as the answer.
        is_shown = grid.column_shown(grid.column_number(column));
        what += " " + column;
    }
    if (is_shown != want_shown)
        throw Failure{line.where(), "expected " + what + (want_shown ? " shown" : " hidden") + ", got it " +
                                        (is_shown ? "shown" : "hidden")};
}

// Checks in three steps, each with its own message: the window is open, it is on the screen, and
// its text is the wanted one.
void Runner::waits(const Line& line) {
    const std::string& wanted = line.words[1].text;
    rt::Window* wait = rt::find_window("w_wait");
    if (!wait) throw Failure{line.where(), "expected the wait window \"" + wanted + "\", got it closed"};
    if (!driver_.window_shown(*wait))
        throw Failure{line.where(), "expected the wait window \"" + wanted + "\" on the screen, got it open unseen"};
    rt::Control* text = wait->find("st_1");
    // A text control that is absent or hidden reads as empty, as the operator would see nothing
    // there. The comparison after it is exact, so `*` has no special meaning.
    const std::string shown = text && driver_.shown(*text) ? driver_.text(*text) : std::string();
    if (shown != wanted)
        throw Failure{line.where(), "expected the wait window \"" + wanted + "\", got \"" + shown + "\""};
}

void Runner::query(const Line& line) {
    rt::sql::Result result;
    try {
        // All after the first word is the SQL. It runs on the program's own transaction, so it
        // also sees changes that are not committed yet.
        result = program_->books().query(line.rest(1));
    } catch (const std::exception& e) {
        // Turned into a `Failure` so that an SQL error is reported with the place of the line,
        // like any failed expectation.
        throw Failure{line.where(), "expected the query to run, got " + std::string(e.what())};
    }
    size_t index = 0;
    // The expected rows are the lines right after this one that begin with a bar. They are taken
    // off the queue here, so the runner never meets them as commands; `more()` has to come first,
    // as `front()` needs a line to be there.
    while (more() && queue_.front().text.starts_with("|")) {
        Line expected = take();
        auto cells = bar_cells(expected.text);
        if (index >= result.rows.size())
            throw Failure{expected.where(), "expected " + row_text(cells) + ", got no more rows"};
        const auto& row = result.rows[index++];
        std::vector<std::string> got;
        // A null is spelled out so that the message tells it from empty text.
        for (const auto& value : row) got.push_back(value.is_null() ? "null" : value.as_text().value_or(""));
        // The number of cells is compared first, so the loop never reads past the row: two cells
        // against three values fail at once.
        bool same = cells.size() == row.size();
        for (size_t i = 0; same && i < cells.size(); ++i) same = matches(cell_word(cells[i]), row[i]);
        if (!same) throw Failure{expected.where(), "expected " + row_text(cells) + ", got " + row_text(got)};
    }
    // Rows left over fail as well, so a `query` with no bar lines under it expects an empty
    // result. With two bar lines and three rows, the message says 2 were expected and shows the
    // third.
    if (index < result.rows.size()) {
        std::vector<std::string> got;
        for (const auto& value : result.rows[index])
            got.push_back(value.is_null() ? "null" : value.as_text().value_or(""));
        throw Failure{line.where(), "expected " + std::to_string(index) + " rows, got also " + row_text(got)};
    }
}

void Runner::printed(const Line& line) {
    const rt::print::Document* print = driver_.last_print();
    if (!print) throw Failure{line.where(), "expected a print, got none"};
    const std::string text = print->text();
    // Each text is looked for in the whole print on its own, so their order in the line does not
    // matter.
    for (size_t i = 1; i < line.words.size(); ++i)
        if (!glob_within(line.words[i].text, text))
            throw Failure{line.where(), "expected the print to hold \"" + line.words[i].text + "\", got none in it"};
}

namespace {
// Used on both sides of a comparison, because a blank may be lost where a text is broken into
// lines: `ab cd` set as `ab` and `cd` joins to `abcd`, and both sides then agree.
std::string without_breaks(std::string_view text) {
    std::string kept;
    for (char c : text)
        if (c != ' ' && c != '\r' && c != '\n') kept += c;
    return kept;
}

bool figure_sign(char c) {
    return (c >= '0' && c <= '9') || std::string_view("+-.,:/%").find(c) != std::string_view::npos;
}
// ASCII letters only, so a figure next to a Chinese character still counts as one.
bool letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The figures a text holds: each run of digits and the signs of numbers, amounts and dates that
// no letter touches.
std::vector<std::string> figures(std::string_view text) {
    // Goes through the text run by run. `共12.50元` gives `12.50`; `A4` gives nothing because a
    // letter touches the digit, and a lone `-` gives nothing because it holds no digit.
    std::vector<std::string> all;
    for (std::size_t at = 0; at < text.size();) {
        if (!figure_sign(text[at])) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < text.size() && figure_sign(text[end])) ++end;
        const std::string_view run = text.substr(at, end - at);
        // Looks at the one character on either side of the run; the bounds are tested first, since
        // a run may start or end the text.
        const bool touched = (at > 0 && letter(text[at - 1])) || (end < text.size() && letter(text[end]));
        if (!touched && run.find_first_of("0123456789") != std::string_view::npos) all.emplace_back(run);
        // Continues after the whole run, whether it was kept or not, so no part of a rejected run
        // is taken for a figure of its own.
        at = end;
    }
    return all;
}
}  // namespace

// Every text of the last print stands whole on paper: each of its lines as wide as its box at most,
// as the screen (or, with none, the layout's reckoning) measures it, all of them together the whole
// text, each figure of it on one of them, and no text's box reaching into another's.
void Runner::uncut(const Line& line) {
    const rt::print::Document* print = driver_.last_print();
    if (!print) throw Failure{line.where(), "expected a print, got none"};
    for (const rt::print::Page& page : print->pages) {
        // Pointers to the page's items that hold text, so empty texts neither need room nor
        // collide with others; the identity of the pointer later tells an item from itself.
        std::vector<const rt::print::Item*> texts;
        for (const rt::print::Item& item : page.items)
            if (item.kind == rt::print::Item::Kind::text && !item.text.empty()) texts.push_back(&item);
        for (const rt::print::Item* item : texts) {
            // The box loses its margin on both sides, unless it is no wider than the two margins;
            // then its full width counts. If `text_room` were 10, a box of 100 would leave 80 and
            // a box of 15 would keep 15.
            const int room =
                item->width > 2 * rt::print::text_room ? item->width - 2 * rt::print::text_room : item->width;
            // An item without lines of its own is taken as set on a single line.
            const std::vector<std::string> lines = item->lines.empty() ? std::vector{item->text} : item->lines;
            std::string joined;
            for (const std::string& set : lines) {
                joined += set;
                const double width = rt::print::paper_width(rt::print::font_of(*item), set);
                // Half a unit is allowed for rounding in the measured width: with room for 80, a
                // width of 80.5 passes and 80.6 fails.
                if (width > room + 0.5)
                    throw Failure{line.where(), "expected \"" + set + "\" within its box of " + std::to_string(room) +
                                                    " on page " + std::to_string(page.number) + ", got it " +
                                                    std::to_string(static_cast<int>(width)) + " wide"};
            }
            // Catches text lost or changed when it was broken into lines, while a blank dropped at
            // a break is allowed.
            if (without_breaks(joined) != without_breaks(item->text))
                throw Failure{line.where(), "expected \"" + item->text + "\" whole on paper, got \"" + joined + "\""};
            // The joined text can't show this: `1,234.50` set as `1,234.` and `50` joins
            // correctly, yet no single line holds the figure.
            for (const std::string& figure : figures(item->text))
                if (std::none_of(lines.begin(), lines.end(),
                                 [&](const std::string& set) { return set.find(figure) != std::string::npos; }))
                    throw Failure{line.where(), "expected \"" + figure + "\" on one line on page " +
                                                    std::to_string(page.number) + ", got it broken across lines"};
            // Two boxes overlap only if they do so both across and down. The comparisons are
            // strict, so boxes that share just an edge pass: one from 0 to 50 and the next from 50
            // on do not collide.
            for (const rt::print::Item* other : texts)
                if (other != item && item->x < other->x + other->width && other->x < item->x + item->width &&
                    item->y < other->y + other->height && other->y < item->y + item->height)
                    throw Failure{line.where(), "expected \"" + item->text + "\" and \"" + other->text +
                                                    "\" apart on page " + std::to_string(page.number) +
                                                    ", got them over each other"};
        }
    }
}

// The texts stand in the last print at one size: a figure that its column holds at the print's own
// size is set as large as the name beside it.
void Runner::one_size(const Line& line) {
    const rt::print::Document* print = driver_.last_print();
    if (!print) throw Failure{line.where(), "expected a print, got none"};
    // Finds the size of the first item whose whole text equals the word, without wildcards; if the
    // text stands in several places, the later ones are not looked at. A text that is nowhere in
    // the print fails the case.
    auto size_of = [&](const std::string& text) {
        for (const rt::print::Page& page : print->pages)
            for (const rt::print::Item& item : page.items)
                if (item.kind == rt::print::Item::Kind::text && item.text == text) return item.font_size;
        throw Failure{line.where(), "expected the print to hold \"" + text + "\", got none in it"};
    };
    const std::string& first = line.words[1].text;
    const int size = size_of(first);
    // Each further text is measured against the first one, so the message always names the same
    // reference.
    for (std::size_t i = 2; i < line.words.size(); ++i)
        if (const int other = size_of(line.words[i].text); other != size)
            throw Failure{line.where(), "expected \"" + line.words[i].text + "\" at the size of \"" + first + "\", " +
                                            std::to_string(size) + " pt, got " + std::to_string(other) + " pt"};
}

}  // namespace scenario
