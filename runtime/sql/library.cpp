#include "runtime/sql/library.h"

#include <sqlite3.h>

namespace rt::sql {

// Without a lookaside of its own, SQLite allocates for many a row and value; counting its memory
// would lock a mutex at each allocation and each release, and no one here reads those counts.
void prepare_library() {
    static const bool prepared = [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        return true;
    }();
    (void)prepared;
}

}  // namespace rt::sql
