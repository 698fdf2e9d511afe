// The partner edit form: one partner, new or taken from the partner list's current row, written
// back into the list's grid, whose own save stores it.
#pragma once

#include "runtime/windows/controls.h"
#include "runtime/windows/window.h"

namespace host {

class w_gysml_edit : public rt::Window {
  public:
    w_gysml_edit();

    rt::SingleLineEdit sle_1{*this, "sle_1"};     // name
    rt::DropDownListBox ddlb_1{*this, "ddlb_1"};  // kind
    rt::SingleLineEdit sle_2{*this, "sle_2"};     // address
    rt::SingleLineEdit sle_3{*this, "sle_3"};     // telephone
    rt::SingleLineEdit sle_4{*this, "sle_4"};     // fax
    rt::SingleLineEdit sle_5{*this, "sle_5"};     // contact
    rt::SingleLineEdit sle_6{*this, "sle_6"};     // bank
    rt::SingleLineEdit sle_7{*this, "sle_7"};     // tax number
    rt::SingleLineEdit sle_8{*this, "sle_8"};     // remark
    rt::Button cb_1{*this, "cb_1"};               // OK
    rt::Button cb_2{*this, "cb_2"};               // cancel

    bool confirm();

  private:
    void open();
    bool modifying() const { return parameter() == "客户资料修改"; }
};

}  // namespace host
