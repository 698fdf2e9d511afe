/*
 * Binds grid events to callbacks that outlive this call: the grid, lines, hint line and column
 * hints are held by reference, so they must last as long as the handlers.
 */
#include "common/trade/line_events.h"

#include "common/trade/hint_line.h"
#include "common/trade/line_grid.h"
#include "common/trade/stock_tip.h"
#include "runtime/windows/datawindow.h"

namespace trade {

void wire_line_events(rt::DataWindow& grid, LineGrid& lines, StockTip* tip, HintLine& hint,
                      const std::vector<ColumnHint>& hints, std::function<void()> changed,
                      std::function<void()> entered) {
    grid.on("itemchanged", [&grid, changed = std::move(changed)] {
        grid.accept_text();
        changed();
    });
    grid.on("ue_enter", [entered = std::move(entered)] {
        entered();
        // The -1 tells the grid that Enter is dealt with, so its own move does not follow.
        return -1;
    });
    if (tip) grid.on("clicked", [tip] { tip->clicked(); });
    grid.on("doubleclicked", [&lines] { lines.double_clicked(); });
    grid.on("ue_mousemove", [&grid, &hint, &hints] { hint.show_column(hints, grid.get_object_at_pointer()); });
}

}  // namespace trade
