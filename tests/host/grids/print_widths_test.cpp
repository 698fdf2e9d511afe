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
#include "runtime/services/print_lines.h"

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

// A document's slip lies on its landscape sheet at its own size, its title centred over its lines,
// and each quantity, price, amount and total under them holds a figure of twelve digits and two
// decimals at the print's own size, in bold for the total.
TEST(PrintWidths, ADocumentsSlipHoldsTwelveDigitFiguresUnshrunk) {
    host::add_document_grids();
    host::add_offer_grids();
    for (const char* name :
         {"dw_print_sales", "dw_print_sales_reback", "dw_print_stock", "dw_print_stock_reback", "dw_print_quotation",
          "dw_print_order", "dw_print_transfer", "dw_print_material_issue", "dw_print_finished_goods"}) {
        const rt::dw::DataStore grid(name);
        const rt::dw::Definition& d = grid.definition();
        const rt::print::Document document = rt::print::paginate(rt::print::plan(grid));
        EXPECT_EQ(document.width, rt::print::a4_height) << name << " is shrunk to fit its sheet";
        int lines_right = 0;
        for (const rt::dw::Object& o : d.objects)
            if (o.band == "detail" && o.get("visible", "1") != "0")
                lines_right = std::max(lines_right, o.number("x") + o.number("width"));
        const rt::dw::Object* title = d.object("report_title");
        ASSERT_NE(title, nullptr) << name;
        EXPECT_NEAR(title->number("x") + title->number("width"), lines_right, 1)
            << name << "'s title stands off its lines";
        int figures = 0;
        for (const rt::dw::Object& o : d.objects) {
            const rt::dw::Column* column = d.column(o.name);
            if (o.band != "detail" || !column || column->type != rt::dw::ColumnType::decimal) continue;
            ++figures;
            const rt::print::Item total{.width = o.number("width"), .text = "123456789012.34", .bold = true};
            EXPECT_LE(rt::print::paper_width(rt::print::font_of(total), total.text),
                      total.width - 2 * rt::print::text_room)
                << name << "." << o.name;
        }
        EXPECT_EQ(figures, 3) << name;
    }
}

}  // namespace
