// The goods edit form: one goods item, new or taken from the catalogue's current row, written
// back into the catalogue's grid, whose own save stores it. It also opens the barcode batch entry
// for the item.
#pragma once

#include "common/parm_layouts.h"
#include "runtime/windows/controls.h"
#include "runtime/windows/window.h"

namespace host {

class w_commod_edit : public rt::Window {
  public:
    w_commod_edit();

    rt::SingleLineEdit sle_1{*this, "sle_1"};     // name
    rt::SingleLineEdit sle_2{*this, "sle_2"};     // code
    rt::DropDownListBox ddlb_1{*this, "ddlb_1"};  // category
    rt::DropDownListBox ddlb_2{*this, "ddlb_2"};  // unit
    rt::SingleLineEdit sle_3{*this, "sle_3"};     // specification
    rt::DropDownListBox ddlb_3{*this, "ddlb_3"};  // colour
    rt::SingleLineEdit sle_4{*this, "sle_4"};     // purchase price
    rt::SingleLineEdit sle_5{*this, "sle_5"};     // tax-inclusive purchase price
    rt::SingleLineEdit sle_6{*this, "sle_6"};     // sales prices
    rt::SingleLineEdit sle_7{*this, "sle_7"};
    rt::SingleLineEdit sle_8{*this, "sle_8"};
    rt::SingleLineEdit sle_9{*this, "sle_9"};    // minimum stock
    rt::SingleLineEdit sle_10{*this, "sle_10"};  // remark
    rt::Button cb_3{*this, "cb_3"};              // barcodes
    rt::Button cb_1{*this, "cb_1"};              // OK
    rt::Button cb_2{*this, "cb_2"};              // cancel

    bool confirm();

  private:
    void open();
    bool modifying() const { return parameter() == "商品名称修改"; }

    // The goods item as the catalogue handed it over; a new one has none.
    layouts::Goods handed_;
};

}  // namespace host
