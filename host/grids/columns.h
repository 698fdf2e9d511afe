// Shorthands for the columns of the host's grid definitions: a text, and a number right-aligned
// with at least two decimals.
#pragma once

#include <string>

#include "runtime/datawindow/definition.h"

namespace host {

inline rt::dw::Column text_column(std::string name, std::string heading, int width, rt::dw::EditStyle edit = {}) {
    return rt::dw::Column{.name = std::move(name),
                          .type = rt::dw::ColumnType::text,
                          .heading = std::move(heading),
                          .width = width,
                          .edit = std::move(edit)};
}

// Money and quantities show as exactly as they are kept, with two decimals at least.
inline rt::dw::Column number_column(std::string name, std::string heading, int width = 80,
                                    std::string format = "0.00##") {
    return rt::dw::Column{.name = std::move(name),
                          .type = rt::dw::ColumnType::decimal,
                          .heading = std::move(heading),
                          .width = width,
                          .format = std::move(format)};
}

}  // namespace host
