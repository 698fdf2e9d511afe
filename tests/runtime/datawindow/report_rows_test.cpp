// A nested report's rows: one set for the grid, or one per row that follows its row.
#include <gtest/gtest.h>

#include "runtime/datawindow/builder.h"
#include "runtime/datawindow/datastore.h"
#include "runtime/datawindow/library.h"

namespace rt::dw {
namespace {

TEST(ReportRows, OneSetForTheGridOrOnePerRowThroughASort) {
    // Added under its name, because the report object below refers to it only by the text in its
    // dataobject property.
    library::add(build({.name = "t_report_lines", .columns = {{.name = "spmc"}}}));
    Definition d = build({.name = "t_report_head", .columns = {{.name = "bh"}}, .sort = "bh a"});
    Object report;
    report.name = "dw_lines";
    report.type = ObjectType::report;
    report.band = "detail";
    report.set("dataobject", "t_report_lines");
    d.objects.push_back(report);
    DataStore shared;
    shared.set_definition(d);
    // find_report only looks and gives null while no set exists; get_report makes the set on first
    // use.
    EXPECT_EQ(shared.find_report("dw_lines"), nullptr);
    EXPECT_EQ(&shared.get_report("DW_LINES "), &shared.get_report("dw_lines", 2));  // not per row: one set
    EXPECT_EQ(shared.get_report("dw_lines").definition().name, "t_report_lines");
    EXPECT_THROW(shared.get_report("bh"), std::invalid_argument);

    d.nested = true;
    DataStore per_row;
    per_row.set_definition(d);
    // insert_row(0) appends and returns the new row's number, so B is row 1 and A row 2 until the
    // sort.
    for (const char* bh : {"B", "A"}) per_row.set_item(per_row.insert_row(0), "bh", Value(bh));
    per_row.get_report("dw_lines", 1).insert_row(0);  // B's one line
    per_row.sort();
    EXPECT_EQ(per_row.get_item_string(2, "bh"), "B");
    ASSERT_NE(per_row.find_report("dw_lines", 2), nullptr);
    EXPECT_EQ(per_row.find_report("dw_lines", 2)->row_count(), 1);
    // The sort took B and its set from row 1 to row 2. Row 1 is now A, whose set nobody asked for,
    // and row 3 is past the end: both give null.
    EXPECT_EQ(per_row.find_report("dw_lines", 1), nullptr);
    EXPECT_EQ(per_row.find_report("dw_lines", 3), nullptr);
}

}  // namespace
}  // namespace rt::dw
