// The list's own step of a warehouse, unit or category rename. Renaming onto a name that the list
// already has merges the two, so that the stored rows which follow the rename sum up under the one
// name: the stock of both warehouses is then the stock of one.
#pragma once

#include <string>

#include "common/books/tables.h"

namespace rt::sql {
class Transaction;
}

namespace lists {

// The list itself: `from` becomes `to`, or, when the list has `to` already, `from` goes.
[[gnu::visibility("default")]] void rename_in_list(rt::sql::Transaction& books, books::Name name,
                                                   const std::string& from, const std::string& to);
}  // namespace lists
