/*
 * Runs the window that edits one list of names, with its texts, table and control order taken from
 * a NameListKind. Clicking an unchanged row starts a rename: the edit field is enabled and
 * renaming_ remembers the row and its stored name. Adding or deleting a row, or clicking a changed
 * one, goes back to entry through entry_mode. new_save stores the grid and refuses while the edit
 * field is enabled; rename_save needs that field enabled and renaming_ set. Both store through
 * list_editing::store and close the window only on success.
 */
#include "system/lists/name_list.h"

#include "common/functions.h"
#include "common/globals.h"
#include "runtime/windows/application.h"
#include "runtime/windows/message_box.h"
#include "system/lists/rename.h"

namespace lists {

// Members initialise in the order of their declaration, so made_ must stay declared before the
// control references: make_controls has to run before control() looks the names up. kind_ comes
// last, which is why make_controls takes the kind as a parameter. The window keeps a reference to
// the kind, so the kind must outlive it.
NameList::NameList(const NameListKind& kind)
    : Window(std::string(kind.class_name)),
      made_(make_controls(kind)),
      cb_1(control<rt::Button>("cb_1")),
      cb_2(control<rt::Button>("cb_2")),
      cb_3(control<rt::Button>("cb_3")),
      cb_4(control<rt::Button>("cb_4")),
      cb_5(control<rt::Button>("cb_5")),
      st_1(control<rt::StaticText>("st_1")),
      sle_1(control<rt::SingleLineEdit>("sle_1")),
      dw_1(control<rt::DataWindow>("dw_1")),
      gb_1(control<rt::GroupBox>("gb_1")),
      gb_2(control<rt::GroupBox>("gb_2")),
      kind_(kind) {
    set_title(std::string(kind.title));
    // The grid's definition is part of the window, there before its view is made.
    dw_1.set_dataobject(kind.dataobject);
    preferred_size = {520, 560};
    cb_1.set_text("新增");
    cb_2.set_text("删除");
    // The hints in the kind quote this caption, so the two must change together.
    cb_3.set_text(kind.name == books::Name::category ? "保存" : "新增保存");
    cb_4.set_text("修改更新");
    cb_5.set_text("关闭");
    gb_1.set_text("编辑栏");
    gb_2.set_text(std::string(kind.title));
    layout(
        rt::Column{rt::Grow{dw_1}, rt::Form{{gb_1, sle_1}}, st_1, rt::Row{cb_1, cb_2, rt::Space{}, cb_3, cb_4, cb_5}});
    tab_as_laid_out();

    on("open", [this] { open(); });
    on("timer", [this] { list_editing::blink(st_1); });
    on("closequery", [this] {
        // During a rename new_save refuses, so answering Yes then leaves the window open.
        return list_editing::ask_before_closing(dw_1, kind_.closing_question, [this] { return new_save(); });
    });
    cb_1.on("clicked", [this] { add_row(); });
    cb_2.on("clicked", [this] { delete_row(); });
    cb_3.on("clicked", [this] { new_save(); });
    cb_4.on("clicked", [this] { rename_save(); });
    cb_5.on("clicked", [this] { close(); });
    dw_1.on("clicked", [this](const rt::EventArgs& args) { return row_clicked(args.row); });
}

// The name's prefix picks the control's type, and a name with no known prefix becomes a group box.
// control() later casts to the declared type, so a wrong prefix ends in std::bad_cast. The result
// only gives made_ something to be initialised with.
bool NameList::make_controls(const NameListKind& kind) {
    for (std::string_view name : kind.creation_order) {
        std::string text(name);
        if (name.starts_with("cb_"))
            add<rt::Button>(text);
        else if (name.starts_with("st_"))
            add<rt::StaticText>(text);
        else if (name.starts_with("sle_"))
            add<rt::SingleLineEdit>(text);
        else if (name.starts_with("dw_"))
            add<rt::DataWindow>(text);
        else
            add<rt::GroupBox>(text);
    }
    return true;
}

std::string NameList::column() const { return std::string(books::list_of(kind_.name).column); }

void NameList::open() {
    dw_1.set_trans_object(SQLCA);
    dw_1.retrieve();
    // With no current row the first row's name is shown. The field is only a display here: it is
    // disabled next and renaming_ stays empty.
    if (dw_1.row_count() >= 1)
        sle_1.set_text(dw_1.get_item_string(dw_1.get_row() >= 1 ? dw_1.get_row() : 1, column()).value_or(""));
    sle_1.set_enabled(false);
    st_1.set_text(std::string(kind_.open_hint));
    start_timer(0.5);
}

// Disabling the field and clearing renaming_ belong together, since new_save tests the first and
// rename_save tests both.
void NameList::entry_mode(std::string_view hint) {
    sle_1.set_text("");
    sle_1.set_enabled(false);
    renaming_.reset();
    st_1.set_text(std::string(hint));
}

void NameList::add_row() {
    dw_1.scroll_to_row(dw_1.insert_row(0));
    entry_mode(kind_.entry_hint);
    dw_1.set_focus();
    dw_1.set_column(column());
}

// The remembered row number may mean another row after a deletion, so any rename under way is
// dropped.
void NameList::delete_row() {
    list_editing::delete_current(dw_1);
    entry_mode(kind_.delete_hint);
}

long NameList::row_clicked(long row) {
    if (row < 1) return 0;
    // A new or edited row may show a name that the books do not hold, so it cannot be the source
    // of a rename.
    if (dw_1.get_item_status(row, 0) != rt::dw::ItemStatus::not_modified) {
        entry_mode(kind_.entry_hint);
        return 0;
    }
    const auto name = dw_1.get_item_string(row, column());
    sle_1.set_text(name.value_or(""));
    sle_1.set_enabled(true);
    st_1.set_text(std::string(kind_.rename_hint));
    // A null name leaves nothing to rename from, and rename_save refuses without renaming_.
    if (name)
        renaming_ = Renaming{row, *name};
    else
        renaming_.reset();
    return 0;
}

bool NameList::new_save() {
    // Takes in the cell still being typed first, so that the check and the store below see it.
    if (dw_1.accept_text() != 1) return false;
    if (sle_1.enabled()) {
        rt::message_box("提示", "请点击修改更新按钮保存更新！");
        return false;
    }
    if (fn::f_save_text(this, &dw_1) != "yes") return false;
    if (!list_editing::store(dw_1, kind_.failure_title)) return false;
    close();
    return true;
}

// Renames only what the operator chose to rename: the stored name of the row that filled the
// edit field, in rename mode alone. The documents, the list and the rest of the grid are stored
// as one, so a failure anywhere leaves every one of them as it was.
bool NameList::rename_save() {
    if (!sle_1.enabled() || !renaming_ || dw_1.get_row() < 1) return false;
    // A name edited in the grid meanwhile is an entry, which new-save stores; one still being
    // typed there counts too.
    if (dw_1.accept_text() != 1) return false;
    const long row = renaming_->row;
    // Accepting the text may just have changed the remembered row, so its status is tested again,
    // after its number is checked against the rows left.
    if (row > dw_1.row_count() || dw_1.get_item_status(row, 0) != rt::dw::ItemStatus::not_modified) return false;
    const std::string from = renaming_->name;
    const std::string to = sle_1.text();
    if (to.empty() || to == from) return false;
    if (fn::f_save_text(this, &dw_1) != "yes") return false;
    // Any answer but 1 still renames the entry in the list; only the documents keep the old name.
    const bool documents_follow =
        rt::message_box(std::string(kind_.rename_question.title), std::string(kind_.rename_question.text),
                        rt::Icon::exclamation, rt::Buttons::yes_no, 2) == 1;
    // Every stored document may hold the name: that takes a while in books of many years.
    std::optional<rt::WaitWindow> wait;
    if (documents_follow) wait.emplace("正在更新全部单据,请稍候.....");
    const bool stored = list_editing::store(
        dw_1, kind_.failure_title,
        [&] {
            // Runs after the grid's own update and before the long pass over the documents, so a
            // failure here ends the unit early. The renamed row is unmodified in the grid, so the
            // grid's update does not write the new name; rename_in_list does.
            check_still_listed(SQLCA, kind_.name, from);
            if (documents_follow) books::carry_rename(SQLCA, kind_.name, from, to, rt::still_working);
            rename_in_list(SQLCA, kind_.name, from, to);
        },
        [&] { wait.reset(); });
    // Closes the wait window after success; after a failure it is already empty and this does
    // nothing.
    wait.reset();
    if (!stored) return false;
    close();
    return true;
}

}  // namespace lists
