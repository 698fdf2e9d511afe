// What the runtime's own code may do with a Decimal beyond its public face: read a number in the
// exponent form that SQLite gives a REAL, and copy the 16 bytes of decimal128 in and out.
#pragma once

#include <optional>
#include <string_view>

#include "runtime/values/decimal.h"

namespace rt {

struct DecimalAccess {
    // "1.0e+20" as well as plain text; nullopt for anything else.
    static std::optional<Decimal> from_any_text(std::string_view text);
    static void copy_out(const Decimal& d, void* bytes16);
    static Decimal copy_in(const void* bytes16);
};

}  // namespace rt
