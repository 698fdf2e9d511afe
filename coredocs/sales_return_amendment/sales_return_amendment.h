// The amendment of a saved customer return, saved again under its own number.
#pragma once

#include "common/trade/trade_document.h"

namespace rt {
class Registry;
}

const trade::TradeDocument& sales_return_amendment();
void offer_sales_return_amendment(rt::Registry& registry);
