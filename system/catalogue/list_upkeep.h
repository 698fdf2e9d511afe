// The catalogue's share of the option lists: a unit, category or colour that the operator typed
// into the catalogue is added to its list when the catalogue is stored. Only what this save
// writes counts, so a name deleted from a list does not come back with an unrelated edit; and
// no name is added that is empty or the "--" that stands for none.
#pragma once

#include <string>
#include <vector>

namespace rt {
namespace sql {
class Transaction;
}
namespace dw {
class DataStore;
}
}  // namespace rt

namespace catalogue {

struct ListNames {
    std::vector<std::string> units, categories, colours;
};

// The names in the cells that the next update of the catalogue grid writes.
ListNames new_list_names(const rt::dw::DataStore& grid);
// Adds those that their lists lack; part of the caller's unit of work.
void add_list_names(rt::sql::Transaction& books, const ListNames& names);

}  // namespace catalogue
