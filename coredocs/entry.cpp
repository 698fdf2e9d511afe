// The entry point of the core documents library: offers its windows and functions by name.
#include "coredocs/cashbook/offer.h"
#include "coredocs/document_functions/offer.h"
#include "coredocs/opening_stock/opening_stock.h"
#include "coredocs/trade_documents.h"
#include "coredocs/transfer/transfer.h"
#include "runtime/objects/registry.h"

STOCKBOOK_LIBRARY_ENTRY {
    offer_document_functions(registry);
    offer_line_checks(registry);
    offer_trade_documents(registry);
    offer_cashbook(registry);
    offer_transfer(registry);
    offer_opening_stock(registry);
}
