// The stock documents' grids hold their columns under the names, and in the places, that the
// windows, the line checks and the registers read them by.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/grids/stock_grids.h"
#include "runtime/datawindow/datastore.h"

namespace {

std::vector<std::string> columns(const char* grid) {
    const rt::dw::DataStore store(grid);
    std::vector<std::string> names;
    for (const auto& column : store.definition().columns) names.push_back(column.name);
    return names;
}

TEST(StockColumns, TheLineCheckFindsAnAdjustmentsPricesQuantityAndValuesAtSixToTen) {
    host::add_stock_grids();
    const std::vector<std::string> all = columns("dw_ware_stock_modifyvalue_temp");
    ASSERT_GE(all.size(), 10U);
    EXPECT_EQ(all[0], "spmc");
    EXPECT_EQ(std::vector<std::string>(all.begin() + 5, all.begin() + 10),
              (std::vector<std::string>{"spjj1", "spjj2", "sl", "je1", "je2"}));
}

TEST(StockColumns, EachStockRegisterListsItsDocumentsByDjbh) {
    host::add_stock_grids();
    for (const char* list : {"dw_ware_stock_income_dj", "dw_ware_stock_modifyvalue_dj", "dw_ware_stock_struct_dj",
                             "dw_ware_stock_struct_dj_rk"}) {
        const std::vector<std::string> all = columns(list);
        EXPECT_NE(std::find(all.begin(), all.end(), "djbh"), all.end()) << list;
        EXPECT_EQ(std::find(all.begin(), all.end(), "bh"), all.end()) << list;
    }
}

}  // namespace
