// The grids of the cash book: the two cash forms, the opening cash form, the opening
// receivables and payables, the partner lists their `khmc` offers, and the voucher's print.
#pragma once

namespace host {

void add_cash_grids();

}  // namespace host
