/*
 * Both functions take the table and column from books::list_of, so the same statements serve
 * whichever list the name belongs to. A failed check leaves by exception, which keeps the caller
 * from going on to the rename.
 */
#include "system/lists/rename.h"

#include "runtime/datawindow/row_conflict.h"
#include "runtime/sql/transaction.h"

namespace lists {

void check_still_listed(rt::sql::Transaction& books, books::Name name, const std::string& from) {
    if (!books::listed(books, name, from)) throw rt::dw::RowConflict(std::string(books::list_of(name).table), from);
}

void rename_in_list(rt::sql::Transaction& books, books::Name name, const std::string& from, const std::string& to) {
    const auto list = books::list_of(name);
    const std::string table(list.table), column(list.column);
    // Renaming "A" to "B": a count of 1 for "B" deletes the row of "A", a count of 0 updates it.
    const auto count = books.select_one("select count(*) from " + table + " where " + column + " = ?", {rt::Value(to)});
    if (count && (*count)[0].as_integer().value_or(0) >= 1)
        books.execute("delete from " + table + " where " + column + " = ?", {rt::Value(from)});
    else
        books.execute("update " + table + " set " + column + " = ?1 where " + column + " = ?2",
                      {rt::Value(to), rt::Value(from)});
}

}  // namespace lists
