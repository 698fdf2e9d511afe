#include "extradocs/price_adjustment/price_adjustment.h"

#include "common/globals.h"
#include "common/registers/register_window.h"
#include "common/stock/stock_window.h"
#include "common/trade/texts.h"
#include "common/vocabulary.h"

namespace {

// A line is valued at its new price as well. While the new price is hidden it follows the old one,
// so a save changes nothing unseen. A fill-in leaves the values alone; a column that values the
// lines values every one of them; a new line and the save value their own.
void value_at_new_price(const stock::LineStep& step) {
    rt::DataWindow& grid = step.grid;
    if (gstr_rights.hide_cost == "Y" && (step.column == "spmc" || step.column == "spbh" || step.added()))
        grid.set_item(step.row, "spjj2", grid.get_item_decimal(step.row, "spjj1"));
    for (long line = 1; line <= grid.row_count(); ++line)
        if (step.values_lines || (line == step.row && (step.added() || step.saving())))
            grid.set_item(line, "je2", grid.get_item_decimal(line, "spjj2") * grid.get_item_decimal(line, "sl"));
}

const stock::StockDocument document{
    .window = "w_ware_stock_modifyvalue_temp",
    .books = books::price_adjust,
    .grid = "dw_ware_stock_modifyvalue_temp",
    .title = "库存调价单",
    .hint_line = "st_1",
    .number_label = "st_2",
    .new_mode = "库存调价新增",
    .change_mode = "库存调价修改",
    // A change that touched no line is not stored, and the window stays open.
    .unchanged = stock::Unchanged::stays,
    .supplier = true,
    // It opens in the supplier box, whose payable the lines are set against.
    .focus = "ddlb_1",
    .controls = {"cb_4", "cb_3", "cb_2", "cb_1", "st_2", "st_9", "st_1", "ddlb_2", "st_7", "sle_2", "st_8", "ddlb_1",
                 "st_3", "dw_1", "uo_1", "gb_1", "gb_2"},
    .captions = {.date = "st_9", .supplier = "st_3", .handler = "st_8", .remark = "st_7"},
    // A new line revalues one unit in "仓库" from 0 to 0; the save dates every line by the date
    // shown with the time of the save. A goods fill-in
    // brings the old price and values nothing; a warehouse, price, quantity or value values every
    // line at both prices. A loaded line takes no rule until it is changed, and Enter on it only
    // moves on.
    .lines = {.warehouse = "mdmc",
              .number_column = "bh",
              .new_quantity = 1,
              .new_texts = {{"types", kinds::price_adjust}},
              .new_zeros = {"spjj2", "je2"},
              .new_numbered = false,
              .new_dated = true,
              .dated = stock::LineDate::document,
              .loaded_lines_stay = true,
              .untouched_enter_moves = true,
              .fill_amount = trade::FillAmount::never,
              .valued_by = {"mdmc", "spjj1", "spjj2", "sl", "je1", "je2"},
              .recompute = trade::Recompute::every_line,
              .stock_tip = true,
              .own = value_at_new_price},
    .hidden_by_hide_cost = {"spjj1", "spjj2", "je1", "je2"},
    .double_clicks = {{"spjj1", "w_spjj_query"}},
    .column_hints = trade::texts::goods_hints(
        {{"spjj1", "提示：此栏填写库存商品原进货价格，可以通过用户操作权限设置是否允许查询成本价。"},
         {"spjj2", "提示：此栏填写库存商品新进货价格，可以通过用户操作权限设置是否允许查询成本价。"},
         {"sl", "提示：此栏填写调价库存商品数量。"}}),
    .general_hint = trade::texts::general_hint,
    // Its full-width comma after the second name is the supplier box's own.
    .supplier_hint =
        "提示：新客户名称、新商品名称，新颜色名称、新仓库名称等信息在栏目中直接填写，保存后可以自动更新至选项列表。"
        "输入关键字可快速查询。",
};

// Its saved documents, to change or delete.
const registers::Register register_of_documents{
    .window = "w_ware_stock_modifyvalue_dj",
    .title = "库存调价单查询",
    .list = "dw_ware_stock_modifyvalue_dj",
    .lines = "dw_ware_stock_modifyvalue_lines",
    .kind = kinds::price_adjust,
    .number = "djbh",
    .document = books::Document::price_adjust,
    .hidden_by_hide_cost = {"spjj1", "spjj2", "je1", "je2"},
    .list_hidden_by_hide_cost = {"je"},
    .right = &s_rights::ware_stock_modifyvalue,
    .refusal = "您没有库存调价操作权限!",
    .refusal_icon = rt::Icon::exclamation,
    .amendment = "w_ware_stock_modifyvalue_temp",
    .question_lead = "您确定要删除库存调价单 ",
    .deleted_notice = "单据删除成功!",
    .deletion_by_right_alone = true,
    .names = registers::adjustment_names,
    .controls = registers::adjustment_controls,
};

}  // namespace

void offer_price_adjustment(rt::Registry& registry) {
    stock::offer_window(registry, document);
    registers::offer_register(registry, register_of_documents);
}
