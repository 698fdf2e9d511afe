// A grid's print: its definition's bands laid out with its rows, as the page model takes them.
#pragma once

#include "runtime/datawindow/datastore.h"
#include "runtime/services/printing.h"

namespace rt::print {

// The heading (header band), one band per shown row (with the headers and trailers of its groups),
// the summary and the footer, with every column, computed field and text as the grid shows it.
// Hidden columns are left out with their headings and totals.
Plan plan(const dw::DataStore& grid);

// Whether the grid prints across its paper: where its definition asks it, or where it is wider than
// an upright page.
bool prints_across(const dw::DataStore& grid);

// Lays the grid on pages and prints it; a failure is reported. Answers whether it printed.
bool print_grid(const dw::DataStore& grid);

}  // namespace rt::print
