#include "coredocs/purchase_amendment/purchase_amendment.h"

#include "common/trade/trade_window.h"
#include "coredocs/purchase/purchase.h"

// What the amendment says and does otherwise than the entry of the same document.
const trade::TradeDocument& purchase_amendment() {
    static const trade::TradeDocument document = [] {
        trade::TradeDocument d = trade::amendment_of(
            purchase_document(), "w_ware_stock_modify", "采购进货单修改", "是否重新打印采购进货单?",
            {"st_9", "cb_4", "cb_3", "cb_2",  "cb_1",  "st_4",   "st_2",  "ddlb_3", "st_1", "uo_1",   "p_1",  "st_5",
             "st_6", "st_7", "st_8", "st_10", "sle_1", "ddlb_2", "sle_2", "dw_1",   "st_3", "ddlb_1", "gb_1", "gb_2"});
        d.skip_unchanged = true;
        // The receipt is changed by whoever is logged in; the box offers no one else.
        d.operator_list = false;
        return d;
    }();
    return document;
}

void offer_purchase_amendment(rt::Registry& registry) { trade::offer_window(registry, purchase_amendment()); }
