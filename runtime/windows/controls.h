// The plain controls of a window: buttons, texts, edit boxes, drop-down boxes, check and radio
// boxes, frames, pictures, tabs with their pages, and the date control.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runtime/services/text_measure.h"
#include "runtime/values/datetime.h"
#include "runtime/windows/control.h"
#include "runtime/windows/drop_list.h"
#include "runtime/windows/layout.h"

namespace rt {

// A push button. Its `clicked` runs on a click, on Enter where it is the window's default button
// and on Escape where it is the cancel button.
class Button : public Control {
  public:
    Button(Container& parent, std::string name) : Control(parent, std::move(name), ControlKind::button) {}
    bool is_default = false;
    bool is_cancel = false;

  protected:
    void on_key(Key key) override;
};

class StaticText : public Control {
  public:
    StaticText(Container& parent, std::string name) : Control(parent, std::move(name), ControlKind::static_text) {}
    bool takes_focus() const override { return false; }
    // The font last asked of the backend for a measure made on this control's behalf
    // (`backend().text_width`); the screen shows every control in the program's own font.
    measure::Font font;
};

// An edit box of one line. It raises `modified` on Enter, or on leaving it after the operator changed
// its text; text set by code never does.
class SingleLineEdit : public Control {
  public:
    SingleLineEdit(Container& parent, std::string name, ControlKind kind = ControlKind::edit)
        : Control(parent, std::move(name), kind) {}
    void set_text(std::string text) override;
    bool password = false;
    bool read_only = false;
    int limit = 0;  // characters; 0: none
    // Typed anew each time it is entered: however the operator comes in, a click too, its text is
    // all selected, so that what is typed replaces it.
    bool select_on_entry = false;

  protected:
    void on_type(std::string text) override;
    void on_key(Key key) override;
    void on_losefocus() override;
    void raise_modified();
    bool dirty_ = false;  // the operator changed the text since the last `modified` or text set by code
};

// An edit box of many lines: Enter breaks the line instead of confirming.
class MultiLineEdit : public SingleLineEdit {
  public:
    MultiLineEdit(Container& parent, std::string name)
        : SingleLineEdit(parent, std::move(name), ControlKind::multi_line_edit) {}

  protected:
    void on_key(Key key) override;
};

// A drop-down box: a list of items and a text. The operator may type free text unless the list is
// closed (`allow_edit` false). A pick from the list raises `selectionchanged`; typed or picked, a
// change raises `modified` on Enter or on leaving the box, never for text set by code.
class DropDownListBox : public SingleLineEdit {
  public:
    DropDownListBox(Container& parent, std::string name)
        : SingleLineEdit(parent, std::move(name), ControlKind::drop_down) {}

    bool allow_edit = true;
    bool sorted = false;

    const std::vector<std::string>& items() const { return items_; }
    // Appends (or, with `sorted`, inserts in order); answers the item's position from 1.
    int add_item(std::string item);
    int insert_item(std::string item, int position);
    void reset();  // removes every item, and the text with them; raises nothing
    int total_items() const { return static_cast<int>(items_.size()); }
    // Position from 1 of the first item equal to `item` (from `start`), 0 when none.
    int find_item(std::string_view item, int start = 1) const;
    // Selects the item by position and shows it; raises nothing. Answers the position, or -1.
    int select_item(int position);
    int selected() const { return selected_; }  // 0: none
    // A choice made for the operator (a look-up's answer): shown, listed or not, and raising
    // `selectionchanged` as a pick from the list does. Like text set by code, it is no change of
    // the operator's: no `modified` follows it.
    void choose(const std::string& item);

    // The list, opened by F4 or Alt+Down: whether it is open and the item it shows highlighted
    // (see DropList). Enter takes that item, Escape or leaving the box closes it and takes nothing.
    bool list_open() const { return list_.open(); }
    int list_choice() const { return list_.choice(); }
    // The view opened its list by itself (a click on its arrow), or closed it (a click beside it);
    // the pointer rests on an item of the open list (from 1).
    void user_open_list();
    void user_close_list();
    void user_point_list(int position);

  protected:
    void on_type(std::string text) override;
    void on_pick(std::string item) override;
    // Up and Down choose the item above or below; F4 and Alt+Down open and close the list.
    void on_key(Key key) override;
    void on_losefocus() override;

  private:
    // The item the box holds: the one chosen, or the first with its text; 0 for none.
    int held() const;
    // The operator picked the item: in the list, or with an arrow.
    void pick(int position);
    // Shows the item (at its position, or 0 where it is not listed) and raises `selectionchanged`.
    void show(int position, std::string item, bool picked);
    void open_list();
    void close_list();
    std::vector<std::string> items_;
    int selected_ = 0;
    DropList list_;
};

class CheckBox : public Control {
  public:
    CheckBox(Container& parent, std::string name) : Control(parent, std::move(name), ControlKind::check_box) {}
    bool checked() const { return checked_; }
    void set_checked(bool checked);  // raises nothing

  protected:
    void on_click() override;       // toggles, then `clicked`
    void on_key(Key key) override;  // Space as a click

  private:
    bool checked_ = false;
};

// Radio buttons of one container (window or tab page) form one group: checking one clears the rest.
class RadioButton : public Control {
  public:
    RadioButton(Container& parent, std::string name) : Control(parent, std::move(name), ControlKind::radio_button) {}
    bool checked() const { return checked_; }
    void set_checked(bool checked);  // raises nothing

  protected:
    void on_click() override;
    void on_key(Key key) override;  // Space as a click

  private:
    bool checked_ = false;
};

class GroupBox : public Control {
  public:
    GroupBox(Container& parent, std::string name) : Control(parent, std::move(name), ControlKind::group_box) {}
    bool takes_focus() const override { return false; }
};

class Picture : public Control {
  public:
    Picture(Container& parent, std::string name) : Control(parent, std::move(name), ControlKind::picture) {}
    bool takes_focus() const override { return false; }
    std::string file;  // the image to show
};

class Tab;

// A page of a tab control; it holds controls of its own and a layout of them.
class TabPage : public Control, public Container {
  public:
    TabPage(Container& parent, std::string name);
    ~TabPage() override;
    Window& window() override { return Control::owner(); }
    Control* as_control() override { return this; }
    bool takes_focus() const override { return false; }
    Tab& tab() const;
    // Shown: its tab is shown and this page is the selected one.
    bool showing() const;
    // How the page arranges its controls, as a window does; with none they stand in creation order.
    void layout(LayoutNode root) { layout_ = std::move(root); }
    const std::optional<LayoutNode>& layout_tree() const { return layout_; }

  protected:
    void on_click() override;  // selects the page

  private:
    std::optional<LayoutNode> layout_;
};

class Tab : public Control, public Container {
  public:
    Tab(Container& parent, std::string name) : Control(parent, std::move(name), ControlKind::tab) {}
    ~Tab() override;
    Window& window() override { return Control::owner(); }
    Control* as_control() override { return this; }
    bool takes_focus() const override { return false; }
    std::vector<TabPage*> pages() const;
    int selected_index() const { return selected_; }  // from 1; 0 with no pages
    TabPage* selected_page() const;
    // Shows the page (from 1); raises `selectionchanged` with the page in `row` when it is another one.
    int select_tab(int index);

  private:
    int selected_ = 1;
};

// The date control: shows one date, typed or chosen from a calendar. Its text is yyyy-mm-dd.
class DateControl : public Control {
  public:
    // What the operator hears of a typed date that does not exist (2014-02-30) or is no date.
    static constexpr std::string_view refusal = "日期不正确：请输入存在的日期，格式为 年-月-日，如 2014-03-10。";

    DateControl(Container& parent, std::string name);
    Date date() const { return date_; }
    void set_date(Date date);  // raises nothing
    std::string text() const override;
    // Takes yyyy-mm-dd, or yyyy-mm-dd hh:mm:ss of which the date counts; anything else is ignored.
    void set_text(std::string text) override;

  protected:
    // A date raises `modified` when it changed; text that is no date is refused with a message.
    void on_type(std::string text) override;

  private:
    Date date_;
};

}  // namespace rt
