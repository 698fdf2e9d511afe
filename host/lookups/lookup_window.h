// The look-ups: one modal window with a description each. The caller hands over the key in
// `gstr_parm.parm1` and its own class name as the parameter, and reads nothing back: the look-up
// enters its choice as the operator would, into the control the operator asked from: as an accepted
// edit of the grid's current cell (so that the caller's own fill-in runs) or as a pick from the box.
// The parameter may also name the control after a point: "w_commod_struct.ddlb_2".
#pragma once

#include <string_view>

namespace rt {
class Registry;
}

namespace host {

struct Lookup {
    std::string_view window;  // "w_spmc_query"
    std::string_view title;
    std::string_view grid;    // its list's definition, retrieved with the key
    std::string_view choice;  // the column whose value is entered
};

void offer_lookups(rt::Registry& registry);
// The lists the look-ups show.
void add_lookup_grids();

}  // namespace host
