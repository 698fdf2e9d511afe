// The purchase receipt (采购进货单): goods come in from a supplier, who is paid now or is owed the rest.
#pragma once

#include "common/trade/trade_document.h"

namespace rt {
class Registry;
}

const trade::TradeDocument& purchase_document();
void offer_purchase(rt::Registry& registry);
