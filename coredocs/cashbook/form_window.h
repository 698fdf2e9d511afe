// The window of a one-record cash form, which the cash documents and the opening cash share: the
// form `dw_1`, save `cb_1`, close `cb_2`, and the hint line `st_1` that blinks. Closing with
// entries unsaved asks to save them, and Enter copies amounts and looks partners up. The controls
// are made close button first; Tab goes from the form to save and close all the same.
#pragma once

#include <string>
#include <string_view>

#include "runtime/windows/controls.h"
#include "runtime/windows/datawindow.h"
#include "runtime/windows/window.h"

namespace cashbook {

class FormWindow : public rt::Window {
  public:
    rt::StaticText st_1{*this, "st_1"};
    rt::Button cb_2{*this, "cb_2"};
    rt::Button cb_1{*this, "cb_1"};
    // A second grid, made before the form, where the window has one (the opening cash).
    rt::DataWindow* const dw_2;
    rt::DataWindow dw_1{*this, "dw_1"};
    rt::GroupBox gb_1{*this, "gb_1"};

  protected:
    struct Look {
        std::string_view window;
        std::string_view title;
        rt::Size size;
        std::string_view hint;
        std::string_view form;  // the form's definition, the window's own from the start
        bool second_grid = false;
    };
    explicit FormWindow(const Look& look);

    virtual void open() = 0;
    virtual bool save() = 0;

    // Enter accepts the cell. In the partner cell it looks the partner up by part of the name, and
    // stays; otherwise the amount due is copied into the cash (and, `both_ways`, the cash into an
    // amount due of 0) and the cursor moves on as Tab does.
    void enter(bool both_ways);
    // Puts a new record of `types` under `bh` after the form's rows, as its current row: dated now,
    // nothing due or paid, handled and entered by the operator at work. Answers its row.
    long new_record(const std::string& bh, std::string_view types);
};

}  // namespace cashbook
