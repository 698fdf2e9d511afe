#include "coredocs/purchase_amendment/purchase_amendment.h"

#include "common/trade/trade_window.h"
#include "coredocs/purchase/purchase.h"

// What the amendment says and does otherwise than the entry of the same document.
const trade::TradeDocument& purchase_amendment() {
    static const trade::TradeDocument document = [] {
        trade::TradeDocument d = trade::amendment_of(purchase_document(), "w_ware_stock_modify", "采购进货单修改",
                                                     "是否重新打印采购进货单?");
        d.skip_unchanged = true;
        // The receipt is changed by whoever is logged in; the box offers no one else.
        d.operator_list = false;
        return d;
    }();
    return document;
}

void offer_purchase_amendment(rt::Registry& registry) { trade::offer_window(registry, purchase_amendment()); }
