// Every grid of the program shows an operator's name whole: the handler and operator columns are
// wide enough for the administrator's "系统管理员", which every new shop has; and its money whole:
// a column of figures holds ten thousands to the fen with two further places, as printed.
#include <gtest/gtest.h>

#include "host/grids/cash_grids.h"
#include "host/grids/query_grids.h"
#include "host/grids/trade_grids.h"
#include "host/offers/offer_grids.h"
#include "host/reports/reports.h"
#include "runtime/datawindow/library.h"

namespace {

void add_every_grid() {
    host::add_document_grids();
    host::add_cash_grids();
    host::add_query_grids();
    host::add_report_grids();
    host::add_offer_grids();
}

TEST(ColumnWidths, EveryShownHandlerAndOperatorColumnHoldsAFiveCharacterName) {
    add_every_grid();
    int checked = 0;
    for (const std::string& name : rt::dw::library::names()) {
        const auto definition = rt::dw::library::get(name);
        for (const rt::dw::Column& column : definition->columns) {
            if (!column.visible || (column.name != "ywy" && column.name != "empname")) continue;
            ++checked;
            EXPECT_GE(column.width, 80) << name << "." << column.name;
        }
    }
    EXPECT_GT(checked, 10);
}

TEST(ColumnWidths, EveryShownColumnOfFiguresHoldsTenThousandsToFourPlaces) {
    add_every_grid();
    int checked = 0;
    for (const std::string& name : rt::dw::library::names()) {
        const auto definition = rt::dw::library::get(name);
        for (const rt::dw::Column& column : definition->columns) {
            if (!column.visible || column.type != rt::dw::ColumnType::decimal) continue;
            ++checked;
            // "-12345.6789" at the print's 9 points, with the cell's margins.
            EXPECT_GE(column.width, 80) << name << "." << column.name;
        }
    }
    EXPECT_GT(checked, 50);
}

}  // namespace
