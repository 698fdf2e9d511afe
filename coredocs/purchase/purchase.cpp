/*
 * Describes the purchase receipt window as one constant object and registers the window with it.
 * The object holds names, line rules and texts; the behaviour lies in the shared trade window code
 * that receives it. purchase_amendment() passes the same object to trade::amendment_of as its
 * base, so an edit here can change the amendment window as well.
 */
#include "coredocs/purchase/purchase.h"

#include "common/trade/texts.h"
#include "common/trade/trade_window.h"
#include "common/vocabulary.h"

const trade::TradeDocument& purchase_document() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid after registration. The initialisers must follow the order in which TradeDocument
    // declares its members, and one left out takes that member's default.
    static const trade::TradeDocument document{
        .window = "w_ware_stock",
        .books = books::purchase_family(books::Document::purchase, kinds::purchase, "purchase_head", "purchase_lines"),
        .grid = "dw_ware_stock",
        .print = "dw_print_stock",
        // A new line repeats the one above it; a code found in the catalogue waits for the recompute
        // to value its line, and a price, quantity or amount values every line.
        .copy_last_line = true,
        .price_source = trade::PriceSource::catalogue,
        .fill_amount = trade::FillAmount::unless_code_priced_by_catalogue,
        .recompute = trade::Recompute::every_line,
        .hidden_by_hide_cost = {"spjj", "ysje"},
        .column_hints = trade::texts::purchase_hints(),
        .texts = {.title = "采购进货单",
                  .partner_caption = "供货商",
                  .paid_caption = "实付金额",
                  .no_partner_line = "先选择供货商!",
                  .no_partner_save = "先选择供货商!",
                  .unpaid_notice = "进货款未支付，已计入应付帐款!",
                  .overpaid_notice = "支付款有结余，结余金额冲减应付帐款!",
                  .print_question = "是否打印采购进货单?",
                  .general_hint = trade::texts::general_hint,
                  .paid_hint = "提示：填写实际付款金额，当付款金额小于金额合计时，差额部分计入应付款。"},
        .controls = {"cb_4", "cb_3", "cb_2", "cb_1",   "st_9",   "st_4",  "st_2",  "ddlb_3",
                     "st_1", "uo_1", "p_1",  "sle_2",  "ddlb_2", "sle_1", "st_10", "st_8",
                     "st_7", "st_6", "st_5", "ddlb_1", "st_3",   "dw_1",  "gb_1",  "gb_2"},
    };
    return document;
}

void offer_purchase(rt::Registry& registry) { trade::offer_window(registry, purchase_document()); }
