// The amendment of a saved purchase receipt, saved again under its own number.
#pragma once

#include "common/trade/trade_document.h"

namespace rt {
class Registry;
}

const trade::TradeDocument& purchase_amendment();
void offer_purchase_amendment(rt::Registry& registry);
