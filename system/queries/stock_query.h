// The stock of one category by goods item and warehouse, valued batch by batch at the prices it
// came in at, and judged by how long each item has stood still in its warehouse.
#pragma once

#include <string>

#include "runtime/values/datetime.h"
#include "runtime/values/decimal.h"

namespace rt {
class Registry;
}

namespace stock_query {

// "正常", "滞销" or "积压" for stock last moved on that day; a move after today is recent too.
std::string status_after(const rt::Date& last_move, const rt::Date& today);

}  // namespace stock_query

void offer_stock_query(rt::Registry& registry);
