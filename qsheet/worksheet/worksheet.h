// One worksheet of the workbook: cells, merged ranges, column and row settings, page breaks, page setup, print and
// view options, protection, print titles, panes and selection. Rows and pictures go to the record buffers at once;
// everything else is laid into them, in the format's fixed order, when the workbook closes the sheet.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "qsheet/api.h"
#include "qsheet/text/record.h"
#include "qsheet/text/subroutines.h"
#include "qsheet/text/ulong_set.h"
#include "qsheet/workbook/data.h"
#include "qsheet/workbook/format.h"
#include "qsheet/worksheet/cell.h"

namespace rt {
class CompoundFile;
}

namespace qsheet {

class n_qsheet_workbook;

// The sheet's size in BIFF8.
inline constexpr std::uint32_t sheet_rows = 65536;
inline constexpr std::uint32_t sheet_cols = 256;

class QSHEET_API n_qsheet_colinfo {
  public:
    std::uint16_t iui_firstcol = 0;
    std::uint16_t iui_lastcol = 0;
    std::optional<double> idb_width;
    std::unique_ptr<n_qsheet_format> inv_format;
    std::optional<bool> ib_hidden;
    std::uint16_t xf = 15;
};

class QSHEET_API n_qsheet_panes {
  public:
    double idb_x = 0;
    double idb_y = 0;
    std::optional<std::uint16_t> iui_top_row;
    std::optional<std::uint16_t> iui_left_col;
};

class QSHEET_API n_qsheet_selection {
  public:
    std::uint16_t iui_first_row = 0;
    std::int16_t ii_first_col = 0;
    std::uint16_t iui_last_row = 0;
    std::int16_t ii_last_col = 0;
};

// One merged range, 1-based and inclusive, as the merge store holds it.
struct MergeRange {
    long beginrow = 0;
    long begincol = 0;
    long endrow = 0;
    long endcol = 0;
    long startrow = 0;
    long startcol = 0;
};
using d_dw2qsheet_mergecells = std::vector<MergeRange>;

class QSHEET_API n_qsheet_worksheet {
  public:
    explicit n_qsheet_worksheet(n_qsheet_workbook& workbook);
    ~n_qsheet_worksheet();
    n_qsheet_worksheet(const n_qsheet_worksheet&) = delete;
    n_qsheet_worksheet& operator=(const n_qsheet_worksheet&) = delete;

    // Record order and writing.
    int of_close_sheet();
    int of_close() { return of_close_sheet(); }
    int of_write_stream(rt::CompoundFile& stream);
    int of_activate();
    int of_select();
    int of_set_first_sheet();
    const std::string& of_get_name() const { return is_name; }
    const std::u16string& of_get_name_utf16() const { return iblb_name; }
    // Hands over iblb_data once; nothing fills it.
    Bytes of_get_data() { return std::exchange(iblb_data, Bytes()); }
    // False once the sheet was asked for something beyond its size; the workbook then writes no file.
    bool of_is_valid() const { return !ib_failed; }

    // Record buffers and frame records.
    int of_append_head(std::string_view record);
    int of_append_body(std::string_view record) {
        // A cell's record is short: it goes straight into the buffer.
        if (record.size() > iui_limit) return append(inv_body_data, record);
        il_datasize += std::uint32_t(record.size());
        return inv_body_data.of_append(record);
    }
    int of_store_bof(std::uint16_t type);
    int of_store_dimensions();
    int of_store_eof();

    // Cells: rows and columns count from 1.
    inline n_qsheet_cell* of_get_cell(long row, long column);
    bool of_find_cell(long row, long column, n_qsheet_cell*& cell);
    void of_mark_merged(long row, long column);
    int of_store_cells();

    // Columns, counted from 0.
    int of_set_columns(long first, long last, std::optional<double> width, const n_qsheet_format* format,
                       std::optional<bool> hidden);
    int of_set_column_width(long column, double width);
    int of_set_column_width(long column, long width) { return of_set_column_width(column, double(width)); }
    int of_set_column_format(long column, const n_qsheet_format* format);
    int of_set_column_hidden(long column, bool hidden);
    static std::uint16_t of_col_width_units(std::optional<double> width);
    int of_store_defcolwidth();
    int of_store_colinfo(const n_qsheet_colinfo& column);

    // Page breaks, before a row or a column counted from 0.
    int of_add_page_break(long row);
    int of_add_vertical_page_break(long column);
    static int of_sort_page_breaks(std::vector<std::uint16_t>& breaks);
    int of_store_hbreak();
    int of_store_vbreak();

    // Page setup.
    int of_set_paper(std::uint16_t code = 0);
    int of_set_orientation(std::int16_t orientation);
    int of_set_landscape() { return of_set_orientation(0); }
    int of_set_print_scale(long scale);
    int of_fit_to_pages(std::uint16_t width, std::uint16_t height);
    int of_set_margin_left(double inches);
    int of_set_margin_right(double inches);
    int of_set_margin_top(double inches);
    int of_set_margin_bottom(double inches);
    int of_set_margins(double inches);
    int of_set_margins_lr(double inches);
    int of_set_margins_tb(double inches);
    int of_store_setup();
    int of_store_bottommargin();
    int of_store_topmargin();
    int of_store_rightmargin();
    int of_store_leftmargin();

    // Page header and footer.
    int of_set_header(std::u16string text, std::optional<double> margin = std::nullopt);
    int of_set_header(std::string_view text, std::optional<double> margin = std::nullopt);
    int of_set_footer(std::u16string text, std::optional<double> margin = std::nullopt);
    int of_set_footer(std::string_view text, std::optional<double> margin = std::nullopt);
    int of_store_header();
    int of_store_footer();

    // Print and view options.
    int of_set_hcenter(bool center = true);
    int of_set_vcenter(bool center = true);
    int of_set_gridlines(std::optional<std::uint16_t> option);
    int of_set_print_headers(std::optional<bool> print);
    int of_store_printheaders();
    int of_store_printgridlines();
    int of_store_gridset();
    int of_store_wsbool();
    int of_store_vcenter();
    int of_store_hcenter();

    // Protection.
    int of_set_protection(std::string_view password);
    std::uint32_t of_password_hash(std::string_view password) const;
    int of_store_protect();
    int of_store_password();

    // Print area and repeated rows and columns, counted from 0.
    int of_set_print_area(std::uint16_t first_row, std::int16_t first_col, std::uint16_t last_row,
                          std::int16_t last_col);
    int of_repeat_rows(std::uint16_t first_row, std::uint16_t last_row);
    int of_repeat_columns(std::int16_t first_col, std::int16_t last_col);
    int of_store_externcount(std::uint16_t count);
    int of_store_externsheet(std::string_view sheet_name);

    // Panes, selection and window, counted from 0.
    int of_freeze_panes(std::uint16_t row, std::uint16_t column, std::optional<std::uint16_t> top_row = std::nullopt,
                        std::optional<std::uint16_t> left_col = std::nullopt);
    int of_split_panes(double y, double x, std::optional<std::uint16_t> top_row = std::nullopt,
                       std::optional<std::uint16_t> left_col = std::nullopt);
    int of_set_selection(std::uint16_t first_row, std::int16_t first_col, std::uint16_t last_row,
                         std::int16_t last_col);
    int of_set_selection(std::uint16_t row, std::int16_t column) { return of_set_selection(row, column, row, column); }
    int of_set_zoom(long zoom);
    int of_store_pane(const n_qsheet_panes& panes);
    int of_store_selection(const n_qsheet_selection& selection);
    int of_store_window2();
    int of_store_scl();

    // Rows, counted from 0.
    int of_set_row(long row, std::optional<double> height, const n_qsheet_format* format, std::optional<bool> hidden);
    int of_set_row_height(long row, double height) { return of_set_row(row, height, nullptr, std::nullopt); }
    int of_set_row_height(long row, long height) { return of_set_row(row, double(height), nullptr, std::nullopt); }
    int of_set_row_format(long row, const n_qsheet_format* format) {
        return of_set_row(row, std::nullopt, format, std::nullopt);
    }
    int of_set_row_hidden(long row, bool hidden) { return of_set_row(row, std::nullopt, nullptr, hidden); }
    static std::uint16_t of_convert_row_height(double height);

    // Merged ranges: rows and columns count from 1.
    void of_merge_range(long first_row, long first_col, long last_row, long last_col);
    int of_store_mergedcells();

    // Bitmaps.
    int of_insert_bitmap(std::uint16_t row, std::uint16_t column, const std::string& file, std::uint16_t x = 0,
                         std::uint16_t y = 0, double scale_x = 1.0, double scale_y = 1.0);
    int of_process_bitmap(const std::string& file, std::int32_t& width, std::int32_t& height, std::int32_t& size,
                          Bytes& data);
    int of_position_image(std::uint16_t column, std::uint16_t row, std::uint16_t x, std::uint16_t y,
                          std::uint16_t width, std::uint16_t height);
    int of_store_obj_picture(std::uint16_t first_col, std::uint16_t first_col_offset, std::uint16_t top_row,
                             std::uint16_t top_row_offset, std::uint16_t last_col, std::uint16_t last_col_offset,
                             std::uint16_t bottom_row, std::uint16_t bottom_row_offset);

    std::string is_name;
    n_qsheet_subroutines inv_subroutines;
    std::uint16_t ii_index = 0;
    bool ib_selected = false;
    std::uint32_t il_offset = 0;
    std::uint32_t il_datasize = 0;
    Bytes iblb_data;
    std::optional<std::uint16_t> il_print_firstrow;
    std::optional<std::uint16_t> il_print_lastrow;
    std::optional<std::int16_t> il_print_firstcol;
    std::optional<std::uint16_t> il_repeat_firstrow;
    std::optional<std::uint16_t> il_repeat_lastrow;
    std::optional<std::int16_t> il_repeat_firstcol;
    std::optional<std::int16_t> il_repeat_lastcol;
    std::optional<std::int16_t> il_print_lastcol;
    std::u16string iblb_name;
    std::int16_t ii_active_pane = 3;
    bool ib_frozen = false;
    std::uint16_t iui_paper_size = 9;  // A4
    std::int16_t ii_orientation = 1;   // portrait
    std::u16string iblb_header;
    std::u16string iblb_footer;
    std::uint16_t iui_vcenter = 0;
    std::uint16_t iui_hcenter = 0;
    double idb_margin_header = 0.5;
    double idb_margin_footer = 0.5;
    double idb_margin_left = 0.75;
    double idb_margin_right = 0.75;
    double idb_margin_top = 1.0;
    double idb_margin_bottom = 1.0;
    std::optional<bool> ib_print_gridlines = false;
    std::optional<bool> ib_screen_gridlines = true;
    std::optional<bool> ib_print_headers = false;
    bool ib_fit_page = false;
    std::uint16_t iui_fit_width = 1;
    std::uint16_t iui_fit_height = 1;
    std::vector<std::uint16_t> iui_hbreaks;
    std::vector<std::uint16_t> iui_vbreaks;
    bool ib_protect = false;
    std::string is_password;
    std::int16_t ii_zoom = 100;
    std::int16_t ii_print_scale = 100;
    std::uint16_t iui_limit = record_limit;
    n_qsheet_workbook* inv_workbook;
    const n_qsheet_format* inv_url_format = nullptr;
    std::vector<std::unique_ptr<n_qsheet_colinfo>> inv_colinfo;
    n_qsheet_selection inv_selection;
    std::unique_ptr<n_qsheet_panes> inv_panes;
    n_qsheet_data inv_body_data;
    n_qsheet_data inv_head_data;
    std::vector<std::unique_ptr<n_qsheet_row>> inv_rows;  // element r - 1 is sheet row r, or empty
    d_dw2qsheet_mergecells ids_mergecells;
    CellBlocks cells;
    CellFormats formats;
    CellTexts texts;

  private:
    // Per-row and per-column memory of the last value set, by row or column number: a sheet's rows and
    // columns are few enough to give each number its place, so that a row set costs no search.
    template <class Value>
    struct Remembered {
        std::vector<std::optional<Value>> values;  // element k is number k's, empty when none was set
        const Value* find(std::uint32_t key) const;
        void store(std::uint32_t key, Value value);
    };

    // Refuses a position beyond the sheet once, with a message; the sheet then writes no file.
    bool within(long row, long column, bool from_one);
    // of_get_cell for a cell not made yet, or beyond the sheet.
    n_qsheet_cell* make_cell(long row, long column);
    int append(n_qsheet_data& buffer, std::string_view record);
    // A COLINFO record for the columns first to last of a column record.
    int store_colinfo(const n_qsheet_colinfo& column, std::uint16_t first, std::uint16_t last);
    void write_merged_area(n_qsheet_cell& cell, const Bytes& blank_header);

    Remembered<std::optional<double>> col_width_;  // an unset width is remembered too
    Remembered<bool> col_hidden_;
    Remembered<const n_qsheet_format*> col_format_;
    Remembered<double> row_height_;
    Remembered<bool> row_hidden_;
    Remembered<const n_qsheet_format*> row_format_;
    bool ib_failed = false;
    bool ib_closed = false;
    n_qsheet_cell outside_;  // handed out for a position beyond the sheet, and never written
    // Positions already written, so that no position gets two cell records.
    std::vector<std::array<std::uint64_t, 4>> written_;
};

inline n_qsheet_cell* n_qsheet_worksheet::of_get_cell(long row, long column) {
    // Most requests are for a cell made before, in a row made before: found without growing anything.
    if (!ib_closed && row >= 1 && column >= 1 && std::size_t(row) <= inv_rows.size()) {
        if (n_qsheet_row* known = inv_rows[std::size_t(row) - 1].get();
            known && std::size_t(column) <= known->inv_cells.size()) {
            if (n_qsheet_cell* cell = known->inv_cells[std::size_t(column) - 1]) {
                cell->ib_merged = false;
                return cell;
            }
        }
    }
    return make_cell(row, column);
}

inline std::string_view n_qsheet_cell::of_get_value() const {
    return text_size == 0 ? std::string_view() : inv_worksheet->texts.at(text_start, text_size);
}

inline void n_qsheet_cell::of_set_value(std::string_view text) {
    text_start = text.empty() ? 0 : inv_worksheet->texts.add(text);
    text_size = std::uint32_t(text.size());
}

inline void n_qsheet_cell::of_add_value(std::string_view text) {
    if (text.empty()) return;
    if (text_size == 0) return of_set_value(text);
    std::string_view before = of_get_value();
    text_start = inv_worksheet->texts.add(before, text);
    text_size = std::uint32_t(before.size() + text.size());
}

inline const n_qsheet_format& n_qsheet_cell::of_get_format() const { return inv_worksheet->formats.at(format); }

inline void n_qsheet_cell::of_set_format(const n_qsheet_format& changed) {
    format = inv_worksheet->formats.place(changed, il_col);
}

template <class Edit>
inline void n_qsheet_cell::of_edit_format(FormatChange& change, Edit&& edit) {
    change.apply(inv_worksheet->formats, format, il_col, std::forward<Edit>(edit));
}

}  // namespace qsheet
