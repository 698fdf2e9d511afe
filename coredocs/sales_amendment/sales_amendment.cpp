/*
 * Derives the window that amends a sales document from sales_document() and registers it,
 * replacing only what differs.
 */
#include "coredocs/sales_amendment/sales_amendment.h"

#include "common/trade/trade_window.h"
#include "coredocs/sales/sales.h"

// What the amendment says and does otherwise than the entry of the same document.
const trade::TradeDocument& sales_amendment() {
    static const trade::TradeDocument document = [] {
        // d is a separate copy, so the changes below never reach the entry window.
        trade::TradeDocument d =
            trade::amendment_of(sales_document(), "w_ware_sales_modify", "销售单修改", "是否重新打印销售单",
                                {"cb_5",  "st_4",  "cb_4", "cb_3", "cb_2",   "cb_1", "st_9", "st_2",  "ddlb_3",
                                 "st_1",  "uo_1",  "p_1",  "dw_2", "ddlb_1", "st_3", "dw_1", "sle_2", "ddlb_2",
                                 "sle_1", "st_10", "st_8", "st_7", "st_6",   "st_5", "gb_1", "gb_2"});
        // Says 销售货款 where the entry says 销售款; the rest of the notice is the same.
        d.texts.unpaid_notice = "销售货款未收取，已计入应收帐款!";
        // The entry labels the customer's earlier balance; here that label is left empty.
        d.texts.balance_label = {};
        d.skip_unchanged = true;
        return d;
    }();
    return document;
}

void offer_sales_amendment(rt::Registry& registry) { trade::offer_window(registry, sales_amendment()); }
