// The same-name tidy-up of the goods catalogue: a name of the window's list that stands in several
// rows of the catalogue keeps the list's first row of it with what its rows hold, every row gets the
// default of each empty attribute, the placeholders reach the goods columns of the stored
// documents, and a name still doubled is shown to the operator.
#pragma once

#include <string>
#include <vector>

namespace rt::dw {
class DataStore;
}
namespace rt::sql {
class Transaction;
}

namespace catalogue::tidy {

inline constexpr std::string_view costing_method = "加权平均";

// Inside the unit of work that has just stored the grid: each name of the grid that the catalogue
// holds in several rows keeps the grid's first row of it still stored under that name, and its other
// rows go, those another copy added after the grid was read among them. The row kept takes, for each
// attribute, the value of the newest of the name's rows (the one with the highest id) that holds one
// the clerk gave: neither empty, nor "--" or "/", nor the 0 that an empty price is stored as (or the
// 1 of an empty minimum stock). Where none does, its own stays, for the defaults. A name
// the catalogue holds once is never touched, whatever the grid shows; one none of whose grid rows
// the catalogue still holds under it keeps all its rows. A null name is never doubled. Answers the
// rows deleted.
[[gnu::visibility("default")]] long collapse_stored(rt::sql::Transaction& books, const rt::dw::DataStore& grid);
// Numbers the rows 1..n and gives every empty attribute its default: 0 for a missing price or
// amount, "--" for a missing code, category, unit, specification or colour (and for the older
// "/", except in the category), 1 for a minimum stock of 0, and the costing method.
[[gnu::visibility("default")]] void fill_defaults(rt::dw::DataStore& grid);
// The same placeholder rules for the goods columns of every stored document and posting, one
// statement per table and attribute, driven by the list of tables.
[[gnu::visibility("default")]] std::vector<std::string> placeholder_statements();

}  // namespace catalogue::tidy
