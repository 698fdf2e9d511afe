/*
 * Registers the four entry windows and then their four amendments in one registry. The amendments
 * don't rely on that order for their descriptions: each fetches its base through a function that
 * builds it on first use.
 */
#include "coredocs/trade_documents.h"

#include "coredocs/purchase/purchase.h"
#include "coredocs/purchase_amendment/purchase_amendment.h"
#include "coredocs/purchase_return/purchase_return.h"
#include "coredocs/purchase_return_amendment/purchase_return_amendment.h"
#include "coredocs/sales/sales.h"
#include "coredocs/sales_amendment/sales_amendment.h"
#include "coredocs/sales_return/sales_return.h"
#include "coredocs/sales_return_amendment/sales_return_amendment.h"

void offer_trade_documents(rt::Registry& registry) {
    offer_sales(registry);
    offer_purchase(registry);
    offer_sales_return(registry);
    offer_purchase_return(registry);
    offer_sales_amendment(registry);
    offer_purchase_amendment(registry);
    offer_sales_return_amendment(registry);
    offer_purchase_return_amendment(registry);
}
