// Changes of many stock moves at once: a warehouse renamed in every document, the documents
// cleared. The moves' own triggers keep the stock totals one move at a time, which is what a save
// needs and far too slow for half a million moves. Inside such a change the triggers step aside,
// the moves change by set statements, and the totals follow in a few statements over the totals
// themselves, all in the caller's unit of work, so that a failure leaves the moves, their totals
// and their triggers as they were.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace rt::sql {
class Transaction;
}

namespace books {

// Runs `change` without the triggers of `stock_moves`, and puts them back afterwards. What the
// change does to the moves, it must do to `stock_totals` itself.
void without_totals_triggers(rt::sql::Transaction& books, const std::function<void()>& change);

// The same for a change that empties whole tables of documents and postings: the pages it frees are
// not overwritten one by one.
void clear_wholesale(rt::sql::Transaction& books, const std::function<void()>& change);

// The columns of the moves by which their totals are kept: a goods item in a warehouse.
bool keeps_totals(std::string_view table, std::string_view column);

// The totals of the moves whose `column` (`spmc` or `mdmc`) was `from` and is now `to`: they join
// the totals already kept under `to`, or take its name where there are none.
void rename_totals(rt::sql::Transaction& books, std::string_view column, const std::string& from,
                   const std::string& to);

}  // namespace books
