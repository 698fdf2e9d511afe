// The entry point of the workbook library: offers the export, its windows and the bit functions by name.
#include "qsheet/text/bits.h"
#include "qsheet/windows/windows.h"
#include "runtime/objects/registry.h"

STOCKBOOK_LIBRARY_ENTRY {
    qsheet::offer_bit_functions(registry);
    qsheet::offer_export(registry);
}
