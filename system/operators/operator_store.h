// Storing the operator grid, which the plain operator list and the operator page share. On the
// operator page numbers and names must be filled in and unique; the plain list stores them as they
// are typed. In both the administrator keeps its number, name and row, and no other row may take
// both, for the login could then tell neither apart.
// A typed password is stored only as its salted hash; a password not typed keeps the stored hash.
// The permission row follows its operator: it is renamed with him, goes when he goes, and none is
// kept for a name that no operator bears.
//
// The grid carries, beside `empid`, `empname` and the stored hash `emppass`, the typed password
// `newpass` and the number and name as they were read, `oldid` and `oldname`; none of the three is
// written to the books.
#pragma once

#include <optional>
#include <string>

namespace rt {
namespace sql {
class Transaction;
}
namespace dw {
class DataStore;
}
class DataWindow;
}  // namespace rt

namespace operators {

// What the save checks before it stores: every number and name, or only the administrator's.
enum class Checks { names, administrator };

// What keeps the grid from being stored, as the operator is told it; nothing when it may be.
[[gnu::visibility("default")]] std::optional<std::string> first_fault(const rt::dw::DataStore& grid,
                                                                      Checks checks = Checks::names);
// Whether the row is the administrator's, as it stands or as it was stored.
[[gnu::visibility("default")]] bool is_administrator(const rt::dw::DataStore& grid, long row);
// Replaces each typed password by its hash, in the hidden column that is stored.
[[gnu::visibility("default")]] void hash_typed_passwords(rt::dw::DataStore& grid);
// Brings the permission rows in line with the operators the grid is about to store; part of the
// caller's unit of work, after the grid's own update.
[[gnu::visibility("default")]] void follow_operators(rt::sql::Transaction& books, const rt::dw::DataStore& grid);
// After a store: what was stored is now what was read.
[[gnu::visibility("default")]] void mark_stored(rt::dw::DataStore& grid);

// The whole road: checks (telling the operator), hashes and stores as one unit of work; answers
// whether the operators were stored.
[[gnu::visibility("default")]] bool save_operators(rt::DataWindow& grid, Checks checks = Checks::names);

}  // namespace operators
