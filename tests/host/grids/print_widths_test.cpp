// Every list and slip prints whole across its page: no column runs off the paper's right edge, a
// grid wider than a portrait page prints across, and none is shrunk past easy reading.
#include <gtest/gtest.h>

#include "host/grids/cash_grids.h"
#include "host/grids/catalogue.h"
#include "host/grids/query_grids.h"
#include "host/grids/trade_grids.h"
#include "host/offers/offer_grids.h"
#include "host/repairs/repair_grids.h"
#include "host/reports/reports.h"
#include "runtime/datawindow/datastore.h"
#include "runtime/datawindow/library.h"
#include "runtime/services/grid_print.h"

namespace {

TEST(PrintWidths, EveryGridPrintsWithinItsPage) {
    host::add_document_grids();
    host::add_cash_grids();
    host::add_query_grids();
    host::add_report_grids();
    host::add_offer_grids();
    host::add_repair_grids();
    host::grids::add_catalogue_grids();
    for (const std::string& name : rt::dw::library::names()) {
        const rt::dw::DataStore grid(name);
        const rt::print::Document document = rt::print::paginate(rt::print::plan(grid));
        int right = 0;
        std::string widest;
        for (const rt::print::Item& item : document.pages.front().items)
            if (item.x + item.width > right) {
                right = item.x + item.width;
                widest = item.text;
            }
        EXPECT_LE(right, document.width) << name << " runs off the page at " << widest;
        if (right > rt::print::a4_width) {
            EXPECT_GT(document.width, document.height) << name << " prints upright";
        }
        // A page a fifth wider than the paper prints its text at five sixths of its size.
        EXPECT_LE(document.width, rt::print::a4_height * 6 / 5) << name << " is shrunk to fit";
    }
}

}  // namespace
