// The grids of the repair orders: the order's header form and its two kinds of line, the lists of
// the browser and the history, and the four prints (acceptance sheet, settlement sheet, the order
// list and the history).
#pragma once

namespace host {

void add_repair_grids();
void add_repair_prints();  // repair_prints.cpp

}  // namespace host
