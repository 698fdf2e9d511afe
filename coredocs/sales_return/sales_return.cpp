/*
 * Describes the customer return window and registers it with the shared trade window code. It
 * takes its books from the sales family with the sign -1, and shares the sales document's hints
 * and double clicks. sales_return_amendment() builds on this same object.
 */
#include "coredocs/sales_return/sales_return.h"

#include "common/trade/texts.h"
#include "common/trade/trade_window.h"
#include "common/vocabulary.h"

const trade::TradeDocument& sales_return_document() {
    // For goods worth 100 with 30 refunded, the hint says the other 70 is taken off what the
    // customer owes; on a sale an unpaid 70 is added to it. Prices come from earlier_sale_return,
    // not from earlier_sale as on a sale. fills_warehouse, fill_amount, recompute and the balance
    // label, which the sale sets, keep their defaults here.
    static const trade::TradeDocument document{
        .window = "w_ware_sales_reback",
        .books = books::sales_family(books::Document::sales_return, kinds::sales_return, "sales_reback_head",
                                     "sales_reback_lines"),
        .grid = "dw_ware_sales_reback",
        .print = "dw_print_sales_reback",
        .sign = -1,
        .copy_last_line = false,
        .price_source = trade::PriceSource::earlier_sale_return,
        .hidden_by_hide_cost = {"xscb"},
        .double_clicks = trade::texts::sales_double_clicks,
        .column_hints = trade::texts::sales_hints(),
        // A save that did not go through is told under the exclamation mark, as the question before it.
        .failure_icon = rt::Icon::exclamation,
        .texts = {.title = "顾客退货单",
                  .partner_caption = "客户",
                  .paid_caption = "实退金额",
                  .no_partner_line = "请先选择客户名称!",
                  .no_partner_save = "先选择客户名称!",
                  .no_partner_query = "先选择客户名称!",
                  .unpaid_notice = "退货款未支付，已冲减应收帐款!",
                  .overpaid_notice = "退货款有结余，结余金额计入应收帐款!",
                  .print_question = "是否打印退货单?",
                  .general_hint = trade::texts::general_hint,
                  .paid_hint = "提示：填写实际付款金额，当退款金额小于金额合计，差额部分冲减应收款。"},
        .controls = {"cb_5",   "st_4",  "cb_4", "cb_3", "cb_2",   "cb_1", "st_9", "st_2",  "ddlb_3",
                     "st_1",   "uo_1",  "p_1",  "st_5", "st_6",   "st_7", "st_8", "st_10", "sle_1",
                     "ddlb_2", "sle_2", "dw_1", "st_3", "ddlb_1", "gb_1", "gb_2"},
    };
    return document;
}

void offer_sales_return(rt::Registry& registry) { trade::offer_window(registry, sales_return_document()); }
