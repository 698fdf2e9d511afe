// A small shop for the random operator and the cost checks: goods whose purchase price and cost
// is the distinctive 7.3131 (so that a shown cost is found by its value), partners of each kind,
// and one saved document of every kind, with its postings, so that registers list something and
// amendment windows open on a real number.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/program.h"
#include "runtime/sql/transaction.h"
#include "runtime/windows/window.h"

#include "tests/host/monkey/random_operator.h"

namespace monkey {

// A number from the environment (a run's steps or seed), or the fallback.
long setting(const char* name, long fallback);

// The cost that no window, print or export may show where costs are hidden.
inline constexpr std::string_view distinctive_cost = "7.3131";
// The same cost as a tip rounds a price for show. Only tips are searched for it: a document's total
// of one line at that cost is shown rounded too, and the total is not a cost column.
inline constexpr std::string_view distinctive_cost_rounded = "7.31";

// The program started on new books in the folder, filled with the shop, the clock at the shop's
// today (2014-03-10 09:00:00).
std::unique_ptr<host::Program> open_shop(const std::filesystem::path& folder);

// The clerk "营业员" (0001): every right, and costs hidden.
void add_clerk_without_costs(rt::sql::Transaction& books);

// An operator without a password whose permission row holds, for each member, what `flag` answers
// for its name.
void add_operator(rt::sql::Transaction& books, const std::string& id, const std::string& name,
                  const std::function<std::string(const std::string& member)>& flag);

// Where the window shows the distinctive cost on the screen: a control's text or tip, a shown cell.
std::vector<std::string> cost_on_screen(rt::Window& window);

// The saved documents, as the windows that amend them open them.
std::vector<Opening> saved_documents();

// Opens every window of the program on the shop, one at a time, the saved documents' too, as the
// administrator with every box answered by its default button, and hands each to `look` while it is
// open: a sheet once it has opened, a modal window (a look-up, an edit form) from inside its open.
void in_every_window(const std::function<void(rt::Window&)>& look);

}  // namespace monkey
