// A year of a small shop written as one scenario: a seeded run of documents entered, amended and
// deleted, and of names renamed, each through its window as a clerk would, with the four balance
// views held after every step against the ledger of what the documents must have posted.
#pragma once

#include <cstdint>
#include <string>

namespace year {

// The scenario text of `steps` steps drawn from `seed`: the same seed gives the same text. With
// `stray_step` set, the books get one fen behind the windows' back after that step, which the next
// look at the balances must catch.
std::string year_script(std::uint64_t seed, int steps, int stray_step = -1);

}  // namespace year
