// The sales document (销售单): goods go out to a customer, who pays now or owes the rest.
#pragma once

#include "common/trade/trade_document.h"

namespace rt {
class Registry;
}

const trade::TradeDocument& sales_document();
void offer_sales(rt::Registry& registry);
