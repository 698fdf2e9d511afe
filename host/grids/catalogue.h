// The grid definitions of the catalogue, the reference lists and the operators, for the library
// of definitions by name.
#pragma once

namespace host::grids {

void add_catalogue_grids();

}  // namespace host::grids
