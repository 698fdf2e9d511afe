#include "coredocs/purchase_return_amendment/purchase_return_amendment.h"

#include "common/trade/trade_window.h"
#include "coredocs/purchase_return/purchase_return.h"

// What the amendment says and does otherwise than the entry of the same document.
const trade::TradeDocument& purchase_return_amendment() {
    static const trade::TradeDocument document = [] {
        trade::TradeDocument d = trade::amendment_of(purchase_return_document(), "w_ware_stock_reback_modify",
                                                     "进货退货单修改", "是否打印进货退货单?");
        d.skip_unchanged = true;
        d.texts.partner_focus_hint = {};
        return d;
    }();
    return document;
}

void offer_purchase_return_amendment(rt::Registry& registry) {
    trade::offer_window(registry, purchase_return_amendment());
}
