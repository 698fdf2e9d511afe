// The events of a document's line grid that every document window handles alike, wired once.
#pragma once

#include <functional>
#include <vector>

#include "common/trade/trade_document.h"

namespace rt {
class DataWindow;
}

namespace trade {

class LineGrid;
class StockTip;
class HintLine;

// The typed value is taken before `changed` runs, so that every rule reads the line as it now
// stands; Enter runs `entered` in place of the grid's own move; a click shows the stock tip, a
// double click the look-ups, and the hint line follows the column under the mouse pointer. A grid
// without a stock tip (`tip` null) shows none.
void wire_line_events(rt::DataWindow& grid, LineGrid& lines, StockTip* tip, HintLine& hint,
                      const std::vector<ColumnHint>& hints, std::function<void()> changed,
                      std::function<void()> entered);

}  // namespace trade
