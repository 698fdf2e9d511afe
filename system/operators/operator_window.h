// Operators and their permissions in one window: the operator page keeps numbers, names and
// passwords; the permission page loads one operator's 46 flags, switches them and stores them as
// his permission row, which takes effect at his next login.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "common/rights.h"
#include "runtime/windows/controls.h"
#include "runtime/windows/datawindow.h"
#include "runtime/windows/window.h"

namespace operators {

class w_emp_user : public rt::Window {
  public:
    w_emp_user();

    rt::Picture p_1{*this, "p_1"};
    rt::Tab tab_1{*this, "tab_1"};
    rt::TabPage tabpage_1{tab_1, "tabpage_1"};
    rt::TabPage tabpage_2{tab_1, "tabpage_2"};

    rt::StaticText st_4{tabpage_1, "st_4"};
    rt::StaticText st_3{tabpage_1, "st_3"};
    rt::StaticText st_1{tabpage_1, "st_1"};
    rt::Button cb_4{tabpage_1, "cb_4"};  // save the operators
    rt::Button cb_8{tabpage_1, "cb_8"};  // delete the current operator
    rt::Button cb_7{tabpage_1, "cb_7"};  // add an operator
    rt::DataWindow dw_1{tabpage_1, "dw_1"};
    rt::GroupBox gb_4{tabpage_1, "gb_4"};

  private:
    // Made before the page's controls fill it.
    std::array<rt::CheckBox*, s_rights::size + 1> boxes_{};
    // The permission page's 54 controls, made in their order before the names below are bound.
    bool made_;

  public:
    rt::DropDownListBox& ddlb_1;  // the operator whose permissions the page shows
    rt::Button& cb_1;             // select all
    rt::Button& cb_2;             // save the permissions
    rt::Button& cb_3;             // clear all
    rt::CheckBox& box(int number) { return *boxes_.at(static_cast<std::size_t>(number)); }

    // The working copy of the chosen operator's permission row, member by member.
    using Flags = std::array<std::optional<std::string>, s_rights::size>;
    Flags flags;

    bool save_operators();
    void fill_operator_list();
    void load_permissions();
    void set_all(bool granted);
    bool save_permissions();
    // Stores the flags that differ from `read`, found by the operator and those flags as read, or,
    // with no row then or now, the whole row; throws rt::dw::RowConflict when another window or copy
    // changed one of them meanwhile, or deleted the row.
    static void store_permissions(const std::string& name, const rt::Value& id, const Flags& read, bool had_row,
                                  const Flags& now);

  private:
    bool make_permission_page();
    void lay_out_permission_page();
    template <class C>
    C& control(std::string_view name) {
        return dynamic_cast<C&>(*tabpage_2.find(name));
    }
    void show_flags(bool enabled);

    // The operator whose flags were loaded; nothing after a failed load, so nothing is stored.
    std::optional<std::string> loaded_;
    // The flags as loaded, all "N" without a row, and whether he had one: the save writes only what
    // the clerk changed since, so that what another copy set meanwhile stays.
    Flags read_;
    bool had_row_ = false;
};

}  // namespace operators
