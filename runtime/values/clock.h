// The clock is a service, so that a test can set it and let it stand still.
#pragma once

#include <optional>

#include "runtime/values/datetime.h"

namespace rt::clock {

DateTime now();
inline Date today() { return now().date(); }

// Stops the clock at the given moment (tests and the scenario runner); nullopt lets it run again.
void set(std::optional<DateTime> fixed);

}  // namespace rt::clock
