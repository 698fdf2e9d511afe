// Changes of many stock moves at once. The moves' own triggers keep the stock totals one move at
// a time, which is what a save needs and far too slow for half a million moves. The documents
// cleared empty whole tables with the triggers stepped aside and the totals cleared with them; a
// warehouse renamed in every document changes only the key its moves name it by, and the totals
// follow in a few statements over the totals themselves. Both in the caller's unit of work, so
// that a failure leaves the moves, their totals and their triggers as they were.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace rt::sql {
class Transaction;
}

namespace books {

// Runs `change` without the triggers of the moves' rows, and puts them back afterwards. What the
// change does to the moves, it must do to `stock_totals` itself.
void without_totals_triggers(rt::sql::Transaction& books, const std::function<void()>& change);

// Runs `change`, which frees many pages of the file at once, without overwriting each page it frees.
void freeing_wholesale(rt::sql::Transaction& books, const std::function<void()>& change);

// Both at once, for a change that empties whole tables of documents and postings.
void clear_wholesale(rt::sql::Transaction& books, const std::function<void()>& change);

// Whether a rename of `column` in `table` renames a warehouse of the moves, which their totals
// must follow.
bool keeps_totals(std::string_view table, std::string_view column);

// The totals of the moves whose `column` (`spmc` or `mdmc`) was `from` and is now `to`: they join
// the totals already kept under `to`, or take its name where there are none.
void rename_totals(rt::sql::Transaction& books, std::string_view column, const std::string& from,
                   const std::string& to);

}  // namespace books
