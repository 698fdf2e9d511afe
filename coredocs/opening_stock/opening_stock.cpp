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
    .numbering = stock::Numbering::fixed,
    .hidden_by_hide_cost = {"spjj", "ysje"},
    .column_hints = trade::texts::purchase_hints(),
    .general_hint = trade::texts::general_hint,
};

}  // namespace

void offer_opening_stock(rt::Registry& registry) { stock::offer_window(registry, document); }
