/*
 * Derives the window that amends a customer return from the return's description and registers it.
 */
#include "coredocs/sales_return_amendment/sales_return_amendment.h"

#include "common/trade/trade_window.h"
#include "coredocs/sales_return/sales_return.h"

// What the amendment says and does otherwise than the entry of the same document.
const trade::TradeDocument& sales_return_amendment() {
    // Initialised once, on the first call, which also builds the base description if nothing has
    // asked for it yet.
    static const trade::TradeDocument document = [] {
        trade::TradeDocument d = trade::amendment_of(
            sales_return_document(), "w_ware_sales_reback_modify", "顾客退货单修改", "是否打印退货单?",
            {"cb_5",   "st_4",  "cb_4", "cb_3", "cb_2",   "cb_1", "st_9", "st_2",  "ddlb_3",
             "st_1",   "uo_1",  "p_1",  "st_5", "st_6",   "st_7", "st_8", "st_10", "sle_1",
             "ddlb_2", "sle_2", "dw_1", "st_3", "ddlb_1", "gb_1", "gb_2"});
        d.skip_unchanged = true;
        d.tab_adds_line_anywhere = true;
        // Differs from the entry's hint by one character, 时 after 金额合计, so the two cannot share
        // one text.
        d.texts.paid_hint = "提示：填写实际付款金额，当退款金额小于金额合计时，差额部分冲减应收款。";
        return d;
    }();
    return document;
}

void offer_sales_return_amendment(rt::Registry& registry) { trade::offer_window(registry, sales_return_amendment()); }
