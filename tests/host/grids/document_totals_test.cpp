// A document shows its total once: a sale, a purchase or a return in its header (金额合计), a repair
// in its head's fees, the other documents nowhere, so their lines total nothing. The registers and
// lists, where no header stands, total what they list.
#include <gtest/gtest.h>

#include <algorithm>

#include "host/grids/query_grids.h"
#include "host/grids/trade_grids.h"
#include "host/offers/offer_grids.h"
#include "host/repairs/repair_grids.h"
#include "runtime/datawindow/datastore.h"

namespace {

bool has_total(const char* grid) {
    const rt::dw::DataStore store(grid);
    const auto& objects = store.definition().objects;
    return std::any_of(objects.begin(), objects.end(), [](const rt::dw::Object& o) {
        return o.band == "summary" && o.type == rt::dw::ObjectType::compute;
    });
}

TEST(DocumentTotals, ADocumentsLinesShowNoTotalAndTheRegistersAndListsDo) {
    host::add_document_grids();
    host::add_query_grids();
    host::add_offer_grids();
    host::add_repair_grids();
    for (const char* lines : {"dw_ware_sales", "dw_ware_sales_reback", "dw_ware_stock", "dw_ware_stock_reback",
                              "dw_ware_stock_remove", "dw_ware_stock_setvalue", "dw_ware_stock_income_temp",
                              "dw_ware_stock_modifyvalue_temp", "dw_ware_stock_strcuct_ck", "dw_ware_stock_strcuct_rk",
                              "dw_ware_sales_temp", "dw_ware_stock_temp", "d_repair_parts", "d_repair_labour"})
        EXPECT_FALSE(has_total(lines)) << lines;
    for (const char* list :
         {"dw_ware_sales_reback_lines", "dw_ware_stock_reback_lines", "dw_ware_stock_remove_lines",
          "dw_ware_stock_income_lines", "dw_ware_stock_modifyvalue_lines", "dw_ware_stock_struct_lines",
          "dw_report_in_out_query", "d_quotation_list", "d_order_list", "d_repair_list"})
        EXPECT_TRUE(has_total(list)) << list;
}

// A repair's parts line has no amount: its price times its quantity counts only in 材料费.
TEST(DocumentTotals, ARepairsPartsLineShowsNoAmountOfItsOwn) {
    host::add_repair_grids();
    const rt::dw::DataStore parts("d_repair_parts");
    const auto& objects = parts.definition().objects;
    EXPECT_TRUE(std::none_of(objects.begin(), objects.end(),
                             [](const rt::dw::Object& o) { return o.type == rt::dw::ObjectType::compute; }));
}

}  // namespace
