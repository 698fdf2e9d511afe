// The repair order browser: the orders still in the shop, narrowed by a status and a device name,
// with the lines of the order in hand, and the actions on it: new, change, collect, delete, print
// and the history of collected orders.
#pragma once

#include "common/trade/hint_line.h"
#include "extradocs/repair_orders/repair_lists.h"
#include "runtime/windows/controls.h"
#include "runtime/windows/datawindow.h"
#include "runtime/windows/window.h"

namespace repairs {

class w_repair_find : public rt::Window {
  public:
    w_repair_find();

    rt::DataWindow dw_5{*this, "dw_5"};
    rt::DataWindow dw_4{*this, "dw_4"};
    rt::Button cb_7{*this, "cb_7"};
    rt::Button cb_6{*this, "cb_6"};
    rt::Button cb_5{*this, "cb_5"};
    rt::Button cb_4{*this, "cb_4"};
    rt::Button cb_3{*this, "cb_3"};
    rt::Button cb_2{*this, "cb_2"};
    rt::Button cb_1{*this, "cb_1"};
    rt::StaticText st_9{*this, "st_9"};
    rt::DataWindow dw_3{*this, "dw_3"};
    rt::DataWindow dw_2{*this, "dw_2"};
    rt::StaticText st_1{*this, "st_1"};
    rt::DataWindow dw_1{*this, "dw_1"};
    rt::DateControl uo_1{*this, "uo_1"};
    rt::GroupBox gb_1{*this, "gb_1"};
    rt::GroupBox gb_2{*this, "gb_2"};
    rt::GroupBox gb_3{*this, "gb_3"};

  private:
    void open();
    void choose_state();
    void choose_device();
    // The number of the order in hand; empty when there is none.
    std::string current_order() const;
    void change(bool collect);
    void remove();
    void reload();

    trade::HintLine hint_{st_1};
    OrderLines lines_{dw_1, "d_repair_list", dw_2, dw_3};
};

}  // namespace repairs
