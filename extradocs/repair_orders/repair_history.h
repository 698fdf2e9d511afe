// The repair history: the collected orders, read-only, narrowed to those taken in between two
// dates, with the parts and labour of the order in hand.
#pragma once

#include "common/trade/hint_line.h"
#include "extradocs/repair_orders/repair_lists.h"
#include "runtime/windows/controls.h"
#include "runtime/windows/datawindow.h"
#include "runtime/windows/window.h"

namespace repairs {

class w_repair_title_h : public rt::Window {
  public:
    w_repair_title_h();

    rt::Button cb_3{*this, "cb_3"};
    rt::Button cb_2{*this, "cb_2"};
    rt::Button cb_1{*this, "cb_1"};
    rt::StaticText st_2{*this, "st_2"};
    rt::DataWindow dw_3{*this, "dw_3"};
    rt::DateControl uo_2{*this, "uo_2"};
    rt::StaticText st_3{*this, "st_3"};
    rt::DateControl uo_1{*this, "uo_1"};
    rt::DataWindow dw_2{*this, "dw_2"};
    rt::DataWindow dw_1{*this, "dw_1"};
    rt::StaticText st_1{*this, "st_1"};
    rt::GroupBox gb_1{*this, "gb_1"};
    rt::GroupBox gb_2{*this, "gb_2"};
    rt::GroupBox gb_3{*this, "gb_3"};
    rt::GroupBox gb_4{*this, "gb_4"};

  private:
    void open();
    void count();

    trade::HintLine hint_{st_2};
    OrderLines lines_{dw_1, "d_repair_history", dw_2, dw_3};
};

}  // namespace repairs
