#include "extradocs/finished_goods/finished_goods.h"

#include "common/stock/stock_window.h"
#include "common/trade/texts.h"

namespace {

const stock::StockDocument document{
    .window = "w_ware_stock_strcuct_rk",
    .books = books::finished_goods,
    .grid = "dw_ware_stock_strcuct_rk",
    .print = "dw_print_finished_goods",
    .title = "成品入库单",
    .print_question = "是否打印成品入库单",
    .reprint_question = "是否重新打印成品入库单",
    .hidden_by_hide_cost = {"spjj", "ysje"},
    .column_hints = trade::texts::purchase_hints(),
    .general_hint = trade::texts::general_hint,
};

}  // namespace

void offer_finished_goods(rt::Registry& registry) { stock::offer_window(registry, document); }
