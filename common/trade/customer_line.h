// The customer's line of a sales print, as the operator may see it: shown with the customer's
// address and telephone, or hidden for an operator who may not print it.
#pragma once

#include <string>

namespace rt::dw {
class DataStore;
}

namespace trade {

void show_customer_line(rt::dw::DataStore& print, const std::string& khmc);

}  // namespace trade
