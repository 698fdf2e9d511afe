// The 46 permissions as the permission page shows them: each member of the permission row with
// its check box and the caption that says what it governs. Members that govern nothing yet are
// spare, and say so.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "common/rights.h"

namespace operators {

struct Permission {
    std::size_t member;  // its place in the permission row and in `gstr_rights`
    int box;             // cbx_<box> on the permission page
    std::string_view caption;
};

// In member order.
extern const std::array<Permission, s_rights::size> permissions;

// The member a check box shows.
const Permission& permission_of_box(int box);

}  // namespace operators
