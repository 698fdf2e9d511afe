/*
 * Registers a factory for each of three windows, so that each opening makes a new one from its
 * name; the browser opens the other two by these same strings.
 */
#include "extradocs/repair_orders/offer.h"

#include "extradocs/repair_orders/repair_browser.h"
#include "extradocs/repair_orders/repair_history.h"
#include "extradocs/repair_orders/repair_order.h"
#include "runtime/objects/registry.h"

void offer_repair_orders(rt::Registry& registry) {
    registry.add_window("w_repair_temp", [] { return std::make_unique<repairs::w_repair_temp>(); });
    registry.add_window("w_repair_find", [] { return std::make_unique<repairs::w_repair_find>(); });
    registry.add_window("w_repair_title_h", [] { return std::make_unique<repairs::w_repair_title_h>(); });
}
