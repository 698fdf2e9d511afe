/*
 * Turns a sheet's settings into records and keeps them in two buffers, head and body, which
 * of_write_stream later writes in that order. Most settings wait in fields until of_close_sheet
 * calls the of_store_ methods in a fixed sequence. Appending through of_append_head or
 * of_append_body also adds the bytes to il_datasize, so a record put into a buffer by another way
 * would be missing from that count. A position outside the sheet marks the whole sheet as failed.
 */
#include "qsheet/worksheet/worksheet.h"

#include "qsheet/workbook/workbook.h"
#include "runtime/services/compound_file.h"
#include "runtime/windows/message_box.h"

namespace qsheet {

// Only a pointer to the workbook is kept, and later calls read and write through it, so the
// workbook has to outlive the sheet.
n_qsheet_worksheet::n_qsheet_worksheet(n_qsheet_workbook& workbook) : inv_workbook(&workbook) {}

n_qsheet_worksheet::~n_qsheet_worksheet() = default;

template <class Value>
const Value* n_qsheet_worksheet::Remembered<Value>::find(std::uint32_t key) const {
    // A key past the end and an empty element both mean that nothing was stored. For an optional
    // Value, a non-null result may still point to an empty optional: a width remembered as unset.
    if (key >= values.size() || !values[key]) return nullptr;
    return &*values[key];
}

template <class Value>
void n_qsheet_worksheet::Remembered<Value>::store(std::uint32_t key, Value value) {
    // The cast comes before the addition, so that the largest 32-bit key does not wrap to size 0.
    // Growing may move the elements, which ends the life of pointers got from find.
    if (key >= values.size()) values.resize(std::size_t(key) + 1);
    values[key] = value;
}

// The member bodies stand in this source file, so a new value type needs its own line here before
// other sources can link to it.
template struct n_qsheet_worksheet::Remembered<double>;
template struct n_qsheet_worksheet::Remembered<std::optional<double>>;
template struct n_qsheet_worksheet::Remembered<bool>;
template struct n_qsheet_worksheet::Remembered<const n_qsheet_format*>;

bool n_qsheet_worksheet::within(long row, long column, bool from_one) {
    long base = from_one ? 1 : 0;
    // Row 65536 is the last one when counting from 1, but already outside when counting from 0.
    bool inside = row >= base && row < long(sheet_rows) + base && column >= base && column < long(sheet_cols) + base;
    // Only the first refusal shows a message, with the position counted from 1 in either case;
    // later ones just return false.
    if (!inside && !ib_failed) {
        ib_failed = true;
        rt::message_box("Error",
                        "Sheet position outside range: row " + std::to_string(row + 1 - base) + ", column " +
                            std::to_string(column + 1 - base) + " (a sheet holds 65536 rows and 256 columns)",
                        rt::Icon::stop);
    }
    return inside;
}

int n_qsheet_worksheet::append(n_qsheet_data& buffer, std::string_view record) {
    if (record.size() > iui_limit) {
        // The size is counted after of_add_continue, since its result is what lands in the buffer.
        // A record of exactly iui_limit bytes is appended as it is.
        Bytes pieces = of_add_continue(Bytes(record), iui_limit);
        il_datasize += std::uint32_t(pieces.size());
        return buffer.of_append(pieces);
    }
    il_datasize += std::uint32_t(record.size());
    return buffer.of_append(record);
}

int n_qsheet_worksheet::of_append_head(std::string_view record) { return append(inv_head_data, record); }

int n_qsheet_worksheet::of_store_bof(std::uint16_t type) {
    Record r(0x0809);
    r.v(inv_workbook->ii_biff_version).v(type).v(0x18AF).v(0x07CD).V(0x4041).V(0x0106);
    return of_append_head(std::move(r).finish());
}

int n_qsheet_worksheet::of_store_dimensions() {
    Record r(0x0200);
    r.V(0).V(0).v(0).v(256).v(0);
    return of_append_head(std::move(r).finish());
}

// The end record goes to the body, because the body is written after the head.
int n_qsheet_worksheet::of_store_eof() { return of_append_body(std::move(Record(0x000A)).finish()); }

int n_qsheet_worksheet::of_close_sheet() {
    if (ib_closed) return 1;  // the records are laid once
    // The flag also turns of_get_cell away from its quick path, so later requests all reach
    // make_cell.
    ib_closed = true;
    of_store_bof(0x0010);
    if (!inv_colinfo.empty()) {
        of_store_defcolwidth();
        // Last call first. A later call's columns are left out of every earlier record, so that a reader that
        // lets the last record win still shows what was set last; a record left with no column is not written.
        std::array<std::uint64_t, 4> covered{};
        // One bit per column, 4 x 64 = 256 in all: column 70 is bit 6 of word 1. Column numbers
        // must stay below 256.
        auto taken = [&](unsigned c) { return (covered[c / 64] >> (c % 64) & 1) != 0; };
        for (auto it = inv_colinfo.rbegin(); it != inv_colinfo.rend(); ++it) {
            const n_qsheet_colinfo& column = **it;
            if (column.iui_firstcol > column.iui_lastcol) {
                of_store_colinfo(column);  // a reversed range claims no column
                continue;
            }
            for (unsigned c = column.iui_firstcol; c <= column.iui_lastcol;) {
                if (taken(c)) {
                    ++c;
                    continue;
                }
                // Each run of free columns becomes one record. If columns 0 to 9 were set first
                // and 3 to 5 later, 3 to 5 is written first, then 0 to 2 and 6 to 9.
                unsigned last = c;
                while (last < column.iui_lastcol && !taken(last + 1)) ++last;
                store_colinfo(column, std::uint16_t(c), std::uint16_t(last));
                c = last + 1;
            }
            // Marked only after the runs are written; marked earlier, the record would find its
            // own columns taken and write nothing.
            for (unsigned c = column.iui_firstcol; c <= column.iui_lastcol; ++c)
                covered[c / 64] |= std::uint64_t(1) << (c % 64);
        }
    }
    of_store_printheaders();
    of_store_printgridlines();
    of_store_gridset();
    of_store_wsbool();
    of_store_hbreak();
    of_store_vbreak();
    of_store_setup();
    of_store_protect();
    of_store_password();
    of_store_dimensions();
    of_store_bottommargin();
    of_store_topmargin();
    of_store_rightmargin();
    of_store_leftmargin();
    of_store_vcenter();
    of_store_hcenter();
    of_store_footer();
    of_store_header();
    of_store_window2();
    of_store_scl();
    of_store_cells();
    of_store_mergedcells();
    if (inv_panes) of_store_pane(*inv_panes);
    of_store_selection(inv_selection);
    of_store_eof();
    return 1;
}

int n_qsheet_worksheet::of_write_stream(rt::CompoundFile& stream) {
    bool ok = inv_head_data.of_write(stream) == 1;
    // Skipped when the head failed, so a body never follows an incomplete head.
    ok = ok && inv_body_data.of_write(stream) == 1;
    return ok ? 1 : -1;
}

int n_qsheet_worksheet::of_select() {
    ib_selected = true;
    return 1;
}

int n_qsheet_worksheet::of_activate() {
    int result = of_select();
    // The window record counts sheets from 0.
    if (result == 1) inv_workbook->ii_activesheet = std::int16_t(ii_index - 1);
    return result;
}

int n_qsheet_worksheet::of_set_first_sheet() {
    // ii_index counts from 1, so the third sheet stores 2. The field belongs to the workbook, and
    // the last sheet to call this wins.
    inv_workbook->ii_firstsheet = std::int16_t(ii_index - 1);
    return 1;
}

}  // namespace qsheet
