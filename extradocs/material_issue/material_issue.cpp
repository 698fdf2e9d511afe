#include "extradocs/material_issue/material_issue.h"

#include "common/registers/register_window.h"
#include "common/stock/stock_window.h"
#include "common/trade/texts.h"
#include "common/vocabulary.h"

namespace {

const stock::StockDocument document{
    .window = "w_ware_stock_strcuct_ck",
    .books = books::material_issue,
    .grid = "dw_ware_stock_strcuct_ck",
    .print = "dw_print_material_issue",
    .title = "领料出库单",
    .print_question = "是否打印领料出库单",
    .reprint_question = "是否重新打印领料出库单",
    .hint_line = "st_1",
    .number_label = "st_4",
    .new_mode = "领料出库新增",
    .change_mode = "领料出库修改",
    // A change keeps the operator who saved it first on its header.
    .keeps_first_operator = true,
    // It opens in the handler box.
    .focus = "ddlb_2",
    .controls = {"cb_5", "st_4", "cb_4", "cb_3", "cb_2", "cb_1", "st_9", "ddlb_2", "st_7", "sle_2", "st_8", "st_1",
                 "uo_1", "p_1", "dw_1", "gb_1"},
    .captions = {.date = "st_8", .handler = "st_9", .remark = "st_7"},
    // A new line moves one unit at price 0 in "仓库", numbered and dated as the document. A goods
    // fill-in values its line; a price, quantity or amount values every line and numbers each by
    // its place. A loaded line takes no rule until it is changed, and Enter on it only moves on.
    .lines = {.warehouse = "mdmc",
              .number_column = "bh",
              .new_quantity = 1,
              .new_texts = {{"flag", kinds::material_issue}},
              .new_numbered = true,
              .new_dated = true,
              .dated = stock::LineDate::document,
              .loaded_lines_stay = true,
              .untouched_enter_moves = true,
              .fill_amount = trade::FillAmount::always,
              .valued_by = {"ysje", "spjj", "jhsl"},
              .recompute = trade::Recompute::every_line_numbered,
              .stock_tip = true},
    .helper = "w_query_struct",
    .helper_caption = "按配料表领料",
    .hidden_by_hide_cost = {"spjj", "ysje"},
    .double_clicks = {{"spjj", "w_spjj_query"}},
    .column_hints = trade::texts::goods_hints({}, "提示：此栏填写领料仓库，新仓库名称直接填写，保存后更新下拉选项表。"),
    .general_hint = trade::texts::stock_general_hint,
};

// Its saved documents, to change or delete.
const registers::Register register_of_documents{
    .window = "w_ware_stock_struct_dj",
    .title = "领料出库单查询",
    .list = "dw_ware_stock_struct_dj",
    .lines = "dw_ware_stock_struct_lines",
    .kind = kinds::material_issue,
    .number = "djbh",
    .document = books::Document::material_issue,
    .hidden_by_hide_cost = {"spjj", "ysje"},
    .right = &s_rights::ware_stock_struct,
    .refusal = "您没有领料出库操作权限!",
    .refusal_icon = rt::Icon::exclamation,
    .amendment = "w_ware_stock_strcuct_ck",
    .question_lead = "您确定要删除领料出库单 ",
    .deleted_notice = "单据删除成功!",
    .deletion_by_right_alone = true,
    .change_refusal = "您没有领料加工操作权限!",
    .change_only_stored = true,
    // Query cb_5, change cb_4, close cb_2, print cb_1, delete cb_3; no hint line.
    .names = {.query = "cb_5",
              .change = "cb_4",
              .remove = "cb_3",
              .close = "cb_2",
              .print = "cb_1",
              .from = "st_2",
              .to = "st_3",
              .lines = "dw_2"},
    .controls = {"cb_5", "cb_4", "cb_2", "cb_1", "cb_3", "dw_2", "uo_2", "st_3", "uo_1", "st_2", "p_1", "dw_1", "gb_1",
                 "gb_2"},
    .lines_follow_current_row = true,
};

}  // namespace

void offer_material_issue(rt::Registry& registry) {
    stock::offer_window(registry, document);
    registers::offer_register(registry, register_of_documents);
}
