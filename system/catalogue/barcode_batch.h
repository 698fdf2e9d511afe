// Barcode batch entry: any number of barcodes for one goods item, entered row by row and stored
// as one batch with the item's attributes. The host opens it for the goods item in `gstr_parm`,
// with the context it comes from ("货品目录", "期初库存", ...). Its one button saves; it closes by its
// frame, without a question, and what was not saved is dropped.
#pragma once

#include <array>
#include <string_view>

#include "common/parm_layouts.h"
#include "runtime/windows/controls.h"
#include "runtime/windows/datawindow.h"
#include "runtime/windows/window.h"

namespace catalogue {

// The contexts in which the window shows the goods item's stored barcodes.
inline constexpr std::array<std::string_view, 6> barcode_contexts{"货品目录", "期初库存", "进货",
                                                                  "仓库调拨", "损益调整", "成品入库"};

class w_sptm_temp : public rt::Window {
  public:
    w_sptm_temp();

    rt::StaticText st_16{*this, "st_16"};  // colour
    rt::StaticText st_15{*this, "st_15"};
    rt::StaticText st_14{*this, "st_14"};  // how many barcodes
    rt::DataWindow dw_1{*this, "dw_1"};
    rt::Button cb_1{*this, "cb_1"};               // save
    rt::DropDownListBox ddlb_1{*this, "ddlb_1"};  // the remark, shown only
    rt::StaticText st_13{*this, "st_13"};         // purchase price
    rt::StaticText st_12{*this, "st_12"};         // unit
    rt::StaticText st_11{*this, "st_11"};         // specification
    rt::StaticText st_10{*this, "st_10"};         // code
    rt::StaticText st_9{*this, "st_9"};           // name
    rt::StaticText st_8{*this, "st_8"};           // category
    rt::StaticText st_7{*this, "st_7"};
    rt::StaticText st_6{*this, "st_6"};
    rt::StaticText st_5{*this, "st_5"};
    rt::StaticText st_4{*this, "st_4"};
    rt::StaticText st_3{*this, "st_3"};
    rt::StaticText st_2{*this, "st_2"};
    rt::StaticText st_1{*this, "st_1"};
    rt::GroupBox gb_1{*this, "gb_1"};

    std::string is_context;

    bool save();

  private:
    void open();
    void count_rows();
    void enter();

    // The goods item as it was handed over at open: a look-up in another window that sets
    // `gstr_parm` meanwhile must not move the barcodes to its goods.
    layouts::Goods goods_;
};

}  // namespace catalogue
