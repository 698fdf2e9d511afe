// The short builder: the host writes a grid as a list of columns and a query, and the builder lays
// out its bands. Headings are `<column>_t` in the header, totals sit under their columns, the
// title is `report_title` across all columns, and one unit separates neighbours.
#pragma once

#include <string>
#include <vector>

#include "runtime/datawindow/definition.h"

namespace rt::dw {

// A computed field of the detail band, shown as a column of its own.
struct ComputeSpec {
    std::string name;
    std::string expression;
    std::string heading;
    int width = 0;
    std::string format;
    bool visible = true;
};

// A total in the summary band (or a group's trailer), under the column or compute it names.
struct TotalSpec {
    std::string under;       // the column or compute it stands under
    std::string expression;  // empty: "sum(<under> for all)" (for a group: "for group N")
    std::string format;      // empty: the column's format
    std::string name;        // empty: "<under>_sum" (a group's: "<under>_sum<N>")
    int group = 0;           // 0: the summary band
};

struct GroupSpec {
    std::vector<std::string> by;
    bool newpage = false;
    std::string heading;  // an expression shown in the group header; empty: none
};

struct GridSpec {
    std::string name;
    std::string query;
    std::vector<Argument> arguments;
    std::string update_table;
    std::vector<Column> columns;
    std::vector<ComputeSpec> computes;
    std::vector<TotalSpec> totals;
    std::vector<GroupSpec> groups;
    std::string title;
    // A line under the title, `report_subtitle`, empty until the window writes in it what the rows
    // cover (a period, a group); only a grid style has it.
    bool subtitle = false;
    Style style = Style::grid;
    std::string sort, filter;
    PrintSetup print;
    // Objects placed as given after the layout: lines, rectangles, nested reports, extra texts.
    std::vector<Object> objects;
};

// Lays out a definition. Throws std::invalid_argument for a total or group over an unknown column,
// or two columns or computes of one name.
Definition build(const GridSpec& spec);

// Shorthands for the host's column lists.
EditStyle dddw(std::string name, const std::string& display, const std::string& data, bool closed_list = false);
EditStyle dropdown(std::vector<CodeValue> values, bool closed_list = true);
EditStyle code_table(std::vector<CodeValue> values);
EditStyle checkbox(Value on = Value("Y"), Value off = Value("N"));

}  // namespace rt::dw
