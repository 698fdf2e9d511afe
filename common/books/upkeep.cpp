/*
 * Adds the rows a saved document brings to the catalogue, the barcode list and the option lists,
 * through the caller's transaction. keep_list and keep_barcode look a value up with exists before
 * they insert it, while add_goods drops null attributes and hands the rest to insert without a
 * look-up. Nothing here commits, so the caller decides whether the rows stay.
 */
#include "common/books/upkeep.h"

#include "runtime/sql/transaction.h"

namespace books {
namespace {

void keep_list(rt::sql::Transaction& books, std::string_view table, std::string_view column,
               const std::set<std::string>& names) {
    const std::string t(table), c(column);
    // The set has already merged repeats within one document, so the look-up is there for names
    // listed earlier.
    for (const std::string& n : names)
        if (!exists(books, "select 1 from " + t + " where " + c + " = ?1 limit 1", {n}))
            books.execute("insert into " + t + " (" + c + ") values (?1)", {n});
}

}  // namespace

bool has_text(const std::optional<std::string>& text) { return text && !text->empty(); }

bool exists(rt::sql::Transaction& books, const std::string& statement, const std::vector<rt::Value>& args) {
    return books.select_one(statement, args).has_value();
}

void insert(rt::sql::Transaction& books, std::string_view table, const Row& row) {
    std::string columns, marks;
    std::vector<rt::Value> args;
    for (const auto& [column, value] : row) {
        // args is still empty at the first column and holds one value when its mark is made, so
        // columns a and b give "(a, b) values (?1, ?2)".
        columns += (args.empty() ? "" : ", ") + column;
        args.push_back(value);
        marks += (args.size() == 1 ? "?" : ", ?") + std::to_string(args.size());
    }
    books.execute("insert into " + std::string(table) + " (" + columns + ") values (" + marks + ")", args);
}

void add_goods(rt::sql::Transaction& books, const Row& attributes) {
    Row given;
    for (const auto& attribute : attributes)
        if (!attribute.second.is_null()) given.push_back(attribute);
    insert(books, "commod", given);
}

void keep_barcode(rt::sql::Transaction& books, const rt::Value& spmc, const std::optional<std::string>& sptm,
                  long idbh) {
    // The look-up goes by barcode alone, so one already listed under another spmc keeps that row.
    if (!has_text(sptm) || exists(books, "select 1 from commod_sptm where sptm = ?1 limit 1", {sptm})) return;
    books.execute("insert into commod_sptm (spmc, sptm, idbh) values (?1, ?2, ?3)", {spmc, sptm, idbh});
}

void keep_lists(rt::sql::Transaction& books, const ListNames& names) {
    keep_list(books, "ggdw_ml", "ggdw", names.units);
    keep_list(books, "mdmc_ml", "mdmc", names.warehouses);
    keep_list(books, "splb_ml", "splb", names.categories);
    keep_list(books, "colour_list", "spys", names.colours);
}

}  // namespace books
