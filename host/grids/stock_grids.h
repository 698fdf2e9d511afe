// The grids of the stock documents: the lines of a transfer, the opening stock, a gain or loss, a
// price adjustment, a material issue and a finished-goods receipt, each retrieved by its number.
// Where a table names a column otherwise than its window (`djbh`, `mdmc1`), the grid gives the
// window's name.
#pragma once

namespace host {

void add_stock_grids();

}  // namespace host
