// The grids of the registers and queries: the income and expense list, the stock by category
// with its batches, and the registers' documents and lines.
#pragma once

namespace host {

void add_query_grids();

}  // namespace host
