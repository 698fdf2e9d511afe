// The entry point of the system library: offers its windows and functions by name.
#include "runtime/objects/registry.h"
#include "system/print_choice/print_choice.h"
#include "system/skinned_button/offer.h"
#include "system/windows.h"

STOCKBOOK_LIBRARY_ENTRY {
    offer_skinned_button(registry);
    offer_catalogue_windows(registry);
    offer_print_choice(registry);
}
