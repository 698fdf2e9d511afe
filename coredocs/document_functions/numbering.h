// Document numbers: the day's date, a hyphen and a counter that restarts every day, such as
// 20140305-0007. One counter row serves every kind of document.
#pragma once

#include <string>

namespace rt::sql {
class Transaction;
}

namespace numbering {

inline constexpr std::string_view full = "full";

// Draws the next number and commits it at once, so that no later rollback of any window hands
// it out again. A missing or damaged counter row is made anew; one without a day goes on from
// its counter. At 9999 the day is full: the operator is told, nothing is written and the answer
// is "full"; so it is when the counter cannot be written, and the operator is shown why.
[[gnu::visibility("default")]] std::string next(rt::sql::Transaction& books);

}  // namespace numbering
