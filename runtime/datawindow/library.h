// The library of grid definitions by name ("dw_emp", "dw_clientml_flag"): the host fills it at
// start-up, and every window and data store looks its definitions up here.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/datawindow/definition.h"

namespace rt::dw::library {

// Adds a definition, or replaces the one of the same name (case-insensitive).
void add(Definition definition);
// nullptr when there is none.
std::shared_ptr<const Definition> find(std::string_view name);
// Throws std::out_of_range naming the missing definition.
std::shared_ptr<const Definition> get(std::string_view name);
std::vector<std::string> names();
void clear();  // tests

}  // namespace rt::dw::library
