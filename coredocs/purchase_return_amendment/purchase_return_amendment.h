// The amendment of a saved return to a supplier, saved again under its own number.
#pragma once

#include "common/trade/trade_document.h"

namespace rt {
class Registry;
}

const trade::TradeDocument& purchase_return_amendment();
void offer_purchase_return_amendment(rt::Registry& registry);
