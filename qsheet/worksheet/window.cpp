// What the sheet tells the spreadsheet program about its window: frozen or split panes, selection, options, zoom.
#include <algorithm>
#include <cmath>

#include "qsheet/worksheet/worksheet.h"
#include "runtime/windows/message_box.h"

namespace qsheet {

// Holds panes, selection and zoom until the store methods write them. Freezing is a split with
// ib_frozen set, and that flag decides how of_store_pane reads the position and what
// of_store_window2 reports. With panes present, of_store_pane must run before of_store_selection,
// which writes the active pane worked out there.
int n_qsheet_worksheet::of_freeze_panes(std::uint16_t row, std::uint16_t column, std::optional<std::uint16_t> top_row,
                                        std::optional<std::uint16_t> left_col) {
    int result = of_split_panes(row, column, top_row, left_col);
    ib_frozen = true;
    return result;
}

int n_qsheet_worksheet::of_split_panes(double y, double x, std::optional<std::uint16_t> top_row,
                                       std::optional<std::uint16_t> left_col) {
    // The sheet has one panes object; a second call reuses it and replaces all four values, so a
    // scroll position left out is forgotten.
    if (!inv_panes) inv_panes = std::make_unique<n_qsheet_panes>();
    inv_panes->idb_y = y;
    inv_panes->idb_x = x;
    inv_panes->iui_top_row = top_row;
    inv_panes->iui_left_col = left_col;
    ib_frozen = false;
    return 1;
}

int n_qsheet_worksheet::of_set_selection(std::uint16_t first_row, std::int16_t first_col, std::uint16_t last_row,
                                         std::int16_t last_col) {
    inv_selection = {first_row, first_col, last_row, last_col};
    return 1;
}

int n_qsheet_worksheet::of_set_zoom(long zoom) {
    // A zoom outside the limits is refused and the former one stays.
    if (zoom < 10 || zoom > 400) {
        rt::message_box("Error", "Zoom factor outside range: 10-400", rt::Icon::stop);
        return -1;
    }
    ii_zoom = std::int16_t(zoom);
    return 1;
}

int n_qsheet_worksheet::of_store_pane(const n_qsheet_panes& panes) {
    std::uint32_t x, y, top, left;
    if (ib_frozen) {
        y = std::uint32_t(std::trunc(panes.idb_y));
        x = std::uint32_t(std::trunc(panes.idb_x));
        // Frozen positions count rows and columns. Without a scroll position the lower pane starts
        // right after the frozen rows: freezing 1 row gives top 1, the second row counted from
        // zero.
        top = panes.iui_top_row.value_or(std::uint16_t(y));
        left = panes.iui_left_col.value_or(std::uint16_t(x));
    } else {
        top = panes.iui_top_row.value_or(0);
        left = panes.iui_left_col.value_or(0);
        // A split is given in measures, not cells, and converted: y = 30 gives 855, x = 10 gives
        // 1528.
        y = std::uint32_t(std::trunc(panes.idb_y * 20.0 + 255.0));
        x = std::uint32_t(std::trunc(panes.idb_x * 113.879 + 390.0));
    }
    x &= 0xFFFF, y &= 0xFFFF;
    // Picks the pane from the values as written, after the cut to 16 bits: freezing only rows
    // gives 2, only columns 1, both 0.
    ii_active_pane = std::int16_t(x != 0 && y != 0 ? 0 : x != 0 ? 1 : y != 0 ? 2 : 3);
    Record r(0x0041, 10);
    r.v(x).v(y).v(top).v(left).v(std::uint32_t(ii_active_pane));
    return of_append_body(std::move(r).finish());
}

int n_qsheet_worksheet::of_store_selection(const n_qsheet_selection& s) {
    // The range needs its corners in order, but the active cell stays the first corner as given:
    // rows 9 to 4 are written as 4 to 9 with row 9 active.
    auto [row_low, row_high] = std::minmax(s.iui_first_row, s.iui_last_row);
    auto [col_low, col_high] = std::minmax(s.ii_first_col, s.ii_last_col);
    Record r(0x001D, 15);
    r.C(std::uint32_t(ii_active_pane)).v(s.iui_first_row).v(std::uint16_t(s.ii_first_col)).v(0).v(1);
    r.v(row_low).v(row_high).C(std::uint32_t(col_low)).C(std::uint32_t(col_high));
    return of_append_body(std::move(r).finish());
}

int n_qsheet_worksheet::of_store_window2() {
    // None of the bits added below is set in this base, so adding acts as a bitwise or: gridlines
    // and frozen panes give 0x04BE.
    std::uint32_t options = 0x04B4;
    if (ib_screen_gridlines.value_or(false)) options += 0x0002;
    if (ib_frozen) options += 0x0008;
    if (ib_selected) options += 0x0200;
    Record r(0x023E, 18);
    r.v(options).v(0).v(0).v(64).v(0).v(0).v(0).V(0);
    return of_append_body(std::move(r).finish());
}

int n_qsheet_worksheet::of_store_scl() {
    // Full size needs no record; another zoom is written as a fraction, 75 as 75 over 100.
    if (ii_zoom == 100) return 1;
    return of_append_body(std::move(Record(0x00A0).v(std::uint16_t(ii_zoom)).v(100)).finish());
}

}  // namespace qsheet
