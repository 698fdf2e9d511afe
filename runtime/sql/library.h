// SQLite's settings for the whole process, made before its first use in it.
#pragma once

namespace rt::sql {

// Idempotent; to be called before anything else in the process touches SQLite, since SQLite takes
// these settings only before it is first initialised.
void prepare_library();

}  // namespace rt::sql
