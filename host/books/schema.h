// The books' schema: every table, view and index of a Stockbook file, and the version it makes.
#pragma once

#include <cstdint>
#include <string_view>

namespace books {

// `user_version` of a file made by this schema. A file of a later version is refused; one of an
// earlier version is brought up to date before its first write.
inline constexpr int schema_version = 6;
// `application_id` of every Stockbook file, so a file of another program is never taken for ours.
inline constexpr std::int32_t application_id = 0x53544B42;  // "STKB"

// The statements that make empty books (tables, views, indexes), as one script.
std::string_view schema_sql();
// The part of it that the books derive from their tables (stock totals and their triggers, views,
// indexes): it may run again on books of an earlier version, and brings them up to date.
std::string_view derived_sql();
// What books whose `stock_moves` is a table of its own (the third version and before) run first,
// before the derived part: their moves move into the tables this version keeps them in.
std::string_view moves_by_name_sql();
// What books whose catalogue gives a new entry no purchase price run, before the derived part
// makes its indexes again: the catalogue takes the definition that prices it 0.
std::string_view catalogue_priced_sql();
// What books whose moves keep no remark (the fourth version) run first, before the derived part.
std::string_view moves_remark_sql();

}  // namespace books
