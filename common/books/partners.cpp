/*
 * Adds a partner name to the list once, under the flag it first arrives with; a later call with
 * another flag changes nothing.
 */
#include "common/books/partners.h"

#include "runtime/sql/transaction.h"

namespace books {

void keep_partner(rt::sql::Transaction& books, const std::optional<std::string>& khmc, std::string_view flag) {
    if (!khmc || khmc->empty()) return;
    if (books.select_one("select 1 from clientml where khmc = ?1 limit 1", {rt::Value(*khmc)})) return;
    books.execute("insert into clientml (khmc, flag) values (?1, ?2)", {rt::Value(*khmc), rt::Value(flag)});
}

}  // namespace books
