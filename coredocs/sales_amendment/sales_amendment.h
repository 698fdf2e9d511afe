// The amendment of a saved sales document: it is saved again under its own number, as if it had always read so.
#pragma once

#include "common/trade/trade_document.h"

namespace rt {
class Registry;
}

const trade::TradeDocument& sales_amendment();
void offer_sales_amendment(rt::Registry& registry);
