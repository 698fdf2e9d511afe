// The columns of a print given the sheet's free width: a column whose text does not fit it grows
// into the room that the bands leave at the right of the sheet, and what stands to its right moves
// along, before any text is set smaller or in more lines.
#pragma once

#include "runtime/services/printing.h"

namespace rt::print {

// The plan's columns are the stretches between neighbouring edges of its items, every item's left
// and right edge cutting the bands across; a text asks for room where its box is one of them (a
// heading, the cells below it, their total). A box over several (a title, a document's field)
// asks for none and stretches with those it spans, as lines and frames do.
// The room between the widest band and the sheet's right margin goes first to the columns whose
// figures would be set smaller (`Shortfall::figures`), then to those whose texts would take more
// lines, each time shared evenly and never more to a column than it lacks. A plan as wide as its
// sheet or wider is answered as it is: its figures are set smaller, whole.
Plan widen_columns(Plan plan);

}  // namespace rt::print
