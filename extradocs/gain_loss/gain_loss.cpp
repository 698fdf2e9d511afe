#include "extradocs/gain_loss/gain_loss.h"

#include "common/stock/stock_window.h"
#include "common/trade/texts.h"

namespace {

const stock::StockDocument document{
    .window = "w_ware_stock_income_temp",
    .books = books::gain_loss,
    .grid = "dw_ware_stock_income_temp",
    .title = "库存损益单",
    .dated_by_save = true,
    .hidden_by_hide_cost = {"spjj", "tzje"},
    .double_clicks = {{"spjj", "w_spjj_query"}},
    .column_hints = trade::texts::purchase_return_hints(),
    .general_hint =
        "提示：新商品名称、新分类名称、新颜色名称、新仓库名称等信息在栏目中直接填写，保存后可以自动更新至选项列表。"
        "输入关键字可快速查询。",
};

}  // namespace

void offer_gain_loss(rt::Registry& registry) { stock::offer_window(registry, document); }
