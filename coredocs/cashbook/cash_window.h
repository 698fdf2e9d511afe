// The window of a cash document. Its controls keep the names the rest of the program knows:
// `dw_1` the form, `cb_1` save, `cb_2` close, `st_1` the hint line.
#pragma once

#include <string>

#include "coredocs/cashbook/cash_document.h"
#include "runtime/windows/controls.h"
#include "runtime/windows/datawindow.h"
#include "runtime/windows/window.h"

namespace cashbook {

class CashWindow : public rt::Window {
  public:
    explicit CashWindow(const CashDocument& document);

    rt::StaticText st_1{*this, "st_1"};
    rt::DataWindow dw_1{*this, "dw_1"};
    rt::Button cb_1{*this, "cb_1"};
    rt::Button cb_2{*this, "cb_2"};
    rt::GroupBox gb_1{*this, "gb_1"};
    rt::DataWindow dw_2{*this, "dw_2"};  // the voucher's print, never shown

  private:
    void open();
    // Draws a number and puts a new record into the form; false when the window must close.
    bool new_document();
    void enter();
    bool save();
    bool store();
    void print();

    const CashDocument& d_;
    std::string is_bh;
    bool reopened_ = false;
};

}  // namespace cashbook
