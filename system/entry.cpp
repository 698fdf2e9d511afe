// The entry point of the system library: offers its windows and functions by name.
#include "runtime/objects/registry.h"
#include "system/bill_of_materials/bill_editor.h"
#include "system/print_choice/print_choice.h"
#include "system/queries/in_out_query.h"
#include "system/queries/stock_query.h"
#include "system/registers/registers.h"
#include "system/skinned_button/offer.h"
#include "system/windows.h"

STOCKBOOK_LIBRARY_ENTRY {
    offer_skinned_button(registry);
    offer_catalogue_windows(registry);
    offer_print_choice(registry);
    offer_in_out_query(registry);
    offer_stock_query(registry);
    offer_registers(registry);
    offer_bill_of_materials(registry);
}
