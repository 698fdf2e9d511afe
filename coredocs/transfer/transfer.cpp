#include "coredocs/transfer/transfer.h"

#include "common/stock/stock_window.h"
#include "common/trade/texts.h"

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
    .remark = false,
    .target = "mdmc2",
    .hidden_by_hide_cost = {"spjj", "dbje"},
    .double_clicks = {{"spjj", "w_spjj_query"}},
    // The outgoing warehouse, which the grid calls `mdmc`, says so in place of the general warehouse hint.
    .column_hints = trade::texts::goods_hints(
        {{"mdmc", "提示：此栏填写出货仓库，新仓库名称直接填写，保存后更新下拉选项表。"},
         {"mdmc2", "提示：此栏填写收货仓库，新仓库名称直接填写，保存后更新下拉选项表。"},
         {"spjj",
          "提示：此栏填写商品进货价格（双击单价栏可以选择进货价格），可以通过用户操作权限设置是否允许查询成本价。"}}),
    .general_hint = trade::texts::stock_general_hint,
};

}  // namespace

void offer_transfer(rt::Registry& registry) { stock::offer_window(registry, document); }
