// The repair order: a device taken in, the parts fitted and the labour charged, and the order
// settled into the cash book when the customer collects the device. One window serves a new
// order, a change to a stored one and its collection; the open parameter and `gstr_parm.parm1`
// tell which.
#pragma once

#include <string>

#include "common/trade/document_number.h"
#include "common/trade/unit_of_work.h"
#include "runtime/values/datetime.h"
#include "runtime/values/decimal.h"
#include "runtime/windows/controls.h"
#include "runtime/windows/datawindow.h"
#include "runtime/windows/window.h"

namespace repairs {

enum class Mode { new_order, change, collect };

// The three statuses-bearing texts the order is stored with.
inline constexpr std::string_view in_repair = "在修";
inline constexpr std::string_view collected = "取机";
inline constexpr std::string_view repair_kind = "维修";
// The caption of the save button while an order is being collected.
inline constexpr std::string_view collect_caption = "收  款";

// The parts total (quantity × price) and the labour total of the lines in a grid; empty where a
// line's quantity or amount is.
rt::Num parts_sum(const rt::DataWindow& parts);
rt::Num labour_sum(const rt::DataWindow& labour);
// What a collection books: the lines' worth, a line with an empty cell adding nothing.
rt::Decimal collected_sum(const rt::DataWindow& parts, const rt::DataWindow& labour);

class w_repair_temp : public rt::Window {
  public:
    w_repair_temp();

    // Made buttons first and the grids from the labour up; Tab goes as the order reads all the same
    // (the road in the constructor): the header, the parts' buttons and lines, the labour's, then
    // save, close and the date.
    rt::StaticText st_4{*this, "st_4"};
    rt::Button cb_2{*this, "cb_2"};
    rt::Button cb_3{*this, "cb_3"};
    rt::Button cb_4{*this, "cb_4"};
    rt::Button cb_5{*this, "cb_5"};
    rt::Button cb_6{*this, "cb_6"};
    rt::Button cb_7{*this, "cb_7"};
    rt::StaticText st_9{*this, "st_9"};
    rt::DataWindow dw_3{*this, "dw_3"};
    rt::DataWindow dw_2{*this, "dw_2"};
    rt::DataWindow dw_1{*this, "dw_1"};
    rt::DateControl uo_1{*this, "uo_1"};
    rt::GroupBox gb_1{*this, "gb_1"};
    rt::GroupBox gb_2{*this, "gb_2"};
    rt::GroupBox gb_3{*this, "gb_3"};

  private:
    void open();
    bool start_new();
    bool load();
    void closing();

    // Lines and totals (repair_lines.cpp).
    void add_line(rt::DataWindow& lines);
    void delete_line(rt::DataWindow& lines);
    void parts_total();
    void labour_total();
    void lines_enter(rt::DataWindow& lines);
    void head_enter();
    void device_changed();

    // The save and the settlement (repair_save.cpp).
    void save();
    bool store();
    // The sheet the print choice prints: "dw_4" the settlement, "dw_5" the acceptance. The keys
    // name no control: each sheet is read into a store of its own when it prints.
    void offer_print(std::string_view question, std::string sheet);
    void print();

    Mode mode_ = Mode::new_order;
    std::string is_djbh;
    trade::ReadDocument read_{books::Document::repair};  // the stored order a change saves over
    rt::DateTime stamp_;                                 // the open's date with the time of day
    std::string sheet_;
    trade::DocumentNumber number_{st_4};
};

}  // namespace repairs
