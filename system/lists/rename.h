// Carrying a new warehouse, unit or category name into every stored row. Documents, postings,
// the catalogue, the barcodes and the bills of materials keep these names as text, so a rename
// rewrites every column that the list of tables says holds one. Renaming onto a name that the
// list already has merges the two: the stock of both then sums under the one name.
#pragma once

#include <string>

#include "common/books/tables.h"

namespace rt::sql {
class Transaction;
}

namespace lists {

// Every stored row outside the list that holds `from` gets `to`. Part of the caller's unit of work.
[[gnu::visibility("default")]] void rename_in_documents(rt::sql::Transaction& books, books::Name name,
                                                        const std::string& from, const std::string& to);
// The list itself: `from` becomes `to`, or, when the list has `to` already, `from` goes.
[[gnu::visibility("default")]] void rename_in_list(rt::sql::Transaction& books, books::Name name,
                                                   const std::string& from, const std::string& to);
// How many rows of the list hold the name.
[[gnu::visibility("default")]] long long count_in_list(rt::sql::Transaction& books, books::Name name,
                                                       const std::string& text);

}  // namespace lists
