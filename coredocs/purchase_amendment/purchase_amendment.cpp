#include "coredocs/purchase_amendment/purchase_amendment.h"

#include "common/trade/trade_window.h"
#include "coredocs/purchase/purchase.h"

// What the amendment says and does otherwise than the entry of the same document.
const trade::TradeDocument& purchase_amendment() {
    static const trade::TradeDocument document = [] {
        trade::TradeDocument d = purchase_document();
        d.window = "w_ware_stock_modify";
        d.amendment = true;
        d.texts.title = "采购进货单修改";
        d.texts.print_question = "是否重新打印采购进货单?";
        d.skip_unchanged = true;
        return d;
    }();
    return document;
}

void offer_purchase_amendment(rt::Registry& registry) { trade::offer_window(registry, purchase_amendment()); }
