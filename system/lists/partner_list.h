// The partner list: suppliers, customers and income-expense accounts in one grid, narrowed to one
// kind on request, edited through the host's partner edit window and stored after the name check.
#pragma once

#include "runtime/windows/controls.h"
#include "runtime/windows/datawindow.h"
#include "runtime/windows/window.h"

namespace lists {

class w_gysml_modify : public rt::Window {
  public:
    w_gysml_modify();

    rt::StaticText st_1{*this, "st_1"};
    rt::Button cb_6{*this, "cb_6"};               // find, print or export the list
    rt::Button cb_5{*this, "cb_5"};               // add
    rt::DropDownListBox ddlb_1{*this, "ddlb_1"};  // kind filter
    rt::StaticText st_9{*this, "st_9"};
    rt::Button cb_4{*this, "cb_4"};  // close
    rt::Button cb_3{*this, "cb_3"};  // save
    rt::Button cb_2{*this, "cb_2"};  // delete the current row
    rt::Button cb_1{*this, "cb_1"};  // modify the current partner
    rt::DataWindow dw_1{*this, "dw_1"};
    rt::GroupBox gb_2{*this, "gb_2"};

    bool save();

  private:
    void open();
    void filter_by_kind();
    void modify();
    void show_rows_to_check();
};

}  // namespace lists
