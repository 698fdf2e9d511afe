// The purchase order: goods ordered from a supplier at purchase prices, entered and amended.
#pragma once

namespace rt {
class Registry;
}

void offer_purchase_orders(rt::Registry& registry);
