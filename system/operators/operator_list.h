// The plain operator list: every operator in one grid, added, deleted and edited in place, and
// stored with the same checks and hashing as the operator page.
#pragma once

#include "runtime/windows/controls.h"
#include "runtime/windows/datawindow.h"
#include "runtime/windows/window.h"

namespace operators {

class w_emp_czy : public rt::Window {
  public:
    w_emp_czy();

    rt::Button cb_4{*this, "cb_4"};  // close
    rt::Button cb_3{*this, "cb_3"};  // save
    rt::Button cb_2{*this, "cb_2"};  // delete the current row
    rt::Button cb_1{*this, "cb_1"};  // add a row
    rt::DataWindow dw_1{*this, "dw_1"};

    bool save();
};

// The operator grid's delete button, shared with the operator page: never the administrator.
void delete_operator(rt::DataWindow& grid);

}  // namespace operators
