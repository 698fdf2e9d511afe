// The barcode list: every barcode of every goods item in one grid. A goods name that the
// catalogue knows brings its attributes into the row; part of a name and Enter opens the goods
// look-up; the tidy-and-check fills the placeholders and shows a barcode stored twice.
#pragma once

#include "runtime/windows/controls.h"
#include "runtime/windows/datawindow.h"
#include "runtime/windows/window.h"

namespace catalogue {

class w_spmc_modify : public rt::Window {
  public:
    w_spmc_modify();

    rt::Button cb_5{*this, "cb_5"};  // tidy and check
    rt::Button cb_1{*this, "cb_1"};  // add a row
    rt::Button cb_2{*this, "cb_2"};  // delete the current row
    rt::Button cb_3{*this, "cb_3"};  // save
    rt::Button cb_4{*this, "cb_4"};  // close
    rt::StaticText st_1{*this, "st_1"};
    rt::DataWindow dw_1{*this, "dw_1"};
    rt::GroupBox gb_2{*this, "gb_2"};

    bool save();

  private:
    void open();
    void add_row();
    long enter();
    void fill_from_catalogue();
    void tidy_and_check();
};

}  // namespace catalogue
