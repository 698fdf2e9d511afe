// Column widths, formats and hidden states: one COLINFO record per call, after DEFCOLWIDTH at the head of the sheet.
#include <algorithm>
#include <cmath>

#include "qsheet/workbook/workbook.h"
#include "qsheet/worksheet/worksheet.h"

namespace qsheet {

// Queues one COLINFO entry per call and remembers width, format and hidden state per column. The
// single-column setters change one property, read the other two back from that memory and come
// here, so each adds a new entry and edits none. A range that fails the check leaves queue and
// memory as they were. The store methods turn entries into record bytes.
int n_qsheet_worksheet::of_set_columns(long first, long last, std::optional<double> width,
                                       const n_qsheet_format* format, std::optional<bool> hidden) {
    if (!within(0, first, false) || !within(0, last, false)) return -1;
    auto column = std::make_unique<n_qsheet_colinfo>();
    column->iui_firstcol = std::uint16_t(first);
    column->iui_lastcol = std::uint16_t(last);
    column->idb_width = width;
    if (format) {
        column->inv_format = std::make_unique<n_qsheet_format>(*format);
        column->xf = std::uint16_t(inv_workbook->of_add_format(*column->inv_format) + 14);
    }
    column->ib_hidden = hidden;
    inv_colinfo.push_back(std::move(column));
    for (long c = first; c <= last; ++c) {
        // The width is stored even when absent, so a call without one makes these columns forget
        // an earlier width; hidden state and format are overwritten only when given.
        col_width_.store(std::uint32_t(c), width);
        if (hidden) col_hidden_.store(std::uint32_t(c), *hidden);
        // Keeps the caller's pointer, while the queued entry owns a copy: the format must outlive
        // later single-column calls that read it back.
        if (format) col_format_.store(std::uint32_t(c), format);
    }
    return 1;
}

int n_qsheet_worksheet::of_set_column_width(long column, double width) {
    const n_qsheet_format* const* format = col_format_.find(std::uint32_t(column));
    const bool* hidden = col_hidden_.find(std::uint32_t(column));
    return of_set_columns(column, column, width, format ? *format : nullptr,
                          hidden ? std::optional<bool>(*hidden) : std::nullopt);
}

// A width carried over by the format and hidden setters counts in whole characters.
static std::optional<double> carried_width(const std::optional<double>* width) {
    // A null pointer means the column was never set, an empty optional that it was set without a
    // width; both end as the default width.
    if (!width || !*width) return std::nullopt;
    // A remembered 12.7 is carried over as 12, and 12 is then what the memory holds.
    return double(std::uint16_t(std::trunc(std::clamp(**width, 0.0, 65535.0))));
}

int n_qsheet_worksheet::of_set_column_format(long column, const n_qsheet_format* format) {
    const bool* hidden = col_hidden_.find(std::uint32_t(column));
    return of_set_columns(column, column, carried_width(col_width_.find(std::uint32_t(column))), format,
                          hidden ? std::optional<bool>(*hidden) : std::nullopt);
}

int n_qsheet_worksheet::of_set_column_hidden(long column, bool hidden) {
    const n_qsheet_format* const* format = col_format_.find(std::uint32_t(column));
    return of_set_columns(column, column, carried_width(col_width_.find(std::uint32_t(column))),
                          format ? *format : nullptr, hidden);
}

std::uint16_t n_qsheet_worksheet::of_col_width_units(std::optional<double> width) {
    // No width is the default width of 8 characters; a width beyond 255 characters is 255, as Excel allows.
    double w = std::clamp(width.value_or(8.0), 0.0, 255.0);
    // NaN passes through clamp unchanged, so it is caught here, before the conversion to an
    // integer.
    if (std::isnan(w)) w = 8.0;
    double n = std::trunc(w);
    double f = w - n;
    // Width 10.5 gives 10.72 * 256 + 128 = 2872; below one character the padding is left out, so
    // 0.5 gives 230.
    double units = n > 0 ? (n + 0.72) * 256 + f * 256 : f * 256 * 1.8;
    return std::uint16_t(std::min(units, 65535.0));
}

int n_qsheet_worksheet::of_store_defcolwidth() { return of_append_head(std::move(Record(0x0055).v(8)).finish()); }

int n_qsheet_worksheet::of_store_colinfo(const n_qsheet_colinfo& column) {
    return store_colinfo(column, column.iui_firstcol, column.iui_lastcol);
}

int n_qsheet_worksheet::store_colinfo(const n_qsheet_colinfo& column, std::uint16_t first, std::uint16_t last) {
    Record r(0x007D, 11);
    r.v(first).v(last).v(of_col_width_units(column.idb_width));
    r.v(column.inv_format ? column.xf : 15).v(column.ib_hidden.value_or(false) ? 1 : 0).C(0);
    return of_append_head(std::move(r).finish());
}

}  // namespace qsheet
