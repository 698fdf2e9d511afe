// More shorthands for the host's grid definitions, beside those of columns.h: a column kept in the
// grid but never shown, names chosen from a list, a list the operator may only read, and the
// select list of a set of columns.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "host/grids/columns.h"
#include "runtime/datawindow/builder.h"

namespace host {

// A document's number and line number are kept in the grid and stored, never shown.
inline rt::dw::Column kept_column(std::string name, rt::dw::ColumnType type = rt::dw::ColumnType::text) {
    return rt::dw::Column{.name = std::move(name), .type = type, .visible = false};
}

// A list of names that a cell chooses from; the operator may type a new one.
inline rt::dw::EditStyle names_from(std::string list, const std::string& column) {
    return rt::dw::dddw(std::move(list), column, column);
}

// What a list shows, it may not change.
inline std::vector<rt::dw::Column> read_only(std::vector<rt::dw::Column> columns) {
    for (auto& column : columns) column.protect = "1";
    return columns;
}

inline std::string select_of(const std::vector<rt::dw::Column>& columns) {
    std::string select;
    for (const auto& column : columns) select += (select.empty() ? "" : ", ") + column.name;
    return select;
}

}  // namespace host
