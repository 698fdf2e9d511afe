#include "extradocs/material_issue/material_issue.h"

#include "common/stock/stock_window.h"
#include "common/trade/texts.h"

namespace {

const stock::StockDocument document{
    .window = "w_ware_stock_strcuct_ck",
    .books = books::material_issue,
    .grid = "dw_ware_stock_strcuct_ck",
    .print = "dw_print_material_issue",
    .title = "领料出库单",
    .print_question = "是否打印领料出库单",
    .reprint_question = "是否重新打印领料出库单",
    .helper = "w_query_struct",
    .helper_caption = "按配料表领料",
    .hidden_by_hide_cost = {"spjj", "ysje"},
    .double_clicks = {{"spjj", "w_spjj_query"}},
    .column_hints = trade::texts::purchase_return_hints(),
    .general_hint = trade::texts::general_hint,
};

}  // namespace

void offer_material_issue(rt::Registry& registry) { stock::offer_window(registry, document); }
