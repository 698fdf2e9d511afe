// The entry point of the extra documents library: offers its windows and functions by name.
#include "extradocs/amount_in_words/offer.h"
#include "extradocs/finished_goods/finished_goods.h"
#include "extradocs/gain_loss/gain_loss.h"
#include "extradocs/material_issue/material_issue.h"
#include "extradocs/price_adjustment/price_adjustment.h"
#include "extradocs/purchase_orders/purchase_orders.h"
#include "extradocs/quotations/quotations.h"
#include "extradocs/repair_orders/offer.h"
#include "runtime/objects/registry.h"

STOCKBOOK_LIBRARY_ENTRY {
    offer_amount_in_words(registry);
    offer_quotations(registry);
    offer_purchase_orders(registry);
    offer_repair_orders(registry);
    offer_gain_loss(registry);
    offer_price_adjustment(registry);
    offer_material_issue(registry);
    offer_finished_goods(registry);
}
