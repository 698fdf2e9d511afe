// The exporter: one grid, in its on-screen layout, into one worksheet of a workbook file. It holds the caller's
// options (kept from one export to the next) and the state of one run: the working tables, the workbook and its
// sheet, the colours, and the rows of the bordered block found while the bands are written.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "qsheet/api.h"
#include "qsheet/collect/tables.h"
#include "qsheet/workbook/format.h"
#include "qsheet/worksheet/cell.h"
#include "runtime/objects/exporter.h"

namespace rt {
class Control;
class DataWindow;
class StaticText;
class Window;
namespace dw {
class DataStore;
}
}  // namespace rt

namespace qsheet {

class n_qsheet_workbook;
class n_qsheet_worksheet;
class n_qsheet_cell;
class n_dwr_colors;
struct BandPlan;
struct PlannedObject;
class FigureTexts;

// What a data object shows in a row: its value, or the display text of its code table or drop-down.
struct DisplayValue {
    std::string text;
    bool display = false;  // a display text: always a text cell
};

// The wait window that the caller named, open for the length of a run and closed on every road out.
class TipWindow {
  public:
    TipWindow(std::string window_class, const std::string& text);
    ~TipWindow();
    TipWindow(const TipWindow&) = delete;
    TipWindow& operator=(const TipWindow&) = delete;
    void close();

  private:
    std::string class_;
    bool open_ = false;
};

class QSHEET_API n_cst_dw2excel {
  public:
    n_cst_dw2excel();
    ~n_cst_dw2excel();
    n_cst_dw2excel(const n_cst_dw2excel&) = delete;
    n_cst_dw2excel& operator=(const n_cst_dw2excel&) = delete;

    // 1 when the file is written, -1 when the run stopped (after its message).
    int of_export(const rt::dw::DataStore* source, const std::string& file_name);
    // The same for a grid of a window, which lends that window for measuring text.
    int of_export(const rt::DataWindow* grid, const std::string& file_name);

    void of_set_header_object(bool on, std::string name);
    void of_set_open_prompt(bool on) { ib_open_prompt = on; }
    void of_set_columns_by_lines(bool on) { ib_columns_by_lines = on; }
    void of_set_grid_by_objects(bool on) { ib_grid_by_objects = on; }
    void of_set_grid_objects(bool on, std::string first, std::string last);
    void of_set_group_bands(bool on) { ib_group_bands = on; }
    void of_set_skip_tag(std::string tag) { is_skip_tag = std::move(tag); }
    void of_set_tolerance(long vertical, long horizontal);
    void of_set_freeze_mode(int mode) { il_freeze_mode = mode; }
    void of_set_tip(std::string window_class, std::string text);

    // Options.
    bool ib_grid_by_objects = false;
    bool ib_open_prompt = true;
    bool ib_header_object = false;
    std::string is_tip_window;
    std::string is_tip_text;
    std::string is_header_object;
    bool ib_group_bands = true;
    bool ib_columns_by_lines = false;
    std::string is_grid_last_object;
    std::string is_grid_first_object;
    int il_freeze_mode = 0;
    long il_tolerance_v = -1;
    long il_tolerance_h = -1;
    std::string is_skip_tag;
    std::vector<bool> ib_group_newpage;  // by level - 1

    // The state of one run.
    const rt::dw::DataStore* idw_source = nullptr;
    const rt::Control* idw_control = nullptr;  // the source as a control of a window; null for rows no window shows
    Tables tables;
    std::unique_ptr<n_qsheet_workbook> inv_workbook;
    n_qsheet_worksheet* inv_worksheet = nullptr;
    n_qsheet_cell* inv_cell = nullptr;
    n_qsheet_format inv_format;  // the format of the object being written, which becomes its cell's
    std::unique_ptr<n_dwr_colors> inv_colors;
    std::string is_units;
    std::string is_currency_format;
    std::string is_processing;
    std::string is_last_band;
    bool ib_sparse = false;
    long il_firstcol = 1;
    long il_lastcol = 0;
    long il_grid_firstrow = 0;
    long il_grid_lastrow = 0;
    long il_detail_firstrow = 0;
    bool ib_too_many_rows = false;
    long tolerance_v = 0, tolerance_h = 0;  // the options in the report's units, for this run
    // Where blanks are measured: the nearest window above the grid (null when the last search found none),
    // and the hidden text opened on it, which keeps the font of the last measurement.
    rt::Window* iw_parent = nullptr;
    rt::StaticText* ist_measure = nullptr;

    // The stages of a run, in their order.
    int of_find_group_newpages();
    bool of_collect();
    void of_prepare_lines();
    bool of_build_columns();
    void of_build_grid();
    void crosstab_levels();
    void of_build_row_heights();
    void of_fix_header_rows();
    void of_mark_sparse();
    void of_place_title();
    void of_collect_report(const std::string& name, const std::string& band);
    void place_reports();
    int of_write_band(long al_row, const std::string& as_band, long al_dsrow);

    // The expression's value for a row of the source, as text; "" when it cannot be evaluated.
    std::string of_evaluate(std::string_view expression, long row) const;
    // The same on a nested report's rows.
    std::string of_evaluate_ds(const rt::dw::DataStore& store, std::string_view expression, long row) const;
    // The screen colour of a system colour value (67108864, 268435456, 134217728 + n), from the fixed table.
    static long of_syscolor_to_rgb(long colour);
    // A property answer of the source.
    std::string describe(const std::string& request) const;
    // The value an object shows in a row, into `out`, whose room serves every object. `column` is the object's
    // column from 1, or 0 to read it by name; `figures`, when given, keeps the texts of the object's figures met
    // before.
    void of_get_display_value(long row, const ObjectRow& object, int column, std::string_view format, bool as_text,
                              FigureTexts* figures, DisplayValue& out) const;
    // Blanks about as wide as `width` (export units) in the current cell's face and size, set bold: four fifths
    // of the whole blanks that fit, rounded down. Empty with no current cell, or when a blank cannot be measured.
    std::string of_get_text_width(long width);
    // Closes the measuring text left from before, then opens a new one on the nearest window above the grid;
    // answers whether it did. With no window above, `iw_parent` is null; a window that is not open keeps
    // `iw_parent` but takes no control.
    bool of_find_parent();
    // Closes the measuring text, where one is open on a window that is still open.
    void of_close_measure();

  private:
    bool parent_valid() const;
    bool measure_valid() const;
    int export_rows(const rt::dw::DataStore* source, const rt::Control* control, const std::string& file_name);
    void start_run();
    void finish_run();
    int run(const std::string& file_name, TipWindow& wait);
    void set_column_widths();
    void tell_finished(const std::string& file_name);
    bool write_bands(int levels);
    void draw_block_and_merges(long counter);
    void note_block_rows(const PlannedObject& p, long sheet_row);
    void merge_object(const ObjectRow& o, long al_row, long sheet_row);
    void apply_fonts(const PlannedObject& p, long row);
    void apply_fonts(const PlannedObject& p, long row, n_qsheet_format& f) const;
    void draw_lines(const BandPlan& plan, long al_row);
    // `data`: the object is a column or a computed field, so that its value may be typed.
    void store_text(const ObjectRow& o, DisplayValue& value, bool shared, bool data);
    void repeat_and_freeze(int levels);
    void page_setup();
    const BandPlan& plan_for(const std::string& report, const std::string& band);
    long write_objects(const rt::dw::DataStore& source, const ObjectRow* report, long al_row,
                       const std::string& as_band, long al_dsrow);
    void fill_band(const BandPlan& plan, const ObjectRow* report, long al_row, long al_dsrow);
    long write_object(const PlannedObject& p, const ObjectRow* report, long al_row, const std::string& as_band,
                      long al_dsrow, bool& left_changed);
    // The object's share of its cell, once the cell is found: its format in inv_format, and its value.
    long fill_cell(const PlannedObject& p, long own_row, long al_row, long sheet_row, const std::string& as_band,
                   long dsrow, const std::string& visible, bool& left_changed);
    long fill_plain_cell(const PlannedObject& p, long own_row, long sheet_row, long dsrow);
    long write_reports(long al_row, const std::string& as_band, long al_dsrow);
    long write_report(const ObjectRow& report, const rt::dw::DataStore& rows, long at);
    // One band of a nested report from its own rows; the main report's band writer with the report's columns.
    long of_write_report_band(const ObjectRow& report, const rt::dw::DataStore& rows, long al_row,
                              const std::string& band, long row) {
        return write_objects(rows, &report, al_row, band, row);
    }
    std::string evaluate_here(std::string_view expression, long row) const {
        return of_evaluate_ds(*writing_, expression, row);
    }
    const rt::dw::DataStore* writing_ = nullptr;  // the rows of the band being written
    std::unordered_map<std::string, std::unique_ptr<BandPlan>> plans_;
    // A run of equal values of a sparse column: shown once, on its first row.
    struct SparseRun {
        bool open = false;
        long beginrow = 0, lastrow = 0;
        std::string priorvalue;
    };
    bool sparse_repeats(const ObjectRow& o, const std::string& value, long sheet_row, bool& left_changed);
    void close_sparse_runs(const std::string& report);
    std::unordered_map<const ObjectRow*, SparseRun> runs_;
    // The merged ranges of the band instance being written, so that none overlaps another or hides a text.
    struct PendingMerge {
        MergeRow range;
        n_qsheet_cell* cell;
    };
    void cut_ranges_at(long row, long col);
    void flush_merges();
    std::vector<PendingMerge> merged_;
    DisplayValue shown_;  // the value of the object being written
    // A band's colour given to its cells, by the colour's index.
    std::unordered_map<long, FormatChange> colourings_;
    bool header_fixed_ = false;
    // The definitions of the nested reports, as their properties are asked of them.
    std::unordered_map<std::string, std::unique_ptr<rt::dw::DataStore>> report_layouts_;
};

// The export as the host sees it: the grid's pending edit is accepted first, as a value still being typed
// belongs in the file.
class GridExport : public rt::GridExporter {
  public:
    int export_grid(rt::DataWindow& grid, const std::string& file, const rt::ExportOptions& options) override;
};

}  // namespace qsheet
