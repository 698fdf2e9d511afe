// The partner list's upkeep that every document shares: a name typed into a document joins the
// list under the document's kind, unless a partner of any kind already has it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rt::sql {
class Transaction;
}

namespace books {

// An empty or null name never joins.
void keep_partner(rt::sql::Transaction& books, const std::optional<std::string>& khmc, std::string_view flag);

}  // namespace books
