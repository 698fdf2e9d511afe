// What the goods on hand cost. Stock is valued from its batches, newest first, because what is
// on hand is what came in last: each batch in full until the one that completes the quantity,
// and that one in part.
#pragma once

#include <string>

#include "runtime/values/decimal.h"

namespace rt::sql {
class Transaction;
}

namespace costing {

// Unit cost of the goods' stock on hand. Without stock on hand, the catalogue's purchase price
// (0 when the goods are not in the catalogue, null when it keeps them without a price). Stock that
// no batch covers is valued at 0; stock that takes a batch without a price has no cost (null).
rt::Num unit_cost(rt::sql::Transaction& books, const std::string& spmc);

// The moving weighted average after `quantity` more come in at `price`: the value on hand plus
// the incoming value, over the quantity on hand plus the incoming quantity. 0 when that divisor
// is 0 or null; null for a null price, or when the stock takes a batch without a price.
rt::Num moving_average(rt::sql::Transaction& books, const std::string& spmc, const rt::Num& quantity,
                       const rt::Num& price);

}  // namespace costing
