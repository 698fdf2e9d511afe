// The return to a supplier (进货退货单): goods go back to a supplier, who refunds or is owed less.
#pragma once

#include "common/trade/trade_document.h"

namespace rt {
class Registry;
}

const trade::TradeDocument& purchase_return_document();
void offer_purchase_return(rt::Registry& registry);
