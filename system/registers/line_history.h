// The lines of saved transfers or returns over a date range, narrowed to goods by name: the three
// line histories are this one window with a description each.
#pragma once

#include <string_view>
#include <vector>

namespace rt {
class Registry;
}

struct LineHistory {
    std::string_view window;
    std::string_view title;
    std::string_view grid;
    // The returns' kind, which their grid is given with the range and a name pattern; empty for
    // the transfers, whose grid takes the range alone.
    std::string_view kind = {};
    std::vector<std::string_view> hidden_by_hide_cost = {};
    // The transfers' lines are of the goods named exactly; the returns' of every name containing it.
    bool exact_name = false;
    bool picture = false;  // a decoration, which only the transfers' history has
};

void offer_line_history(rt::Registry& registry, const LineHistory& history);
