#include "system/lists/rename.h"

#include "runtime/sql/transaction.h"

namespace lists {
namespace {

std::string update(const books::Place& place) {
    const std::string column(place.column);
    return "update " + std::string(place.table) + " set " + column + " = ?1 where " + column + " = ?2";
}

}  // namespace

void rename_in_documents(rt::sql::Transaction& books, books::Name name, const std::string& from,
                         const std::string& to) {
    for (const auto& place : books::holding(name)) books.execute(update(place), {rt::Value(to), rt::Value(from)});
}

long long count_in_list(rt::sql::Transaction& books, books::Name name, const std::string& text) {
    const auto list = books::list_of(name);
    const auto row = books.select_one(
        "select count(*) from " + std::string(list.table) + " where " + std::string(list.column) + " = ?",
        {rt::Value(text)});
    return row ? (*row)[0].as_integer().value_or(0) : 0;
}

void rename_in_list(rt::sql::Transaction& books, books::Name name, const std::string& from, const std::string& to) {
    const auto list = books::list_of(name);
    if (count_in_list(books, name, to) >= 1)
        books.execute("delete from " + std::string(list.table) + " where " + std::string(list.column) + " = ?",
                      {rt::Value(from)});
    else
        books.execute(update(list), {rt::Value(to), rt::Value(from)});
}

}  // namespace lists
