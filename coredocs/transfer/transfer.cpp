#include "coredocs/transfer/transfer.h"

#include "common/stock/stock_window.h"
#include "common/trade/texts.h"
#include "common/vocabulary.h"

namespace {

const stock::StockDocument document{
    .window = "w_ware_stock_remove",
    .books = books::transfer,
    .grid = "dw_ware_stock_remove",
    .print = "dw_print_transfer",
    .title = "仓库调拨单",
    .print_question = "是否打印仓库调拨单",
    .reprint_question = "是否重新打印仓库调拨单",
    .closing_question = "正在编辑的单据尚未保存，是否保存?",
    .hint_line = "st_2",
    .number_label = "st_4",
    .new_mode = "调拨单新增",
    .change_mode = "调拨单修改",
    // It opens on the add button, so that Enter adds the first line.
    .focus = "cb_1",
    .controls = {"cb_4", "cb_3", "cb_2", "cb_1", "st_4", "st_9", "st_2", "uo_1", "p_1", "dw_1", "gb_1"},
    .captions = {.date = "st_9"},
    // A new line goes out of "仓库" to no warehouse yet, one unit at price 0, dated by the date shown with the
    // time it is added, which it keeps through later changes of the date and through the save. A
    // goods name or code fills its line and values it; a warehouse, quantity or price values every
    // line, while an amount typed stays until then. A loaded line takes no rule until it is changed,
    // and Enter on it only moves on.
    .lines = {.warehouse = "mdmc1",
              .target = "mdmc2",
              .number_column = "bh",
              .new_quantity = 1,
              .new_texts = {{"types", kinds::transfer}},
              .new_numbered = false,
              .new_dated = true,
              .dated = stock::LineDate::own,
              .loaded_lines_stay = true,
              .untouched_enter_moves = true,
              .fill_amount = trade::FillAmount::always,
              .valued_by = {"mdmc1", "mdmc2", "dbsl", "spjj"},
              .recompute = trade::Recompute::every_line,
              .stock_tip = true},
    .hidden_by_hide_cost = {"spjj", "dbje"},
    .double_clicks = {{"spjj", "w_spjj_query"}},
    .column_hints = {{"splb", trade::texts::category_hint},
                     {"spmc", trade::texts::goods_hint},
                     {"spbh", trade::texts::code_hint},
                     {"ggdw", trade::texts::unit_hint},
                     {"spys", trade::texts::colour_hint},
                     {"ggxh", trade::texts::specification_hint},
                     {"mdmc1", "提示：此栏填写出货仓库，新仓库名称直接填写，保存后更新下拉选项表。"},
                     {"mdmc2", "提示：此栏填写收货仓库，新仓库名称直接填写，保存后更新下拉选项表。"},
                     {"spjj",
                      "提示：此栏填写商品进货价格（双击单价栏可以选择进货价格），可以通过用户操作权限设置是否允许查询"
                      "成本价。"}},
    .general_hint = trade::texts::stock_general_hint,
};

}  // namespace

void offer_transfer(rt::Registry& registry) { stock::offer_window(registry, document); }
