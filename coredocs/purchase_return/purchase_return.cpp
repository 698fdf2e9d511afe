/*
 * Describes the window for goods returned to a supplier and registers it with the shared trade
 * window code. The books come from the same purchase family as the receipt, with tables of their
 * own and the sign -1. purchase_return_amendment() starts from this description, so a change here
 * can show in both windows.
 */
#include "coredocs/purchase_return/purchase_return.h"

#include "common/trade/texts.h"
#include "common/trade/trade_window.h"
#include "common/vocabulary.h"

const trade::TradeDocument& purchase_return_document() {
    // The texts mirror the receipt's: for goods worth 100 with 60 refunded, the hint says the
    // missing 40 is taken off what the supplier is owed, whereas an unpaid 40 on a receipt is
    // added to it. Unlike the receipt, this sets neither fill_amount nor recompute, so changing
    // those defaults in TradeDocument changes this window but not the receipt.
    static const trade::TradeDocument document{
        .window = "w_ware_stock_reback",
        .books = books::purchase_family(books::Document::purchase_return, kinds::purchase_return, "stock_reback_head",
                                        "stock_reback_lines"),
        .grid = "dw_ware_stock_reback",
        .print = "dw_print_stock_reback",
        .sign = -1,
        .copy_last_line = false,
        .price_source = trade::PriceSource::catalogue,
        .hidden_by_hide_cost = {"spjj", "ysje"},
        .double_clicks = trade::texts::purchase_return_double_clicks,
        .column_hints = trade::texts::purchase_return_hints(),
        .texts = {.title = "进货退货单",
                  .partner_caption = "供货商",
                  .paid_caption = "实收退款",
                  .no_partner_line = "先选择供货商!",
                  .no_partner_save = "先选择供货商!",
                  .unpaid_notice = "退货款未收取，已冲减应付帐款!",
                  .overpaid_notice = "退货款有结余，结余金额计入应付帐款!",
                  .notice_title = "提示",
                  .print_question = "是否打印退货单?",
                  .general_hint = trade::texts::general_hint,
                  // One character differs from the general hint: a full-width comma after 新商品名称.
                  .partner_focus_hint = "提示：新客户名称、新商品名称，新颜色名称、新仓库名称等信息在栏目中直接填写，"
                                        "保存后可以自动更新至选项列表。输入关键字可快速查询。",
                  .paid_hint = "提示：填写实际收款金额，当收款金额小于金额合计时，差额部分冲减应付款。"},
        .controls = {"st_9", "cb_4", "cb_3", "cb_2",   "cb_1",   "st_4",  "st_2",  "ddlb_3",
                     "st_1", "uo_1", "p_1",  "sle_2",  "ddlb_2", "sle_1", "st_10", "st_8",
                     "st_7", "st_6", "st_5", "ddlb_1", "st_3",   "dw_1",  "gb_1",  "gb_2"},
    };
    return document;
}

void offer_purchase_return(rt::Registry& registry) { trade::offer_window(registry, purchase_return_document()); }
