#include "coredocs/sales_return_amendment/sales_return_amendment.h"

#include "common/trade/trade_window.h"
#include "coredocs/sales_return/sales_return.h"

// What the amendment says and does otherwise than the entry of the same document.
const trade::TradeDocument& sales_return_amendment() {
    static const trade::TradeDocument document = [] {
        trade::TradeDocument d = trade::amendment_of(sales_return_document(), "w_ware_sales_reback_modify",
                                                     "顾客退货单修改", "是否打印退货单?");
        d.skip_unchanged = true;
        d.tab_adds_line_anywhere = true;
        d.texts.paid_hint = "提示：填写实际付款金额，当退款金额小于金额合计时，差额部分冲减应收款。";
        return d;
    }();
    return document;
}

void offer_sales_return_amendment(rt::Registry& registry) { trade::offer_window(registry, sales_return_amendment()); }
