#include "coredocs/sales/sales.h"

#include "common/trade/texts.h"
#include "common/trade/trade_window.h"
#include "common/vocabulary.h"

const trade::TradeDocument& sales_document() {
    static const trade::TradeDocument document{
        .window = "w_ware_sales",
        .books = books::sales_family(books::Document::sales, kinds::sales, "sales_head", "sales_lines"),
        .grid = "dw_ware_sales",
        .print = "dw_print_sales",
        // A new line repeats the one above it; a fill-in values its line, and a price, quantity, cost
        // or amount values every line.
        .copy_last_line = true,
        .fills_warehouse = true,
        .price_source = trade::PriceSource::earlier_sale,
        .fill_amount = trade::FillAmount::always,
        .recompute = trade::Recompute::every_line,
        .hidden_by_hide_cost = {"xscb"},
        .double_clicks = trade::texts::sales_double_clicks,
        .column_hints = trade::texts::sales_hints(),
        // A save that did not go through is told under the exclamation mark, as the question before it.
        .failure_icon = rt::Icon::exclamation,
        .texts = {.title = "销售单",
                  .partner_caption = "客户",
                  .paid_caption = "实收金额",
                  .no_partner_line = "先选择客户名称!",
                  .no_partner_save = "先选择客户名称!",
                  .no_partner_query = "先选择客户名称!",
                  .unpaid_notice = "销售款未收取，已计入应收帐款!",
                  .overpaid_notice = "收款有结余，结余金额冲减应收帐款!",
                  .print_question = "是否打印销售单?",
                  .general_hint = trade::texts::general_hint,
                  .paid_hint = "提示：填写实际收款金额，当收款金额小于金额合计时，差额部分计入应收款。",
                  .balance_label = "前期应收款累计金额："},
        // The customer's details, and the print read into a grid of its own, never shown.
        .controls = {"cb_5",   "cb_4",  "cb_3", "cb_2", "cb_1",   "st_4", "st_9", "st_2",  "ddlb_3",
                     "st_1",   "uo_1",  "dw_2", "st_5", "st_6",   "st_7", "st_8", "st_10", "sle_1",
                     "ddlb_2", "sle_2", "dw_1", "st_3", "ddlb_1", "gb_1", "gb_2"},
    };
    return document;
}

void offer_sales(rt::Registry& registry) { trade::offer_window(registry, sales_document()); }
