/*
 * Sets the `visible` property of each given column with its own modify call, to 0 or to 1.
 */
#include "common/windows/cost_columns.h"

#include <string>

#include "common/globals.h"

namespace costs {

void show_by_right(rt::dw::DataStore& grid, const std::vector<std::string_view>& columns) {
    const bool hide = gstr_rights.hide_cost == "Y";
    for (std::string_view column : columns) grid.modify(std::string(column) + ".visible=" + (hide ? "0" : "1"));
}

}  // namespace costs
