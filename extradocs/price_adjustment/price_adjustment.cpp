#include "extradocs/price_adjustment/price_adjustment.h"

#include "common/stock/stock_window.h"
#include "common/trade/texts.h"

namespace {

const stock::StockDocument document{
    .window = "w_ware_stock_modifyvalue_temp",
    .books = books::price_adjust,
    .grid = "dw_ware_stock_modifyvalue_temp",
    .title = "库存调价单",
    .supplier = true,
    .hidden_by_hide_cost = {"spjj1", "spjj2", "je1", "je2"},
    .double_clicks = {{"spjj1", "w_spjj_query"}},
    .column_hints = trade::texts::goods_hints({{"spjj2", "提示：此栏填写调整后的进货价格。"}}),
    .general_hint = trade::texts::general_hint,
};

}  // namespace

void offer_price_adjustment(rt::Registry& registry) { stock::offer_window(registry, document); }
