// Values in test failures, as their text and kind rather than their bytes.
#pragma once

#include <ostream>

#include "runtime/values/value.h"

namespace rt {
inline void PrintTo(const Value& v, std::ostream* os) {
    static const char* const kinds[] = {"null", "text", "decimal", "integer", "date", "datetime", "time"};
    *os << kinds[v.variant().index()] << " \"" << v.display() << "\"";
}
}  // namespace rt
