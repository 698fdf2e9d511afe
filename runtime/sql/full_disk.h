// For tests: a disk that fills up under the books. Once installed, every file that SQLite opens
// afterwards goes through it, and writes pass untouched until it is armed.
#pragma once

#include <functional>
#include <optional>

namespace rt::sql::full_disk {

// Makes the wrapping file system the default; files opened before keep their own. Idempotent.
void install();

// From the nth write on (counted from now), writes fail as on a full disk: the nth writes half of
// its bytes first, as a disk does that fills in the middle of a write, and `struck` is called.
// nullopt frees the disk again.
struct Budget {
    int write = 1;
    std::function<void()> struck;
};
void arm(std::optional<Budget> budget);

// Writes counted since arm().
int writes_counted();

}  // namespace rt::sql::full_disk
