// The entry point of the system library: offers its windows and functions by name.
#include "runtime/objects/registry.h"

STOCKBOOK_LIBRARY_ENTRY { (void)registry; }
