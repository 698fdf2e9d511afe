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

// Refuses the rename, as a list's save refuses a row changed elsewhere, when the list no longer
// holds `from`, the name the window read: another window or copy renamed or deleted it meanwhile,
// and a rename by name would store nothing, or carry the documents to a name the list lacks. Comes
// first in the rename's unit of work, before anything is written.
[[gnu::visibility("default")]] void check_still_listed(rt::sql::Transaction& books, books::Name name,
                                                       const std::string& from);

// The list itself: `from` becomes `to`, or, when the list has `to` already, `from` goes.
[[gnu::visibility("default")]] void rename_in_list(rt::sql::Transaction& books, books::Name name,
                                                   const std::string& from, const std::string& to);
}  // namespace lists
