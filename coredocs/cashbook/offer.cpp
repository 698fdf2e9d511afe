/*
 * Registers the cash documents, the opening cash and the opening balances with one registry, in
 * that order.
 */
#include "coredocs/cashbook/offer.h"

#include "coredocs/cashbook/cash_document.h"
#include "coredocs/cashbook/opening_balances.h"
#include "coredocs/cashbook/opening_cash.h"

void offer_cashbook(rt::Registry& registry) {
    cashbook::offer_cash_documents(registry);
    cashbook::offer_opening_cash(registry);
    cashbook::offer_opening_balances(registry);
}
