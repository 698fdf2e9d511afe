// The goods catalogue: every goods item in one grid, edited in place or through the host's goods
// edit window, stored as one, and tidied of doubled names.
#pragma once

#include "runtime/windows/controls.h"
#include "runtime/windows/datawindow.h"
#include "runtime/windows/window.h"

namespace catalogue {

class w_commod : public rt::Window {
  public:
    w_commod();

    rt::Button cb_7{*this, "cb_7"};  // modify the current goods item
    rt::Button cb_6{*this, "cb_6"};  // find, print or export the list
    rt::Button cb_5{*this, "cb_5"};  // same-name tidy-up
    rt::Button cb_1{*this, "cb_1"};  // add
    rt::Button cb_2{*this, "cb_2"};  // delete the current row
    rt::Button cb_3{*this, "cb_3"};  // save
    rt::Button cb_4{*this, "cb_4"};  // close
    rt::StaticText st_1{*this, "st_1"};
    rt::DataWindow dw_1{*this, "dw_1"};
    rt::GroupBox gb_2{*this, "gb_2"};

    // Answers whether the catalogue was stored.
    bool save();
    void tidy_up();

  private:
    void open();
    void modify();
};

}  // namespace catalogue
