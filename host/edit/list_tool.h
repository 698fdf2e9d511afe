// The list tool: finds a text in the caller's list, prints the list or exports it. It is opened
// with the caller's window name and works on that window's grid `dw_1`.
#pragma once

#include "runtime/windows/controls.h"
#include "runtime/windows/window.h"

namespace rt {
class DataWindow;
}

namespace host {

class w_list_tool : public rt::Window {
  public:
    w_list_tool();

    rt::SingleLineEdit sle_1{*this, "sle_1"};     // what to find
    rt::DropDownListBox ddlb_1{*this, "ddlb_1"};  // in which column
    rt::Button cb_1{*this, "cb_1"};               // find the next
    rt::Button cb_2{*this, "cb_2"};               // print
    rt::Button cb_3{*this, "cb_3"};               // export
    rt::Button cb_4{*this, "cb_4"};               // close
    rt::StaticText st_1{*this, "st_1"};

    // The next row after the caller's current one, wrapping round, whose shown text contains
    // `text`; 0 when none.
    long find_next(const std::string& text);

  private:
    void open();
    rt::DataWindow* grid() const;
    // The shown columns, as the column box lists them.
    std::vector<std::string> columns_;
};

}  // namespace host
