// A grid's cost columns, shown or hidden by the logged-in operator's `hide_cost`. A document's line
// grid and the print made from it hide the same columns, so that a print never shows what the
// window keeps from the operator.
#pragma once

#include <string_view>
#include <vector>

#include "runtime/windows/datawindow.h"

namespace costs {

// Hidden where `hide_cost` is "Y", shown otherwise; a column the grid lacks is passed over.
void show_by_right(rt::dw::DataStore& grid, const std::vector<std::string_view>& columns);

}  // namespace costs
