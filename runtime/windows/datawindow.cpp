#include "runtime/windows/datawindow.h"

#include <algorithm>

#include "runtime/windows/detail.h"
#include "runtime/windows/message_box.h"
#include "runtime/windows/window.h"

namespace rt {
namespace {
// Marks the run of `itemchanged`, on every road out of it.
class InItemChanged {
  public:
    explicit InItemChanged(bool& flag) : flag_(flag) { flag_ = true; }
    ~InItemChanged() { flag_ = false; }
    InItemChanged(const InItemChanged&) = delete;
    InItemChanged& operator=(const InItemChanged&) = delete;

  private:
    bool& flag_;
};
// Whether typed text changes nothing: "12.50" typed over 12.5 is the same value.
bool same_value(const Value& typed, const Value& held) {
    if (typed.is_null() || held.is_null()) return typed.is_null() == held.is_null();
    return typed.as_text() == held.as_text();
}
}  // namespace

DataWindow::DataWindow(Container& parent, std::string name) : Control(parent, std::move(name), ControlKind::grid) {
    subscription_ = subscribe([this](const dw::Change& change) { follow(change); });
}

DataWindow::~DataWindow() = default;

std::string DataWindow::get_column_name() const {
    if (column_ < 1 || column_ > column_count()) return {};
    return definition().columns[static_cast<size_t>(column_ - 1)].name;
}

int DataWindow::column_number(std::string_view name) const {
    int index = definition().column_index(name);
    return index < 0 ? 0 : index + 1;
}

bool DataWindow::column_shown(int column) const {
    if (column < 1 || column > column_count()) return false;
    const auto& def = definition().columns[static_cast<size_t>(column - 1)];
    const dw::Object* object = definition().object(def.name);
    return def.visible && (!object || object->visible());
}

bool DataWindow::column_takes_focus(int column) const {
    return column_shown(column) && definition().columns[static_cast<size_t>(column - 1)].protect != "1";
}

bool DataWindow::cell_takes_focus(long row, int column) const {
    if (!column_takes_focus(column)) return false;
    const std::string& protect = definition().columns[static_cast<size_t>(column - 1)].protect;
    if (protect.empty() || protect == "0") return true;
    // A protection that varies by row is an expression; one that cannot be read protects nothing.
    try {
        return evaluate(protect, row).as_integer().value_or(0) != 1;
    } catch (const std::exception&) {
        return true;
    }
}

void DataWindow::follow(const dw::Change& change) {
    using Kind = dw::Change::Kind;
    // A cell's value or a row's mark leaves the cursor where it is; the view hears of those itself.
    if (change.kind == Kind::item_changed || change.kind == Kind::statuses) return;
    const long old_row = row_;
    const int old_column = column_;
    const bool had_pending = pending_.has_value();
    long rows = row_count();
    switch (change.kind) {
        case Kind::reset:
        case Kind::filtered:
        case Kind::sorted:
            // The row being typed into may be gone or be another one now: its text goes with it.
            pending_.reset();
            row_ = rows > 0 ? std::clamp(row_, 1L, rows) : 0;
            if (change.kind == Kind::reset) row_ = rows > 0 ? 1 : 0;
            clicked_row_ = 0;
            break;
        case Kind::rows_inserted:
            if (row_ > 0 && row_ >= change.row) row_ += change.count;
            break;
        case Kind::rows_deleted:
            if (row_ >= change.row && row_ < change.row + change.count) {
                pending_.reset();
                row_ = rows == 0 ? 0 : std::min(change.row, rows);
            } else if (row_ >= change.row + change.count) {
                row_ -= change.count;
            }
            clicked_row_ = 0;
            break;
        default:
            break;
    }
    if (!column_takes_focus(column_)) column_ = first_column();
    if (row_ != old_row || column_ != old_column) close_list();
    set_current_row(row_);
    if (row_ != old_row || column_ != old_column) changed(Change::current);
    if (had_pending != pending_.has_value()) changed(Change::text);
}

std::string DataWindow::get_text() const {
    if (pending_) return *pending_;
    if (row_ < 1 || row_ > row_count() || column_ < 1) return {};
    return lookup_display(column_, get_item(row_, column_)).display();
}

void DataWindow::set_text(std::string text) {
    if (row_ < 1 || row_ > row_count() || column_ < 1) return;
    // The screen hands the editor's text over again as it stands: a refusal holds until it changes.
    if (pending_ != text) refused_ = false;
    pending_ = std::move(text);
    changed(Change::text);
}

void DataWindow::drop_refused() {
    if (!holds_refused()) return;
    pending_.reset();
    refused_ = false;
    changed(Change::text);
}

int DataWindow::accept_text() {
    if (!pending_) return 1;
    if (row_ < 1 || row_ > row_count() || column_ < 1) {
        pending_.reset();
        return 1;
    }
    const long row = row_;
    const int column = column_;
    const std::string text = *pending_;
    dw::Accepted typed = dw::DataStore::accept_text(row, column, text);
    if (!typed.ok) {
        // The cursor stays in the cell with the text, for the operator to put right or, by
        // Escape, to give up.
        refused_ = true;
        message_box("提示", typed.message.empty() ? "输入的内容不符合此栏的要求!" : typed.message, Icon::exclamation);
        return -1;
    }
    if (in_itemchanged_) {
        set_item(row, column, typed.value);
        pending_.reset();
        changed(Change::text);
        return 1;
    }
    if (same_value(typed.value, get_item(row, column))) {
        pending_.reset();
        changed(Change::text);
        return 1;
    }
    long code = 0;
    {
        detail::Hold hold(owner());
        InItemChanged running(in_itemchanged_);
        code = trigger("itemchanged", EventArgs{.row = row, .column = get_column_name(), .data = text});
    }
    if (code == 1) return -1;
    // Still pending, the text belongs to the cursor's cell: a move accepts it and deleting its row
    // drops it, while rows put in above carry the cursor down with them.
    if (pending_ && code != 2) set_item(row_, column_, typed.value);
    pending_.reset();
    changed(Change::text);
    return 1;
}

void DataWindow::put_cursor(long row, int column) {
    close_list();
    long old_row = row_;
    int old_column = column_;
    row_ = row;
    column_ = column;
    set_current_row(row);
    changed(Change::current);
    if (old_row != row) trigger("rowfocuschanged", EventArgs{.row = row});
    if (old_row != row || old_column != column)
        trigger("itemfocuschanged", EventArgs{.row = row, .column = get_column_name()});
}

int DataWindow::move_to(long row, int column) {
    if (row < 1 || row > row_count() || !cell_takes_focus(row, column)) return -1;
    if (row == row_ && column == column_) return 1;
    if (accept_text() != 1) return -1;
    // `itemchanged` may have deleted rows or moved the cursor itself.
    if (row > row_count()) return -1;
    put_cursor(row, column);
    return 1;
}

int DataWindow::first_column() const {
    for (int c = 1; c <= column_count(); ++c)
        if (column_takes_focus(c)) return c;
    return 0;
}

int DataWindow::move_row(long row, int column) {
    if (row < 1 || row > row_count()) return -1;
    if (cell_takes_focus(row, column)) return move_to(row, column);
    if (cell_takes_focus(row, column_)) return move_to(row, column_);
    if (int first = first_column(); first > 0 && cell_takes_focus(row, first)) return move_to(row, first);
    // No cell of the row takes the cursor (a read-only list): the row still becomes the current one.
    if (row == row_) return 1;
    if (accept_text() != 1 || row > row_count()) return -1;
    put_cursor(row, column_);
    return 1;
}

int DataWindow::set_row(long row) { return move_row(row, column_); }

int DataWindow::set_column(int column) {
    if (!column_takes_focus(column)) return -1;
    if (row_ == 0) {
        column_ = column;
        changed(Change::current);
        return 1;
    }
    return move_to(row_, column);
}

int DataWindow::set_column(std::string_view column) { return set_column(column_number(column)); }

int DataWindow::scroll_to_row(long row) {
    long rows = row_count();
    if (rows == 0) return -1;
    return move_row(std::clamp(row, 1L, rows), column_);
}

int DataWindow::next_cell(long& row, int& column) const {
    for (long r = row; r <= row_count(); ++r)
        for (int c = (r == row ? column + 1 : 1); c <= column_count(); ++c)
            if (cell_takes_focus(r, c)) {
                row = r;
                column = c;
                return 1;
            }
    return 0;
}

int DataWindow::previous_cell(long& row, int& column) const {
    for (long r = row; r >= 1; --r)
        for (int c = (r == row ? column - 1 : column_count()); c >= 1; --c)
            if (cell_takes_focus(r, c)) {
                row = r;
                column = c;
                return 1;
            }
    return 0;
}

int DataWindow::move_as_tab() {
    long row = row_;
    int column = column_;
    if (row < 1) return 1;
    if (next_cell(row, column)) return move_to(row, column);
    // From the last cell it goes where Tab goes; where Tab adds a line there, it stays: its move
    // presses no key.
    if (has_handler("ue_key")) return 1;
    if (accept_text() != 1) return -1;
    if (Control* next = owner().next_in_tab_order(this); next && next != this) next->set_focus();
    return 1;
}

void DataWindow::on_type(std::string text) { set_text(std::move(text)); }

void DataWindow::on_pick(std::string item) {
    close_list();
    set_text(std::move(item));
    accept_text();
}

void DataWindow::on_click() {
    clicked_row_ = 0;
    trigger("clicked");
}

void DataWindow::on_key(Key key) {
    if (list_key(key)) return;
    // Escape gives up a refused text first, then does what it does without one: the window's
    // cancel button, or the window's own key.
    if (key == Key::escape) drop_refused();
    const EventArgs args{.row = row_, .column = get_column_name(), .key = key};
    if (every_key_ && trigger("ue_key", args) == 1) return;
    const bool list = !takes_input();
    const bool has_rows = row_count() > 0 && row_ >= 1;
    switch (key) {
        case Key::enter:
            // The window's own Enter comes first; a list's does what its double click does (which
            // is its click where it has no double click of its own); then a default button, else the
            // next cell.
            if (has_handler("ue_enter"))
                trigger("ue_enter", args);
            else if (list && has_rows && row_action())
                double_click_current();
            else if (owner().has_default_button())
                Control::on_key(key);
            else
                move_as_tab();
            return;
        case Key::ctrl_enter:
            if (has_rows) double_click_current();
            return;
        case Key::tab: {
            if (!has_rows || list) break;
            long row = row_;
            int column = column_;
            if (next_cell(row, column)) {
                move_to(row, column);
                return;
            }
            // Out of the last cell the window's own Tab comes first (a new line); where it has
            // none, the keyboard goes on to the next control, as from any box.
            if (has_handler("ue_key") && !every_key_) {
                trigger("ue_key", args);
                return;
            }
            if (accept_text() != 1) return;
            break;
        }
        case Key::back_tab: {
            // Back a cell, to the end of the row above from the first; from the first cell of all the
            // keyboard goes back to the control before the grid, as Tab leaves from the last, so that
            // it is never caught in the lines.
            if (!has_rows || list) break;
            long row = row_;
            int column = column_;
            if (previous_cell(row, column)) {
                move_to(row, column);
                return;
            }
            if (accept_text() != 1) return;
            break;
        }
        case Key::ctrl_tab:
        case Key::ctrl_back_tab:
            // Out of the grid: the cell being typed counts, as a move to another cell takes it.
            if (accept_text() != 1) return;
            break;
        case Key::up:
            if (row_ > 1) set_row(row_ - 1);
            return;
        case Key::down:
            // From no current row yet, to the first.
            if (row_ < row_count()) set_row(row_ + 1);
            return;
        case Key::page_up:
        case Key::page_down:
        case Key::home:
        case Key::end: {
            // In a list only: in lines these belong to the caret and to the window.
            if (!list || row_count() == 0) break;
            const long rows = row_count();
            long to = key == Key::home  ? 1
                      : key == Key::end ? rows
                                        : row_ + (key == Key::page_up ? -page_rows_ : page_rows_);
            set_row(std::clamp(to, 1L, rows));
            return;
        }
        case Key::space: {
            // A check box cell is ticked or cleared.
            if (!has_rows || !cell_takes_focus(row_, column_)) break;
            const auto& edit = definition().columns[static_cast<size_t>(column_ - 1)].edit;
            if (edit.kind != dw::EditKind::checkbox) break;
            const bool on = get_item(row_, column_) == edit.on;
            set_text((on ? edit.off : edit.on).display());
            accept_text();
            return;
        }
        default:
            break;
    }
    Control::on_key(key);
}

void DataWindow::double_click_current() {
    const long row = row_;
    const std::string column = get_column_name();
    clicked_row_ = row;
    detail::Hold hold(owner());
    trigger("clicked", EventArgs{.row = row, .column = column});
    if (has_focus() && row <= row_count()) {
        clicked_row_ = row;
        trigger("doubleclicked", EventArgs{.row = row, .column = column});
    }
}

bool DataWindow::row_action() const {
    return has_handler("doubleclicked") || (!takes_input() && has_handler("clicked"));
}

std::string DataWindow::key_hint() const {
    if (!row_action()) return {};
    return takes_input() ? "Ctrl+回车：同双击当前格" : "回车或 Ctrl+回车：同双击当前行";
}

std::vector<std::string> DataWindow::list_items(int column) {
    std::vector<std::string> items;
    if (column < 1 || column > column_count()) return items;
    const auto& edit = definition().columns[static_cast<size_t>(column - 1)].edit;
    if (edit.kind == dw::EditKind::dropdown_list) {
        for (const auto& value : edit.values) items.push_back(value.display);
    } else if (edit.kind == dw::EditKind::dddw) {
        auto& child = get_child(column);
        for (long r = 1; r <= child.row_count(); ++r) items.push_back(child.get_item(r, edit.dddw_display).display());
    }
    return items;
}

bool DataWindow::has_list() const {
    if (row_ < 1 || row_ > row_count() || !cell_takes_focus(row_, column_)) return false;
    const dw::EditKind kind = definition().columns[static_cast<size_t>(column_ - 1)].edit.kind;
    return kind == dw::EditKind::dddw || kind == dw::EditKind::dropdown_list;
}

bool DataWindow::list_key(Key key) {
    if (!has_list()) return false;
    const std::vector<std::string> items = list_items();
    const int count = static_cast<int>(items.size());
    if (!list_.open()) {
        if (key != Key::f4 && key != Key::alt_down) return false;
        open_list(items);
        return true;
    }
    if (list_.move(key, count)) {
        changed(Change::items);
        return true;
    }
    switch (key) {
        case Key::enter: {
            const int choice = list_.choice();
            close_list();
            if (choice >= 1 && choice <= count) {
                set_text(items[static_cast<size_t>(choice - 1)]);
                accept_text();
            }
            return true;
        }
        case Key::escape:
        case Key::f4:
        case Key::alt_down:
            close_list();
            return true;
        default:
            // Any other key closes the list and does what it does.
            close_list();
            return false;
    }
}

// The list opens on the cell's own item.
void DataWindow::open_list(const std::vector<std::string>& items) {
    const auto at = std::find(items.begin(), items.end(), get_text());
    list_.open_on(at == items.end() ? 0 : static_cast<int>(at - items.begin()) + 1, static_cast<int>(items.size()));
    changed(Change::items);
}

void DataWindow::close_list() {
    if (!list_.open()) return;
    list_.close();
    changed(Change::items);
}

void DataWindow::user_open_list() {
    dispatch([&] {
        if (has_focus() && !list_.open() && has_list()) open_list(list_items());
    });
}

void DataWindow::user_close_list() {
    dispatch([&] { close_list(); });
}

void DataWindow::user_point_list(int position) {
    dispatch([&] {
        if (list_.choice() == position) return;
        list_.point(position, static_cast<int>(list_items().size()));
        changed(Change::items);
    });
}

void DataWindow::user_focus_cell(long row, std::string_view column) {
    dispatch([&] {
        detail::Hold hold(owner());
        if (set_focus()) move_to(row, column_number(column));
    });
}

void DataWindow::user_type(long row, std::string_view column, std::string text) {
    dispatch([&] {
        detail::Hold hold(owner());
        if (!set_focus() || move_to(row, column_number(column)) != 1) return;
        set_text(std::move(text));
    });
}

void DataWindow::user_click(long row, std::string_view column) {
    dispatch([&] {
        detail::Hold hold(owner());
        if (!set_focus()) return;
        int number = column_number(column);
        clicked_row_ = row >= 1 && row <= row_count() ? row : 0;
        long code = trigger("clicked", EventArgs{.row = clicked_row_, .column = std::string(column)});
        if (code == 0 && clicked_row_ > 0) move_row(clicked_row_, number);
    });
}

void DataWindow::user_double_click(long row, std::string_view column) {
    user_click(row, column);
    dispatch([&] {
        detail::Hold hold(owner());
        if (has_focus()) trigger("doubleclicked", EventArgs{.row = clicked_row_, .column = std::string(column)});
    });
}

std::string DataWindow::get_object_at_pointer() const {
    if (pointer_object_.empty() || pointer_row_ > row_count()) return {};
    return pointer_object_ + "\t" + std::to_string(pointer_row_);
}

void DataWindow::user_point(Pointer over, long row, std::string_view column) {
    const dw::Definition& def = definition();
    const std::string name(column);
    switch (over) {
        case Pointer::cell: {
            // A column's cell bears the column's name, and so does a computed field's.
            const dw::Object* field = def.object(name);
            const bool named = def.column(name) || (field && field->band == "detail");
            pointer_object_ = named && row >= 1 && row <= row_count() ? name : "";
            break;
        }
        case Pointer::heading: {
            const dw::Object* heading = def.object(name + "_t");
            pointer_object_ = heading && heading->band == "header" ? heading->name : "";
            row = 0;
            break;
        }
        case Pointer::total: {
            const dw::Object* total = def.total_under(name);
            pointer_object_ = total ? total->name : "";
            row = 0;
            break;
        }
        case Pointer::nothing:
            pointer_object_.clear();
            break;
    }
    pointer_row_ = pointer_object_.empty() ? 0 : row;
    dispatch([&] {
        detail::Hold hold(owner());
        trigger("ue_mousemove", EventArgs{.row = pointer_row_, .data = pointer_object_});
    });
}

void DataWindow::user_pick(long row, std::string_view column, std::string item) {
    dispatch([&] {
        detail::Hold hold(owner());
        if (!set_focus() || move_to(row, column_number(column)) != 1) return;
        close_list();
        set_text(std::move(item));
        accept_text();
    });
}

}  // namespace rt
