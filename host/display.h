// Whether there is a screen to show the program on, asked before Qt is started, so that a missing
// display gets a message and a way out instead of an abort.
#pragma once

#include <string>

namespace host {

// "" when windows can be shown; otherwise what is wrong and how to get a display.
std::string display_problem();

}  // namespace host
