// The bands in report order: the header, every detail block with the group trailers and headers at its changes
// of group, the closing trailers and the summary; then the bordered block, the footer and the title rows that
// repeat on every page.
#include <algorithm>
#include <cmath>

#include "qsheet/export/answers.h"
#include "qsheet/export/exporter.h"
#include "qsheet/workbook/workbook.h"
#include "qsheet/worksheet/worksheet.h"
#include "runtime/datawindow/datastore.h"
#include "runtime/services/grid_print.h"
#include "runtime/windows/application.h"
#include "runtime/windows/backend.h"
#include "runtime/windows/datawindow.h"
#include "runtime/windows/message_box.h"

namespace qsheet {

namespace {

std::string level_band(const char* kind, int level) { return std::string(kind) + "." + std::to_string(level); }

}  // namespace

bool n_cst_dw2excel::write_bands(int levels) {
    const long row_count = idw_source->row_count();
    long counter = of_write_band(0, "header", row_count > 0 ? 1 : 0);
    const long per_detail = std::max(1L, to_long(describe("datawindow.rows_per_detail")));
    auto height = [&](const char* kind, int level) {
        return to_long(describe("datawindow." + level_band(kind, level) + ".height"));
    };
    // Where each group of each level starts, worked out once.
    std::vector<std::vector<char>> starts(static_cast<std::size_t>(levels), std::vector<char>(row_count + 2, 0));
    for (int level = 1; level <= levels; ++level)
        for (long r : idw_source->group_starts(level))
            if (r >= 1 && r <= row_count) starts[level - 1][r] = 1;
    auto band = [&](const std::string& name, long row) {
        counter += of_write_band(counter, name, row);
        return !ib_too_many_rows;
    };
    for (long j = 1; j <= row_count; j += per_detail) {
        rt::still_working(j - 1, row_count);
        if (!ib_group_bands) {
            if (j == 1)
                for (int n = 1; n <= levels; ++n)
                    if (height("header", n) > 0 && !band(level_band("header", n), j)) return false;
        } else {
            // The outermost level that changes here: every level inside it changes too. Trailers close innermost
            // first, then one page break, then the headers open outermost first.
            int changed = 0;
            for (int n = 1; n <= levels && !changed; ++n)
                if (starts[n - 1][j]) changed = n;
            if (changed) {
                if (j != 1) {
                    bool page_break = false;
                    for (int n = levels; n >= changed; --n) {
                        if (height("trailer", n) > 0 && !band(level_band("trailer", n), j - 1)) return false;
                        if (n - 1 < static_cast<int>(ib_group_newpage.size()) && ib_group_newpage[n - 1])
                            page_break = true;
                    }
                    if (page_break) inv_worksheet->of_add_page_break(counter);
                }
                if (il_freeze_mode != 1 || j == 1)
                    for (int n = changed; n <= levels; ++n)
                        if (height("header", n) > 0 && !band(level_band("header", n), j)) return false;
            }
        }
        if (!band("detail", j)) return false;
    }
    for (int n = levels; n >= 1; --n)
        if (!band(level_band("trailer", n), row_count)) return false;
    if (!band("summary", row_count)) return false;
    draw_block_and_merges(counter);
    if (!band("footer", row_count)) return false;
    of_close_measure();
    repeat_and_freeze(levels);
    return true;
}

void n_cst_dw2excel::draw_block_and_merges(long counter) {
    if (il_grid_firstrow < 1) il_grid_firstrow = il_detail_firstrow;
    if (!ib_grid_by_objects) return;
    // Cells count from 1, so the first row after the summary is the block's last.
    if (il_grid_lastrow < 1) il_grid_lastrow = counter;
    FormatChange boxed;
    if (il_lastcol >= 1 && il_grid_firstrow >= 1 && il_grid_firstrow < il_grid_lastrow)
        for (long r = il_grid_firstrow; r <= il_grid_lastrow; ++r)
            for (long c = il_firstcol; c <= il_lastcol; ++c) {
                inv_worksheet->of_get_cell(r, c)->of_edit_format(boxed, [](n_qsheet_format& f) {
                    f.ii_border_left = f.ii_border_right = f.ii_border_top = f.ii_border_bottom = 1;
                });
            }
    for (const MergeRow& m : tables.mergecells) {
        if (m.endrow - m.startrow <= 0) continue;
        for (long r = m.startrow; r <= m.endrow; ++r)
            for (long c = m.startcol; c <= m.endcol; ++c) {
                inv_worksheet->of_get_cell(r, c)->of_edit_format([&](n_qsheet_format& f) {
                    if (r != m.endrow) f.ii_border_bottom = 0;
                    if (r != m.startrow) f.ii_border_top = 0;
                });
            }
    }
}

void n_cst_dw2excel::repeat_and_freeze(int levels) {
    if (il_freeze_mode == 0) return;
    auto rows_of = [&](const std::string& band) {
        long rows = 0;
        for (const ObjectRow& o : tables.objects)
            if (o.band == band) rows = std::max(rows, o.endrow);
        return rows;
    };
    long count = rows_of("header");
    if (il_freeze_mode == 1)
        for (int n = 1; n <= levels; ++n) count += rows_of(level_band("header", n));
    if (count <= 0) return;
    inv_worksheet->of_repeat_rows(0, static_cast<std::uint16_t>(count - 1));
    inv_worksheet->of_freeze_panes(static_cast<std::uint16_t>(count), 0, static_cast<std::uint16_t>(count), 0);
}

void n_cst_dw2excel::page_setup() {
    inv_worksheet->of_set_paper(static_cast<std::uint16_t>(to_long(describe("datawindow.print.paper.size"))));
    // The sheet takes its paper as the report's print does: across where the report is wider than
    // an upright page, and never wider than the paper, however many pages long.
    const bool across = describe("datawindow.print.orientation") == "1" || rt::print::prints_across(*idw_source);
    inv_worksheet->of_set_orientation(across ? 0 : 1);
    inv_worksheet->of_set_print_scale(to_long(describe("datawindow.zoom ")));
    inv_worksheet->of_fit_to_pages(1, 0);
    auto inches = [&](const char* side) {
        double m = static_cast<double>(to_long(describe(std::string("datawindow.print.margin.") + side)));
        if (is_units == "0") return static_cast<double>(units_to_pixels(static_cast<long>(m), Axis::x)) * 0.0104;
        if (is_units == "1") return m * 0.0104;
        if (is_units == "2") return m / 1000;
        if (is_units == "3") return m / 1000 / 2.54;
        return m;
    };
    inv_worksheet->of_set_margin_left(inches("left"));
    inv_worksheet->of_set_margin_right(inches("right"));
    inv_worksheet->of_set_margin_top(inches("top"));
    inv_worksheet->of_set_margin_bottom(inches("bottom"));
}

void n_cst_dw2excel::tell_finished(const std::string& file_name) {
    if (!ib_open_prompt) {
        rt::message_box("提示", "报表已成功导出!文件路径为：" + file_name);
        return;
    }
    std::string question = "\r\n报表已成功导出到< " + file_name + " >!\r\n你是否需要现在就打开这个Excel文件?\r\n\r\n";
    if (rt::message_box("提示", question, rt::Icon::question, rt::Buttons::yes_no, 2) != 1) return;
    if (!rt::backend().open_file(file_name))
        rt::message_box("提示", "不能运行Excel程序,请检查是否已安装Microsoft Excel软件!");
}

int GridExport::export_grid(rt::DataWindow& grid, const std::string& file, const rt::ExportOptions& options) {
    if (grid.accept_text() < 0) return -1;
    n_cst_dw2excel exporter;
    exporter.of_set_tip(options.wait_window, options.wait_text);
    exporter.of_set_open_prompt(options.open_prompt);
    exporter.of_set_freeze_mode(options.freeze_mode);
    return exporter.of_export(&grid, file);
}

}  // namespace qsheet
