#include "coredocs/opening_stock/opening_stock.h"

#include "common/stock/stock_window.h"
#include "common/trade/texts.h"
#include "common/vocabulary.h"

namespace {

const stock::StockDocument document{
    .window = "w_ware_stock_setvalue",
    .books = books::opening_stock,
    .grid = "dw_ware_stock_setvalue",
    .title = "期初库存",
    .closing_question = "正在编辑的单据尚未保存，是否保存?",
    .closing_title = "提示",
    .asks_again = true,
    // Its save shows no wait window.
    .waits = false,
    .hint_line = "st_2",
    // One set of lines under a fixed number, which it does not show.
    .number_label = {},
    .numbering = stock::Numbering::fixed,
    // It opens on the add button, so that Enter adds the first line.
    .focus = "cb_1",
    .controls = {"cb_4", "cb_3", "cb_2", "cb_1", "uo_1", "st_9", "st_2", "dw_1", "gb_2"},
    .heading = "gb_2",
    .captions = {.date = "st_9"},
    // A new line starts at quantity 0, so a line added and left alone adds no stock; the save dates
    // every line. A goods fill-in sets no amount; a price, quantity or amount values the current line
    // alone. A loaded line takes no rule until it is changed, and Enter on it only moves on. A click
    // shows no stock tip, and a double click chooses no price.
    .lines = {.warehouse = "mdmc",
              .number_column = "bh",
              .new_quantity = 0,
              .new_texts = {{"types", kinds::opening_stock}},
              .new_numbered = false,
              .new_dated = false,
              .dated = stock::LineDate::document,
              .loaded_lines_stay = true,
              .untouched_enter_moves = true,
              .fill_amount = trade::FillAmount::never,
              .valued_by = {"ysje", "spjj", "jhsl"},
              .recompute = trade::Recompute::current_line,
              .stock_tip = false},
    .hidden_by_hide_cost = {"spjj", "ysje"},
    // Its price has no hint of its own.
    .column_hints = trade::texts::goods_hints({}),
    .general_hint =
        "提示：新商品名称、新颜色名称、新仓库名称等信息在栏目中直接填写，保存后可以自动更新至选项列表。"
        "输入关键字可快速查询。",
};

}  // namespace

void offer_opening_stock(rt::Registry& registry) { stock::offer_window(registry, document); }
