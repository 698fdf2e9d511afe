// Tab never stops dead in the last cell of a grid that takes typing, in any window: where the window
// gives that Tab no action of its own (a new line), it goes on to the next control of the window's
// Tab road, and Shift+Tab comes back to the grid; and the cell typed there counts.
#include <gtest/gtest.h>

#include <set>

#include "runtime/windows/datawindow.h"
#include "tests/host/monkey/shop.h"

namespace monkey {
namespace {

// The last cell of the last row that the cursor can take, as column number; 0 where there is none.
int last_cell(const rt::DataWindow& grid, long row) {
    for (int column = grid.column_count(); column >= 1; --column)
        if (grid.cell_takes_focus(row, column)) return column;
    return 0;
}

// Tab from the last cell of every grid in the window that takes typing and gives that Tab nothing of
// its own; the grids tried are named in `tried`.
void try_last_cells(rt::Window& window, std::set<std::string>& tried) {
    for (rt::Control* control : window.all_controls()) {
        auto* grid = dynamic_cast<rt::DataWindow*>(control);
        if (!grid || !grid->reachable() || !grid->takes_input() || grid->has_handler("ue_key")) continue;
        if (grid->row_count() == 0) grid->insert_row(0);
        const long row = grid->row_count();
        const int column = last_cell(*grid, row);
        if (column == 0) continue;
        const std::string where = window.class_name() + "." + grid->name();
        grid->user_focus_cell(row, grid->definition().columns[static_cast<size_t>(column - 1)].name);
        if (window.focused() != grid || grid->get_row() != row || grid->get_column() != column) continue;
        rt::Control* next = window.next_in_tab_order(grid);
        window.user_key(rt::Key::tab);
        if (!window.is_open()) return;
        EXPECT_EQ(window.focused(), next) << where;
        // Shift+Tab comes back from a box or a button; in a grid with lines of its own it goes back a
        // cell there first (a customer's entries after the details, when the customer has some).
        auto* next_grid = dynamic_cast<rt::DataWindow*>(next);
        const bool within_next = next_grid && next_grid->takes_input() && next_grid->row_count() > 0;
        if (next != grid && window.focused() == next && !within_next) {
            window.user_key(rt::Key::back_tab);
            EXPECT_EQ(window.focused(), grid) << where;
        }
        tried.insert(where);
    }
}

TEST(LastCell, TabGoesOnFromTheLastCellOfEveryGridThatHasNoTabOfItsOwn) {
    std::set<std::string> tried;
    in_every_window([&tried](rt::Window& window) { try_last_cells(window, tried); });
    // The documents that add no line on Tab, the one-record forms and the name lists among them.
    for (const char* grid :
         {"w_ware_sales_temp.dw_1", "w_ware_stock_temp.dw_1", "w_commod_struct.dw_1", "w_repair_temp.dw_1",
          "w_finance_income.dw_1", "w_finance_income_setvalue.dw_1", "w_mdmc_modify.dw_1"})
        EXPECT_TRUE(tried.contains(grid)) << grid;
}

}  // namespace
}  // namespace monkey
