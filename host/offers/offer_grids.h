// The grids of the quotations and the purchase orders: their lines, their prints, and the lists
// from which a saved one is opened for amendment.
#pragma once

namespace rt {
class Registry;
}

namespace host {

void add_offer_grids();
// The two lists, `w_quotation_list` and `w_order_list` (offer_list.cpp).
void offer_offer_lists(rt::Registry& registry);

}  // namespace host
