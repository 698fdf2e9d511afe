// The entry point of the extra documents library: offers its windows and functions by name.
#include "extradocs/amount_in_words/offer.h"
#include "extradocs/purchase_orders/purchase_orders.h"
#include "extradocs/quotations/quotations.h"
#include "extradocs/repair_orders/offer.h"
#include "runtime/objects/registry.h"

STOCKBOOK_LIBRARY_ENTRY {
    offer_amount_in_words(registry);
    offer_quotations(registry);
    offer_purchase_orders(registry);
    offer_repair_orders(registry);
}
