/*
 * Runs the rules of the plain controls on the operator's keys, clicks and text, and keeps the
 * state that views draw. Changes made by code go through the setters, which only report `changed`;
 * the operator's go through the `on_...` functions, which may also trigger events. The edit boxes
 * share `dirty_`: typing or picking sets it, text set by code clears it, and Enter or leaving the
 * box turns it into one `modified`. The drop-down box adds to this a list and a selected position,
 * which have to be kept in step with the text. Positions of items and pages count from 1, and 0
 * stands for none.
 */
#include "runtime/windows/controls.h"

#include <algorithm>

#include "runtime/values/clock.h"
#include "runtime/values/text.h"
#include "runtime/windows/message_box.h"
#include "runtime/windows/window.h"

namespace rt {

// The key ends here once it has clicked, so `Control::on_key` does not act on the same Enter as
// well.
void Button::on_key(Key key) {
    if (key == Key::enter || key == Key::space) {
        trigger("clicked");
        return;
    }
    Control::on_key(key);
}

void SingleLineEdit::set_text(std::string text) {
    dirty_ = false;
    Control::set_text(std::move(text));
}

void SingleLineEdit::on_type(std::string text) {
    if (read_only) return;
    if (limit > 0 && text::length(text) > static_cast<size_t>(limit))
        text = text::left(text, static_cast<size_t>(limit));
    // Compared after the cut: with a limit of 3 and "abc" in the box, typing "abcd" gives "abc"
    // again, so nothing changed and no `modified` will follow.
    if (text == text_) return;
    text_ = std::move(text);
    dirty_ = true;
    changed(Change::text);
}

void SingleLineEdit::on_key(Key key) {
    if (key == Key::enter && dirty_) {
        raise_modified();
        // The `modified` handler may have moved the focus; the Enter then belongs to no one and
        // must not go on to `Control::on_key`.
        if (!has_focus()) return;
    }
    Control::on_key(key);
}

void SingleLineEdit::on_losefocus() {
    if (dirty_) raise_modified();
}

void SingleLineEdit::raise_modified() {
    // Cleared before the event: if the handler moves the focus away, `on_losefocus` finds nothing
    // left to raise, and a change made during the handler still counts as a new one.
    dirty_ = false;
    trigger("modified");
}

void MultiLineEdit::on_key(Key key) {
    // Enter breaks the line here; it confirms nothing and clicks no default button.
    if (key == Key::enter) return;
    SingleLineEdit::on_key(key);
}

int DropDownListBox::add_item(std::string item) {
    if (sorted) {
        // The binary search needs `items_` to be in order already, so `sorted` has to be set
        // before the first item goes in. Equal items go after those present: "b" added to "a",
        // "b", "c" answers 3.
        auto at = std::upper_bound(items_.begin(), items_.end(), item);
        int position = static_cast<int>(at - items_.begin()) + 1;
        items_.insert(at, std::move(item));
        changed(Change::items);
        return position;
    }
    items_.push_back(std::move(item));
    changed(Change::items);
    return total_items();
}

int DropDownListBox::insert_item(std::string item, int position) {
    // Any position outside the list appends: with three items, position 4 (or 0) answers 4. A
    // sorted list ignores the position altogether.
    if (sorted || position < 1 || position > total_items()) return add_item(std::move(item));
    items_.insert(items_.begin() + (position - 1), std::move(item));
    // The selection follows its item: with item 2 selected, inserting at 2 makes it 3, while
    // inserting at 3 leaves it at 2.
    if (selected_ >= position) ++selected_;
    changed(Change::items);
    return position;
}

void DropDownListBox::reset() {
    list_.close();
    items_.clear();
    selected_ = 0;
    // A box emptied by its window holds nothing: a text left from the old list would stand for an
    // entry it no longer offers.
    SingleLineEdit::set_text("");
    changed(Change::items);
}

int DropDownListBox::find_item(std::string_view item, int start) const {
    for (int i = std::max(start, 1); i <= total_items(); ++i)
        if (items_[static_cast<size_t>(i - 1)] == item) return i;
    return 0;
}

int DropDownListBox::select_item(int position) {
    if (position < 1 || position > total_items()) return -1;
    selected_ = position;
    SingleLineEdit::set_text(items_[static_cast<size_t>(position - 1)]);
    changed(Change::items);
    return position;
}

void DropDownListBox::on_type(std::string text) {
    if (allow_edit) {
        SingleLineEdit::on_type(text);
        // Looks up `text_` rather than what was typed, since `read_only` may have refused the
        // typing and `limit` may have cut it. Free text that matches no item leaves the selection
        // at 0.
        selected_ = find_item(text_);
        return;
    }
    // A closed list takes only what it holds: typing chooses the item.
    if (find_item(text) > 0) on_pick(std::move(text));
}

void DropDownListBox::on_pick(std::string item) {
    close_list();
    if (int position = find_item(item); position > 0) pick(position);
}

void DropDownListBox::choose(const std::string& item) { show(find_item(item), item, false); }

void DropDownListBox::pick(int position) { show(position, items_[static_cast<size_t>(position - 1)], true); }

void DropDownListBox::show(int position, std::string item, bool picked) {
    // A pick is the operator's change as typing is, and counts where it changes the text.
    const bool dirty = picked && (dirty_ || item != text_);
    if (position > 0)
        select_item(position);
    else {
        selected_ = 0;
        SingleLineEdit::set_text(std::move(item));
    }
    dirty_ = dirty;
    trigger("selectionchanged", EventArgs{.row = position, .data = text_});
}

// The selected position is trusted only while its item still matches the text, which code can
// change through `set_text` without touching `selected_`. Checking it first also keeps the right
// one among equal items.
int DropDownListBox::held() const {
    if (selected_ >= 1 && selected_ <= total_items() && items_[static_cast<size_t>(selected_ - 1)] == text_)
        return selected_;
    return find_item(text_);
}

void DropDownListBox::on_key(Key key) {
    if (list_.open()) {
        if (list_.move(key, total_items())) {
            changed(Change::items);
            return;
        }
        const int choice = list_.choice();
        close_list();
        // Enter is used up by taking the item and does not raise `modified`; the pick marks the
        // box dirty, so a second Enter, or leaving the box, does.
        if (key == Key::enter) {
            if (choice >= 1 && choice <= total_items()) pick(choice);
            return;
        }
        if (key == Key::escape || key == Key::f4 || key == Key::alt_down) return;
        // Any other key closes the list and does what it does.
    } else if (key == Key::f4 || key == Key::alt_down) {
        open_list();
        return;
    } else if ((key == Key::up || key == Key::down) && total_items() > 0) {
        // At an end of the list the position stays the same and nothing is picked, so holding the
        // arrow down does not repeat `selectionchanged`.
        if (const int position = next_entry(held(), key, total_items()); position != held()) pick(position);
        return;
    }
    SingleLineEdit::on_key(key);
}

void DropDownListBox::on_losefocus() {
    close_list();
    SingleLineEdit::on_losefocus();
}

void DropDownListBox::open_list() {
    if (list_.open()) return;
    list_.open_on(held(), total_items());
    changed(Change::items);
}

void DropDownListBox::close_list() {
    if (!list_.open()) return;
    list_.close();
    changed(Change::items);
}

void DropDownListBox::user_open_list() {
    dispatch([&] {
        if (has_focus()) open_list();
    });
}

void DropDownListBox::user_close_list() {
    dispatch([&] { close_list(); });
}

void DropDownListBox::user_point_list(int position) {
    dispatch([&] {
        // The pointer resting on the same item reports nothing, which spares the views a redraw.
        if (list_.choice() == position) return;
        list_.point(position, total_items());
        changed(Change::items);
    });
}

void CheckBox::on_key(Key key) {
    if (key == Key::space)
        on_click();
    else
        Control::on_key(key);
}

void RadioButton::on_key(Key key) {
    if (key == Key::space)
        on_click();
    else
        Control::on_key(key);
}

void CheckBox::set_checked(bool checked) {
    if (checked == checked_) return;
    checked_ = checked;
    changed(Change::checked);
}

void CheckBox::on_click() {
    set_checked(!checked_);
    trigger("clicked");
}

void RadioButton::set_checked(bool checked) {
    if (checked == checked_) return;
    checked_ = checked;
    // Only checking touches the siblings, so the calls with false go no deeper. Views hear of this
    // button after the others are cleared. Clearing a button checks no other, so a group may have
    // none checked.
    if (checked)
        for (Control* sibling : parent().controls())
            if (auto* radio = dynamic_cast<RadioButton*>(sibling); radio && radio != this) radio->set_checked(false);
    changed(Change::checked);
}

void RadioButton::on_click() {
    // A click on a button already checked changes nothing but still raises `clicked`.
    set_checked(true);
    trigger("clicked");
}

TabPage::TabPage(Container& parent, std::string name) : Control(parent, std::move(name), ControlKind::tab_page) {}
TabPage::~TabPage() { drop_owned(); }

// The page must have been made inside a `Tab`: a window's `as_control()` is null and cannot be
// dereferenced here.
Tab& TabPage::tab() const { return dynamic_cast<Tab&>(*parent().as_control()); }

bool TabPage::showing() const { return tab().selected_page() == this; }

void TabPage::on_click() {
    auto pages = tab().pages();
    auto at = std::find(pages.begin(), pages.end(), this);
    if (at != pages.end()) tab().select_tab(static_cast<int>(at - pages.begin()) + 1);
}

Tab::~Tab() { drop_owned(); }

std::vector<TabPage*> Tab::pages() const {
    std::vector<TabPage*> pages;
    for (Control* control : controls())
        if (auto* page = dynamic_cast<TabPage*>(control)) pages.push_back(page);
    return pages;
}

// `selected_` starts at 1, so this is null until a page is added, and the first page is then
// selected without an event.
TabPage* Tab::selected_page() const {
    auto all = pages();
    if (selected_ < 1 || selected_ > static_cast<int>(all.size())) return nullptr;
    return all[static_cast<size_t>(selected_ - 1)];
}

int Tab::select_tab(int index) {
    auto all = pages();
    if (index < 1 || index > static_cast<int>(all.size())) return -1;
    if (index == selected_) return index;
    int old = selected_;
    selected_ = index;
    changed(Change::page);
    // The new page is already in place when the handler runs. Going from page 1 to page 3 gives
    // `row` 3 and `data` "1".
    trigger("selectionchanged", EventArgs{.row = index, .data = std::to_string(old)});
    return index;
}

DateControl::DateControl(Container& parent, std::string name)
    : Control(parent, std::move(name), ControlKind::date), date_(clock::today()) {}

std::string DateControl::text() const { return date_.text(); }

void DateControl::set_date(Date date) {
    if (date == date_) return;
    date_ = date;
    changed(Change::text);
}

void DateControl::set_text(std::string text) {
    // The first ten characters hold the date, so "2014-03-10 08:30:00" sets 2014-03-10.
    if (auto date = Date::parse(std::string_view(text).substr(0, 10))) set_date(*date);
}

void DateControl::on_type(std::string text) {
    // The whole of what was typed must be a date, or a date and a time of day: a stray character
    // after the day is no date either.
    const auto typed = DateTime::parse(text);
    const std::optional<Date> date = typed ? std::optional<Date>(typed->date()) : std::nullopt;
    if (!date) {
        // A day that does not exist is refused, never turned into another one: the box shows its
        // last date again before the clerk hears why.
        changed(Change::text);
        message_box("提示", std::string(refusal), Icon::exclamation);
        return;
    }
    // Only the day is compared: the same date typed with another time of day raises no `modified`.
    if (*date == date_) return;
    set_date(*date);
    trigger("modified");
}

}  // namespace rt
