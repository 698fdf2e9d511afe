// What every document's save keeps up from its own lines: the catalogue, the barcode list and the
// option lists of units, warehouses, categories and colours. No empty name joins a list.
// Inside the caller's unit of work.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/values/value.h"

namespace rt::sql {
class Transaction;
}

namespace books {

bool has_text(const std::optional<std::string>& text);

// Whether the query finds a row.
bool exists(rt::sql::Transaction& books, const std::string& statement, const std::vector<rt::Value>& args);

// Values by column.
using Row = std::vector<std::pair<std::string, rt::Value>>;
// One insert of the named columns, every value bound.
void insert(rt::sql::Transaction& books, std::string_view table, const Row& row);

// A goods item joins the catalogue with the attributes given. One given no value is left to the
// catalogue's default: an item added without a purchase price is priced 0.
void add_goods(rt::sql::Transaction& books, const Row& attributes);

// A barcode joins the list once; an empty one never does.
void keep_barcode(rt::sql::Transaction& books, const rt::Value& spmc, const std::optional<std::string>& sptm,
                  long idbh);

// The names a document's lines use, for the option lists.
struct ListNames {
    std::set<std::string> units, warehouses, categories, colours;
    static void add(std::set<std::string>& names, const std::optional<std::string>& text) {
        if (has_text(text)) names.insert(*text);
    }
};
void keep_lists(rt::sql::Transaction& books, const ListNames& names);

}  // namespace books
