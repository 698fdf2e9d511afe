// The host's reports: a goods item's ins and outs, the saved sales to reprint, and the state of
// the money (cash in hand, what partners owe and are owed, the sales of a period).
#pragma once

namespace rt {
class Registry;
}

namespace host {

void offer_reports(rt::Registry& registry);
// Their grids.
void add_report_grids();

}  // namespace host
