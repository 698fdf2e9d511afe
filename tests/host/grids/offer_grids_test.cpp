#include "host/offers/offer_grids.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "runtime/datawindow/datastore.h"

namespace {

bool has_total(const char* grid) {
    const rt::dw::DataStore store(grid);
    const auto& objects = store.definition().objects;
    return std::any_of(objects.begin(), objects.end(), [](const rt::dw::Object& o) {
        return o.band == "summary" && o.type == rt::dw::ObjectType::compute;
    });
}

// An offer's lines are priced one by one and show no total; the list of saved offers totals them.
TEST(OfferGrids, TheLinesShowNoTotalAndTheListsDo) {
    host::add_offer_grids();
    for (const char* lines : {"dw_ware_sales_temp", "dw_ware_stock_temp"}) EXPECT_FALSE(has_total(lines)) << lines;
    for (const char* list : {"d_quotation_list", "d_order_list"}) EXPECT_TRUE(has_total(list)) << list;
}

}  // namespace
