/*
 * Gathers the unit, category and colour names written into a grid since it was last stored, and
 * adds those missing to their list tables. The two halves are separate because gathering reads the
 * grid's change marks, so it has to run before the grid is stored.
 */
#include "system/catalogue/list_upkeep.h"

#include <algorithm>

#include "common/vocabulary.h"
#include "runtime/datawindow/datastore.h"
#include "runtime/sql/transaction.h"

namespace catalogue {
namespace {

using rt::dw::ItemStatus;

// In a new row that was written to, every column counts. In a retrieved row the column itself must
// be changed: if only the price was edited, its unit is not collected.
bool written(const rt::dw::DataStore& grid, long row, std::string_view column, rt::dw::Buffer buffer) {
    const auto row_status = grid.get_item_status(row, 0, buffer);
    if (row_status == ItemStatus::new_modified) return true;
    return row_status == ItemStatus::data_modified &&
           grid.get_item_status(row, column, buffer) == ItemStatus::data_modified;
}

void collect(const rt::dw::DataStore& grid, std::string_view column, std::vector<std::string>& names) {
    // Rows hidden by a filter are visited too; deleted rows are not.
    for (auto buffer : {rt::dw::Buffer::primary, rt::dw::Buffer::filter}) {
        const long rows = buffer == rt::dw::Buffer::primary ? grid.row_count() : grid.filtered_count();
        for (long row = 1; row <= rows; ++row) {
            if (!written(grid, row, column, buffer)) continue;
            const auto name = grid.get_item_string(row, column, buffer);
            if (!name || name->empty() || *name == defaults::none) continue;
            // Keeps each name once, in the order first met.
            if (std::find(names.begin(), names.end(), *name) == names.end()) names.push_back(*name);
        }
    }
}

void add_missing(rt::sql::Transaction& books, std::string_view table, std::string_view column,
                 const std::vector<std::string>& names) {
    // Table and column are spliced in, since a parameter cannot stand for an identifier; they come
    // from the literals in add_list_names(). The name is bound as ?1 for both uses, and one
    // already listed inserts nothing.
    const std::string statement = "insert into " + std::string(table) + " (" + std::string(column) +
                                  ") select ?1 where not exists (select 1 from " + std::string(table) + " where " +
                                  std::string(column) + " = ?1)";
    for (const auto& name : names) books.execute(statement, {rt::Value(name)});
}

}  // namespace

ListNames new_list_names(const rt::dw::DataStore& grid) {
    ListNames names;
    collect(grid, "spdw", names.units);
    collect(grid, "splb", names.categories);
    collect(grid, "spys", names.colours);
    return names;
}

void add_list_names(rt::sql::Transaction& books, const ListNames& names) {
    add_missing(books, "ggdw_ml", "ggdw", names.units);
    add_missing(books, "splb_ml", "splb", names.categories);
    add_missing(books, "colour_list", "spys", names.colours);
}

}  // namespace catalogue
