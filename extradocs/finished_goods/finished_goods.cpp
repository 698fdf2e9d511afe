/*
 * Describes the entry window for finished goods and the register of its saved documents as two
 * tables of settings, which offer_finished_goods hands to the common stock and register code. The
 * tables are tied by name: the register's amendment repeats the document's window, so the two
 * change together.
 */
#include "extradocs/finished_goods/finished_goods.h"

#include "common/registers/register_window.h"
#include "common/stock/stock_window.h"
#include "common/trade/texts.h"
#include "common/vocabulary.h"

namespace {

// The columns spjj and ysje are listed as hidden costs here and in the register alike; a further
// cost column has to go into both lists.
const stock::StockDocument document{
    .window = "w_ware_stock_strcuct_rk",
    .books = books::finished_goods,
    .grid = "dw_ware_stock_strcuct_rk",
    .print = "dw_print_finished_goods",
    .title = "成品入库单",
    .print_question = "是否打印成品入库单",
    .reprint_question = "是否重新打印成品入库单",
    .handler = true,
    .loaded_lines_stay = true,
    .fill_amount = trade::FillAmount::always,
    .hidden_by_hide_cost = {"spjj", "ysje"},
    .double_clicks = {{"spjj", "w_spjj_query"}},
    .column_hints =
        trade::texts::goods_hints({}, "提示：此栏填写成品入库仓库，新仓库名称直接填写，保存后更新下拉选项表。"),
    .general_hint = trade::texts::general_hint,
};

// Its saved documents, to change or delete.
const registers::Register register_of_documents{
    .window = "w_ware_stock_struct_dj_rk",
    .title = "成品入库单查询",
    .list = "dw_ware_stock_struct_dj_rk",
    .lines = "dw_ware_stock_struct_lines_rk",
    .kind = kinds::finished_goods,
    .document = books::Document::finished_goods,
    .hidden_by_hide_cost = {"spjj", "ysje"},
    .right = &s_rights::ware_stock_struct,
    .refusal = "您没有成品入库操作权限!",
    .amendment = "w_ware_stock_strcuct_rk",
    .question_lead = "您确定要删除成品入库单 ",
    .deleted_notice = "单据删除成功!",
    .deletion_by_right_alone = true,
    .change_refusal = "您没有领料加工操作权限!",
    .change_only_stored = true,
};

}  // namespace

// Both tables have static storage, so they outlive this call even if the registry keeps references
// to them.
void offer_finished_goods(rt::Registry& registry) {
    stock::offer_window(registry, document);
    registers::offer_register(registry, register_of_documents);
}
