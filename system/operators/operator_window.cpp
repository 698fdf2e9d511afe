/*
 * Builds the window in two halves: the operator page, whose grid is saved through the shared
 * operator store, and the permission page, whose controls are made from a table of names. Choosing
 * an operator loads the permission row into the working flags and keeps a second copy as read.
 * Clicks change only the working flags, and the save compares the two copies to write just the
 * differences. The name of the loaded operator guards this path: without it, neither selecting all
 * nor saving touches any flags. Saving the operators refills the choice list and so requires a
 * fresh load.
 */
#include "system/operators/operator_window.h"

#include "common/functions.h"
#include "common/globals.h"
#include "common/vocabulary.h"
#include "common/windows/row_conflicts.h"
#include "runtime/datawindow/datastore.h"
#include "runtime/datawindow/row_conflict.h"
#include "runtime/windows/message_box.h"
#include "system/list_editing/list_editing.h"
#include "system/operators/operator_list.h"
#include "system/operators/operator_store.h"
#include "system/operators/permission_table.h"

namespace operators {
namespace {

// The order in which the controls are created; the prefix of each name decides its type. Where
// they appear on the page is settled separately by the layout.
constexpr std::array<std::string_view, 54> permission_page_order{
    "cbx_46", "cbx_45", "cbx_44", "cbx_43", "cbx_42", "cbx_41", "cbx_40", "cbx_39", "cbx_38", "cbx_37", "cbx_36",
    "cbx_23", "cbx_22", "cbx_8",  "cbx_7",  "cbx_6",  "cbx_5",  "st_2",   "ddlb_1", "cbx_35", "cbx_34", "cbx_33",
    "cbx_32", "cbx_31", "cbx_30", "cb_3",   "cb_2",   "cb_1",   "cbx_29", "cbx_28", "cbx_27", "cbx_26", "cbx_25",
    "cbx_24", "cbx_21", "cbx_20", "cbx_19", "cbx_18", "cbx_17", "cbx_16", "cbx_15", "cbx_14", "cbx_13", "cbx_12",
    "cbx_11", "cbx_10", "cbx_9",  "cbx_4",  "cbx_3",  "cbx_2",  "cbx_1",  "gb_1",   "gb_2",   "gb_3"};

// The administrator counts as not chosen, because those rights are fixed in the program and not
// edited here.
bool is_operator_chosen(const std::string& name) { return !name.empty() && name != operators::administrator; }

}  // namespace

// Members are initialised in the order of their declaration, so the page's controls exist by the
// time the references are bound to them by name. Moving made_ below the references in the class
// would make those lookups run on an empty page.
w_emp_user::w_emp_user()
    : Window("w_emp_user"),
      made_(make_permission_page()),
      ddlb_1(control<rt::DropDownListBox>("ddlb_1")),
      cb_1(control<rt::Button>("cb_1")),
      cb_2(control<rt::Button>("cb_2")),
      cb_3(control<rt::Button>("cb_3")) {
    set_title("操作员及权限");
    // The grid's definition is part of the window, there before its view is made.
    dw_1.set_dataobject("dw_emp_edit");
    preferred_size = {900, 640};
    tabpage_1.set_text("操作员");
    tabpage_2.set_text("操作员权限");
    st_4.set_text("系统管理员不能删除，其编号和姓名不能修改。");
    st_3.set_text("密码只保存其加密值；不填写密码则该操作员没有密码。");
    st_1.set_text("提示：按【新增】添加操作员，填写编号、姓名和密码后按【保存】，然后设置其权限。");
    cb_4.set_text("保存");
    cb_8.set_text("删除");
    cb_7.set_text("新增");
    gb_4.set_text("操作员");
    control<rt::StaticText>("st_2").set_text("操作员");
    cb_1.set_text("全部选中");
    cb_2.set_text("保存权限");
    cb_3.set_text("全部清除");
    control<rt::GroupBox>("gb_1").set_text("操作权限");
    control<rt::GroupBox>("gb_2").set_text("隐藏信息");
    control<rt::GroupBox>("gb_3").set_text("备用权限");
    ddlb_1.allow_edit = false;
    // The picture shows nothing of its own: it stands beside the tab, taking none of its room.
    layout(rt::Column{rt::Grow{rt::Row{rt::Grow{tab_1}, p_1}}});
    tab_as_laid_out();
    tabpage_1.layout(rt::Column{rt::Grow{dw_1}, st_1, st_3, st_4, rt::Row{cb_7, cb_8, rt::Space{}, cb_4}});
    lay_out_permission_page();

    on("open", [this] {
        fn::f_window_init(*this);
        dw_1.set_trans_object(SQLCA);
        dw_1.retrieve();
        fill_operator_list();
    });
    dw_1.on("ue_enter", [this] {
        dw_1.move_as_tab();
        return -1;
    });
    cb_4.on("clicked", [this] { save_operators(); });
    cb_8.on("clicked", [this] { delete_operator(dw_1); });
    cb_7.on("clicked", [this] {
        const long row = dw_1.insert_row(0);
        dw_1.set_row(row);
        // The password of a new operator starts as the empty text, typed: the line is a change at once,
        // so a save of it untouched is refused, and it is stored with no password unless one is typed.
        dw_1.set_item(row, "newpass", rt::Value(""));
        dw_1.set_focus();
        dw_1.set_column("empid");
    });
    ddlb_1.on("selectionchanged", [this] { load_permissions(); });
    cb_1.on("clicked", [this] { set_all(true); });
    cb_3.on("clicked", [this] { set_all(false); });
    cb_2.on("clicked", [this] { save_permissions(); });
    // A click flips the flag without reading the box, so box and flag must always be set together,
    // as show_flags and set_all do. A flag that is null becomes "Y".
    for (const auto& permission : permissions) {
        box(permission.box).on("clicked", [this, member = permission.member] {
            flags[member] = flags[member] == "Y" ? "N" : "Y";
        });
    }
}

// Returns a value only so that it can run from the initialiser list, ahead of the references.
bool w_emp_user::make_permission_page() {
    for (std::string_view name : permission_page_order) {
        std::string text(name);
        if (name.starts_with("cbx_")) {
            auto& made = tabpage_2.add<rt::CheckBox>(text);
            // "cbx_46" gives 46, and the box goes to slot 46. Numbers start at 1, so slot 0 stays
            // null and must not be asked for.
            const int number = std::stoi(text.substr(4));
            made.set_text(std::string(permission_of_box(number).caption));
            boxes_.at(static_cast<std::size_t>(number)) = &made;
        } else if (name.starts_with("cb_")) {
            tabpage_2.add<rt::Button>(text);
        } else if (name.starts_with("st_")) {
            tabpage_2.add<rt::StaticText>(text);
        } else if (name.starts_with("ddlb_")) {
            tabpage_2.add<rt::DropDownListBox>(text);
        } else {
            tabpage_2.add<rt::GroupBox>(text);
        }
    }
    return true;
}

// The permissions in columns: what they grant, what they hide, and the spare ones.
void w_emp_user::lay_out_permission_page() {
    using Kind = rt::LayoutNode::Kind;
    // The group comes from the member's name in the permission row: "hide_" goes to the hiding
    // column, "right" to the spare ones, and the rest to the granting column. A renamed member may
    // therefore change its group.
    auto hides = [](const Permission& p) { return rights::names[p.member].starts_with("hide_"); };
    auto spare = [](const Permission& p) { return rights::names[p.member].starts_with("right"); };
    rt::LayoutNode granting(Kind::column, {control<rt::GroupBox>("gb_1")});
    rt::LayoutNode hiding(Kind::column, {control<rt::GroupBox>("gb_2")});
    std::vector<rt::LayoutNode> spares{rt::LayoutNode(Kind::column)};
    constexpr std::size_t per_column = 12;
    for (const auto& permission : permissions) {
        rt::LayoutNode box_node(box(permission.box));
        if (spare(permission)) {
            // The list starts with one empty column, so back() is valid from the first box. The
            // 13th spare box opens the second column.
            if (spares.back().children.size() == per_column) spares.emplace_back(Kind::column);
            spares.back().children.push_back(box_node);
        } else if (hides(permission)) {
            hiding.children.push_back(box_node);
        } else {
            granting.children.push_back(box_node);
        }
    }
    for (auto* part : {&granting, &hiding}) part->children.push_back(rt::Space{});
    for (auto& part : spares) part.children.push_back(rt::Space{});
    rt::LayoutNode spare_columns(Kind::row, std::move(spares));
    rt::LayoutNode columns(Kind::row, {granting, hiding, rt::Column{control<rt::GroupBox>("gb_3"), spare_columns}});
    columns.children.push_back(rt::Space{});
    tabpage_2.layout(rt::Column{rt::Row{control<rt::StaticText>("st_2"), ddlb_1, rt::Space{}}, rt::Grow{columns},
                                rt::Row{cb_1, cb_3, rt::Space{}, cb_2}});
}

// Forgets the loaded operator along with the old entries, so permissions must be loaded again
// before they can be changed in bulk or saved.
void w_emp_user::fill_operator_list() {
    ddlb_1.set_focus();
    ddlb_1.reset();
    loaded_.reset();
    rt::dw::DataStore names("dw_emp");
    names.set_trans_object(SQLCA);
    const long count = names.retrieve();
    for (long row = 1; row <= count; ++row)
        if (auto name = names.get_item_string(row, "empname")) ddlb_1.insert_item(*name, static_cast<int>(row));
}

bool w_emp_user::save_operators() {
    // Takes over the text still being edited first; otherwise the test for changes below could
    // miss it.
    if (dw_1.accept_text() != 1) return false;
    if (!list_editing::has_changes(dw_1)) return true;
    // The namespace is needed: the bare name would find this member function instead of the shared
    // one.
    if (!operators::save_operators(dw_1)) return false;
    fill_operator_list();
    for (int number = 1; number <= 43; ++number) box(number).set_checked(false);
    rt::message_box("", "接下来请设置操作员权限。");
    tab_1.select_tab(2);
    ddlb_1.set_focus();
    return true;
}

// Only "Y" ticks a box; "N" and null both show as clear.
void w_emp_user::show_flags(bool enabled) {
    for (const auto& permission : permissions) {
        box(permission.box).set_checked(flags[permission.member] == "Y");
        box(permission.box).set_enabled(enabled);
    }
}

void w_emp_user::load_permissions() {
    const std::string name = ddlb_1.text();
    // Cleared before anything is read, so that leaving early, for the administrator or after an
    // error, keeps the page from being saved.
    loaded_.reset();
    if (name == operators::administrator) {
        const s_rights fixed = rights::administrator();
        for (std::size_t k = 0; k < s_rights::size; ++k) flags[k] = fixed.at(k);
        show_flags(false);
        return;
    }
    try {
        const auto row = SQLCA.select_one("select count(*) from emp_right where empname = ?", {rt::Value(name)});
        had_row_ = row && (*row)[0].as_integer().value_or(0) > 0;
        if (!had_row_) {
            flags.fill(std::string("N"));
        } else {
            std::string columns;
            // The columns are listed in member order, so column k of the result belongs to flag k.
            for (auto member : rights::names) columns += (columns.empty() ? "" : ", ") + std::string(member);
            const auto stored =
                SQLCA.select_one("select " + columns + " from emp_right where empname = ?", {rt::Value(name)});
            // The row can vanish between the count and this read; the error then takes the same
            // way out as a failed query.
            if (!stored) throw rt::sql::Error(100, "没有找到操作员“" + name + "”的权限记录。");
            for (std::size_t k = 0; k < s_rights::size; ++k) flags[k] = (*stored)[k].as_text();
        }
    } catch (const rt::sql::Error& error) {
        // Nothing of the operator chosen before may pass for this one's permissions.
        flags.fill(std::nullopt);
        show_flags(false);
        rt::message_box("错误信息", "读取操作员权限失败!\r" + std::string(error.what()), rt::Icon::stop);
        return;
    }
    // Reached only after a complete load. The copy in read_ is what the save later compares
    // against, so clicks must not change it.
    loaded_ = name;
    read_ = flags;
    show_flags(true);
}

void w_emp_user::set_all(bool granted) {
    const std::string name = ddlb_1.text();
    if (!is_operator_chosen(name) || loaded_ != name) {
        rt::message_box("", "请先选择操作员!", rt::Icon::exclamation);
        return;
    }
    // Boxes go by box number and flags by member, but since all 46 get the same value, no mapping
    // between the two is needed.
    for (int number = 1; number <= static_cast<int>(s_rights::size); ++number) box(number).set_checked(granted);
    flags.fill(std::string(granted ? "Y" : "N"));
}

// The operator's row of rights, updated where there is one, else added under their number.
void w_emp_user::store_permissions(const std::string& name, const rt::Value& id, const Flags& read, bool had_row,
                                   const Flags& now) {
    // Counts again inside the unit of work: whether to update or insert depends on the row as it
    // is now, while had_row tells only how it was at loading.
    const auto count = SQLCA.select_one("select count(*) from emp_right where empname = ?", {rt::Value(name)});
    if (count && (*count)[0].as_integer().value_or(0) > 0) {
        // A row added meanwhile by another copy is found by the "N" its flags were read as.
        std::string assignments, found = "empname = ?";
        std::vector<rt::Value> values, held{rt::Value(name)};
        for (std::size_t k = 0; k < s_rights::size; ++k) {
            if (now[k] == read[k]) continue;
            const std::string member(rights::names[k]);
            assignments += (assignments.empty() ? "" : ", ") + member + " = ?";
            values.emplace_back(now[k]);
            // "is ?" also matches a flag that was read as null, where "= ?" would find no row.
            // With a single flag switched from "N" to "Y", the statement sets that column to "Y"
            // where the name matches and the column is still "N".
            found += " and " + member + " is ?";
            held.emplace_back(read[k]);
        }
        // With no flag changed there is nothing to write, and the save still counts as successful.
        if (assignments.empty()) return;
        // The marks are filled by position: first the new values of the set part, then the name
        // and old values of the where part.
        values.insert(values.end(), held.begin(), held.end());
        // No row hit means that one of these flags, or the row itself, no longer stands as
        // expected. Flags changed elsewhere that this save does not touch cause no conflict.
        if (SQLCA.execute("update emp_right set " + assignments + " where " + found, values) == 0)
            throw rt::dw::RowConflict("emp_right", name);
    } else if (had_row) {
        // The row was there at loading and is gone now; inserting it anew would silently undo that
        // deletion.
        throw rt::dw::RowConflict("emp_right", name);
    } else {
        // Columns, marks and values grow in the same loop to stay in step, with number and name in
        // front.
        std::string columns, marks;
        std::vector<rt::Value> values{id, rt::Value(name)};
        for (std::size_t k = 0; k < s_rights::size; ++k) {
            columns += ", " + std::string(rights::names[k]);
            marks += ", ?";
            values.emplace_back(now[k]);
        }
        SQLCA.execute("insert into emp_right (empid, empname" + columns + ") values (?, ?" + marks + ")", values);
    }
}

bool w_emp_user::save_permissions() {
    const std::string name = ddlb_1.text();
    if (!is_operator_chosen(name) || loaded_ != name) {
        close();
        return false;
    }
    // The refusal is shown once the unit is over: a box waiting inside it would hold the write lock.
    bool missing = false;
    try {
        rt::sql::UnitOfWork work{SQLCA};
        // The number is read within the same unit as the write, so an inserted row carries the
        // operator's current number. If the operator is gone, the unit ends without a commit.
        const auto id = SQLCA.select_one("select empid from emp where empname = ?", {rt::Value(name)});
        missing = !id;
        if (id) {
            store_permissions(name, (*id)[0], read_, had_row_, flags);
            work.commit();
        }
    } catch (const rt::dw::RowConflict& conflict) {
        list_editing::report_failure("错误信息", conflicts::reason("操作员权限", conflict));
        return false;
    } catch (const rt::sql::Error& error) {
        list_editing::report_failure("错误信息", error.what());
        return false;
    }
    if (missing) {
        rt::message_box("提示", "操作员“" + name + "”不存在，权限没有保存。", rt::Icon::stop);
        return false;
    }
    rt::message_box("", "操作员权限修改成功！再次登录软件时生效!");
    // The window closes after a successful save, so the flags as read need no refreshing.
    close();
    return true;
}

}  // namespace operators
