#include "coredocs/opening_stock/opening_stock.h"

#include "common/stock/stock_window.h"
#include "common/trade/texts.h"

namespace {

const stock::StockDocument document{
    .window = "w_ware_stock_setvalue",
    .books = books::opening_stock,
    .grid = "dw_ware_stock_setvalue",
    .title = "期初库存",
    .closing_question = "正在编辑的单据尚未保存，是否保存?",
    .closing_title = "提示",
    .numbering = stock::Numbering::fixed,
    .remark = false,
    .hidden_by_hide_cost = {"spjj", "ysje"},
    // Its price has no hint of its own.
    .column_hints = trade::texts::goods_hints({}),
    .general_hint =
        "提示：新商品名称、新颜色名称、新仓库名称等信息在栏目中直接填写，保存后可以自动更新至选项列表。"
        "输入关键字可快速查询。",
};

}  // namespace

void offer_opening_stock(rt::Registry& registry) { stock::offer_window(registry, document); }
