/*
 * Holds the constant descriptions of three document registers and three line histories and hands
 * them to the shared code that makes the windows. The windows differ only through these fields,
 * and a field left out takes its default. The initialisers must keep the order in which the
 * structs declare their fields, or they do not compile.
 */
#include "system/registers/registers.h"

#include "common/registers/register_window.h"
#include "common/vocabulary.h"
#include "system/registers/line_history.h"

namespace {

// Unlike the two registers of returns, this one names no partner kind, opening focus or
// needs_doc_modify, and it alone sets right_first_on_delete.
const registers::Register transfers{
    .window = "w_ware_stock_remove_dj",
    .title = "库存调拨单查询",
    .list = "dw_ware_stock_remove_dj",
    .lines = "dw_ware_stock_remove_lines",
    .kind = kinds::transfer,
    .document = books::Document::transfer,
    .hidden_by_hide_cost = {"spjj", "dbje"},
    .right = &s_rights::ware_stock_remove,
    .refusal = "您没有库存调拨操作权限!",
    .amendment = "w_ware_stock_remove",
    .question_lead = "您确定要删除调拨单 ",
    .right_first_on_delete = true,
    .names = registers::transfer_names,
    .controls = registers::transfer_controls,
};

const registers::Register purchase_returns{
    .window = "w_ware_stock_reback_dj",
    .title = "库存退货单查询",
    .list = "dw_ware_stock_reback_dj",
    .lines = "dw_ware_stock_reback_lines",
    .kind = kinds::purchase_return,
    .document = books::Document::purchase_return,
    .partner_kind = partners::supplier,
    .hidden_by_hide_cost = {"spjj", "ysje"},
    .right = &s_rights::ware_stock_reback,
    .refusal = "您没有库存退货操作权限!",
    .needs_doc_modify = true,
    .amendment = "w_ware_stock_reback_modify",
    .question_lead = "您确定要删除退货单 ",
    .names = registers::return_names,
    .controls = registers::return_controls,
    .focus = "ddlb_1",
};

// Mirrors the purchase returns with customers as partners, but has a single column under
// hide_cost.
const registers::Register sales_returns{
    .window = "w_ware_sales_reback_dj",
    .title = "顾客退货单查询",
    .list = "dw_ware_sales_reback_dj",
    .lines = "dw_ware_sales_reback_lines",
    .kind = kinds::sales_return,
    .document = books::Document::sales_return,
    .partner_kind = partners::customer,
    .hidden_by_hide_cost = {"xscb"},
    .right = &s_rights::ware_sales_reback,
    .refusal = "您没有顾客退货操作权限!",
    .needs_doc_modify = true,
    .amendment = "w_ware_sales_reback_modify",
    .question_lead = "您确定要删除退货单 ",
    .names = registers::return_names,
    .controls = registers::return_controls,
    .focus = "ddlb_1",
};

// Leaves exact_name unset, so the kind is sent to the grid together with a name pattern.
const LineHistory purchase_return_lines{
    .window = "w_ware_stock_reback_h",
    .title = "库存退货明细",
    .grid = "dw_ware_stock_reback_h",
    .kind = kinds::purchase_return,
    .hidden_by_hide_cost = {"spjj", "jhje"},
};

// Names no cost columns, so hide_cost changes nothing in this window.
const LineHistory sales_return_lines{
    .window = "w_ware_sales_reback_h",
    .title = "顾客退货明细",
    .grid = "dw_ware_sales_reback_h",
    .kind = kinds::sales_return,
};

// Has no kind because exact_name selects the retrieval that never sends one.
const LineHistory transfer_lines{
    .window = "w_ware_stock_remove_h",
    .title = "库存调拨明细",
    .grid = "dw_ware_stock_remove_h",
    .hidden_by_hide_cost = {"spjj", "dbje"},
    .exact_name = true,
    .picture = true,
};

}  // namespace

void offer_registers(rt::Registry& registry) {
    // Loops over pointers so that the constants themselves are passed on; looping over copies
    // would hand out references that die with the loop, and offer_line_history keeps its
    // reference.
    for (const auto* r : {&transfers, &purchase_returns, &sales_returns}) registers::offer_register(registry, *r);
    for (const auto* h : {&purchase_return_lines, &sales_return_lines, &transfer_lines})
        offer_line_history(registry, *h);
}
