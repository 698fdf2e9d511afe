// The customer return (顾客退货单): goods come back from a customer, who is refunded or owed less.
#pragma once

#include "common/trade/trade_document.h"

namespace rt {
class Registry;
}

const trade::TradeDocument& sales_return_document();
void offer_sales_return(rt::Registry& registry);
