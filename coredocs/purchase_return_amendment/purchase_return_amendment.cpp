/*
 * Derives the window that amends a supplier return from the return's own description, then
 * registers it.
 */
#include "coredocs/purchase_return_amendment/purchase_return_amendment.h"

#include "common/trade/trade_window.h"
#include "coredocs/purchase_return/purchase_return.h"

// What the amendment says and does otherwise than the entry of the same document.
const trade::TradeDocument& purchase_return_amendment() {
    // The lambda runs once, on the first call, and edits its own copy, so the entry window's
    // description stays as it was.
    static const trade::TradeDocument document = [] {
        trade::TradeDocument d = trade::amendment_of(
            purchase_return_document(), "w_ware_stock_reback_modify", "进货退货单修改", "是否打印进货退货单?",
            {"cb_4",   "cb_3",  "cb_2",  "cb_1", "st_9", "st_4", "st_2", "ddlb_3", "st_1", "uo_1", "p_1",  "sle_2",
             "ddlb_2", "sle_1", "st_10", "st_8", "st_7", "st_6", "st_5", "ddlb_1", "st_3", "dw_1", "gb_1", "gb_2"});
        d.skip_unchanged = true;
        // Emptied because the return sets a hint of its own here, which the copy would otherwise
        // bring along.
        d.texts.partner_focus_hint = {};
        return d;
    }();
    return document;
}

void offer_purchase_return_amendment(rt::Registry& registry) {
    trade::offer_window(registry, purchase_return_amendment());
}
