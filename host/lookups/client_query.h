// The customer's window: a customer's details, the entries of their account and what they owe.
// A document opens it with the customer's name in `gstr_parm.parm9`.
#pragma once

namespace rt {
class Registry;
}

namespace host {

void offer_client_query(rt::Registry& registry);
void add_client_query_grids();

}  // namespace host
