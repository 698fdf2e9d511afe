// Opening the books: a missing file is made as new books; a file that is not ours, is damaged,
// read-only or of a newer version is refused with a message the operator can act on, and is
// never written.
#pragma once

#include <filesystem>
#include <string>

#include "runtime/sql/transaction.h"

namespace books {

enum class Refusal { none, unreadable, foreign, damaged, newer, read_only, cannot_create };

struct Opened {
    Refusal refusal = Refusal::none;
    std::string message;   // Chinese, for the operator; empty when the books are open
    bool created = false;  // new books were made
    bool ok() const { return refusal == Refusal::none; }
};

// Opens the books on `transaction`, making them when the file does not exist yet. On a refusal
// the transaction stays closed and the file is as it was. With Check::in_background a file damaged
// beyond its header and schema opens, and is refused by await_sound.
Opened open_books(rt::sql::Transaction& transaction, const std::filesystem::path& file,
                  rt::sql::Check check = rt::sql::Check::at_open);

// Waits for the whole reading of the books that opening left running, and refuses damaged books
// as opening would have: the transaction is closed then, and the file as it was.
// Then brings books of an earlier version up to date (bring_up_to_date).
Opened await_sound(rt::sql::Transaction& transaction);

// Books of an earlier version get what this one derives from their tables (the stock totals,
// views and indexes) under the wait window, in one unit of work; the file is untouched when that
// cannot be done. Nothing to do for current books.
Opened bring_up_to_date(rt::sql::Transaction& transaction);

}  // namespace books
