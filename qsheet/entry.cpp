// The entry point of the workbook library: offers the export and its windows by name.
#include "runtime/objects/registry.h"

STOCKBOOK_LIBRARY_ENTRY { (void)registry; }
