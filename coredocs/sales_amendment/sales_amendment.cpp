#include "coredocs/sales_amendment/sales_amendment.h"

#include "common/trade/trade_window.h"
#include "coredocs/sales/sales.h"

// What the amendment says and does otherwise than the entry of the same document.
const trade::TradeDocument& sales_amendment() {
    static const trade::TradeDocument document = [] {
        trade::TradeDocument d =
            trade::amendment_of(sales_document(), "w_ware_sales_modify", "销售单修改", "是否重新打印销售单");
        d.texts.unpaid_notice = "销售货款未收取，已计入应收帐款!";
        d.texts.balance_label = {};
        d.skip_unchanged = true;
        return d;
    }();
    return document;
}

void offer_sales_amendment(rt::Registry& registry) { trade::offer_window(registry, sales_amendment()); }
