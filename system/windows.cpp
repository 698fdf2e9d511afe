/*
 * Tells the registry how to make each window of this part of the program, under the class name by
 * which it is asked for. Two helpers turn a window class or a name-list kind into a factory, and
 * no window is built until its factory runs.
 */
#include "system/windows.h"

#include <memory>

#include "runtime/objects/registry.h"
#include "system/catalogue/barcode_batch.h"
#include "system/catalogue/barcode_list.h"
#include "system/catalogue/goods_catalogue.h"
#include "system/lists/name_list.h"
#include "system/lists/partner_list.h"
#include "system/operators/operator_list.h"
#include "system/operators/operator_window.h"
#include "system/upkeep/initialisation.h"
#include "system/upkeep/upgrade.h"

namespace {

template <class W>
void offer_window(rt::Registry& registry, const std::string& name) {
    registry.add_window(name, [] { return std::make_unique<W>(); });
}

void offer_name_list(rt::Registry& registry, const lists::NameListKind& kind) {
    // The factory keeps a reference to the kind, not a copy, so the kind must live as long as the
    // registry may still call it. Do not pass a temporary.
    registry.add_window(std::string(kind.class_name), [&kind] { return std::make_unique<lists::NameList>(kind); });
}

}  // namespace

void offer_catalogue_windows(rt::Registry& registry) {
    offer_window<catalogue::w_commod>(registry, "w_commod");
    offer_window<catalogue::w_spmc_modify>(registry, "w_spmc_modify");
    offer_window<catalogue::w_sptm_temp>(registry, "w_sptm_temp");
    offer_window<lists::w_gysml_modify>(registry, "w_gysml_modify");
    offer_name_list(registry, lists::warehouses);
    offer_name_list(registry, lists::units);
    offer_name_list(registry, lists::categories);
    offer_window<upkeep::w_system>(registry, "w_system");
    offer_window<upkeep::w_updatesql>(registry, "w_updatesql");
    offer_window<operators::w_emp_czy>(registry, "w_emp_czy");
    offer_window<operators::w_emp_user>(registry, "w_emp_user");
}
