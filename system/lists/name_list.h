// The editor of a list of names (warehouses, units, categories): one grid of names, added and
// deleted in the grid and stored with new-save, or renamed in the edit field and stored with
// rename-save, which can carry the new name into every stored row. The enabled state of the edit
// field is the mode: disabled for entry, enabled for a rename.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "common/books/tables.h"
#include "runtime/windows/controls.h"
#include "runtime/windows/datawindow.h"
#include "runtime/windows/window.h"
#include "system/list_editing/list_editing.h"

namespace lists {

// What tells the three lists apart.
struct NameListKind {
    std::string_view class_name;
    std::string_view title;
    books::Name name;
    std::string_view dataobject;
    std::array<std::string_view, 10> creation_order;
    std::string_view open_hint, entry_hint, rename_hint, delete_hint;
    list_editing::Question rename_question;
    list_editing::Question closing_question;
    std::string_view failure_title;
};

extern const NameListKind warehouses;
extern const NameListKind units;
extern const NameListKind categories;

class NameList : public rt::Window {
  public:
    explicit NameList(const NameListKind& kind);

  private:
    // The controls are made in the kind's own order before the names below are bound to them.
    bool made_;

  public:
    rt::Button& cb_1;  // add a row
    rt::Button& cb_2;  // delete the current row
    rt::Button& cb_3;  // new-save
    rt::Button& cb_4;  // rename-save
    rt::Button& cb_5;  // close
    rt::StaticText& st_1;
    rt::SingleLineEdit& sle_1;  // the new name of the clicked row
    rt::DataWindow& dw_1;
    rt::GroupBox& gb_1;
    rt::GroupBox& gb_2;

    bool new_save();
    bool rename_save();

  private:
    bool make_controls(const NameListKind& kind);
    template <class C>
    C& control(std::string_view name) {
        return dynamic_cast<C&>(*find(name));
    }
    void open();
    void add_row();
    void delete_row();
    long row_clicked(long row);
    void entry_mode(std::string_view hint);
    std::string column() const;

    const NameListKind& kind_;
    // The saved row whose name filled the edit field: its row and its stored name.
    struct Renaming {
        long row;
        std::string name;
    };
    std::optional<Renaming> renaming_;
};

}  // namespace lists
