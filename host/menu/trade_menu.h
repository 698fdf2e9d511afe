// The menu entries of the trade documents. A new document tests its kind's right and refuses with
// that right's own text.
#pragma once

#include <vector>

#include "runtime/windows/frame.h"

namespace host {

std::vector<rt::MenuEntry> trade_menu();

}  // namespace host
