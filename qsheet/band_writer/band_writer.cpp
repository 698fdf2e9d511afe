// The band writer: one band instance of the report into the sheet from a given row on. Every object becomes the
// text or value of its top-left grid cell, with its number format, font, alignment, colours and border; an
// object over several cells records a merged range; the band's rows get their heights and its colour.
#include <algorithm>
#include <cmath>

#include "qsheet/band_writer/band_plan.h"
#include "qsheet/export/answers.h"
#include "qsheet/export/exporter.h"
#include "qsheet/export/formats.h"
#include "qsheet/workbook/colors.h"
#include "qsheet/worksheet/worksheet.h"
#include "runtime/datawindow/datastore.h"

namespace qsheet {

namespace {

constexpr long transparent_index = 65;

bool data_object(const ObjectRow& o) { return o.stype == "column" || o.stype == "compute"; }

bool plain_look(const ObjectRow& o) {
    return o.formatexp.empty() && o.fontsizeexp.empty() && o.fontnameexp.empty() && o.fontweightexp.empty() &&
           o.fontitalicexp.empty() && o.alignmentexp.empty() && o.fontcolorexp.empty() && o.bgcolorexp.empty() &&
           o.startrow == o.endrow && o.startcol == o.endcol && o.objspace <= 0 && !o.mergeflag;
}

}  // namespace

const BandPlan& n_cst_dw2excel::plan_for(const std::string& report, const std::string& band) {
    auto& slot = plans_[report + "\n" + band];
    if (slot) return *slot;
    slot = std::make_unique<BandPlan>();
    BandPlan& plan = *slot;
    const rt::dw::DataStore& layout = report.empty() ? *idw_source : *report_layouts_.at(report);
    // The spacer of an empty table row writes nothing, but its row belongs to the band and lies under the lines.
    std::vector<const ObjectRow*> spacers;
    for (const ObjectRow& o : report.empty() ? tables.objects : tables.report_objects) {
        if (o.reportname != report || o.band != band) continue;
        if (o.name.empty()) {
            spacers.push_back(&o);
            continue;
        }
        std::string text;
        const bool data = data_object(o);
        if (!data) {
            // A text is written as it stands, blanks and all; one with a rule shows its value.
            text = layout.describe(o.name + ".text");
            if (text.find('\t') != std::string::npos) text = of_split_describe(text).value;
            text = of_replace_all(text, "\"", "");
        }
        int column = o.stype == "column" ? layout.definition().column_index(o.name) + 1 : 0;
        plan.objects.push_back(
            {&o, std::move(text), InternedText(o.format), column, InternedText(o.fontname), data,
             band == "header" && ends_with(o.name, "_t"), band == "detail", o.name == is_grid_first_object,
             o.name == is_grid_last_object, data && o.coltype == "N" ? std::make_shared<FigureTexts>() : nullptr,
             plain_look(o) ? std::make_shared<FormatChange>() : nullptr, data ? TypeCode(o.coltype) : TypeCode("S")});
        plan.rows = std::max(plan.rows, o.endrow);
    }
    std::stable_sort(plan.objects.begin(), plan.objects.end(), [](const PlannedObject& a, const PlannedObject& b) {
        if (a.row->x != b.row->x) return a.row->x < b.row->x;
        if (a.row->startcol != b.row->startcol) return a.row->startcol < b.row->startcol;
        return a.row->startrow < b.row->startrow;
    });
    for (const ObjectRow* s : spacers) {
        plan.rows = std::max(plan.rows, s->endrow);
        if (s->startrow >= 1 && s->startcol >= 1 && s->startcol <= 256)
            plan.spacer_rows = std::max(plan.spacer_rows, s->endrow);
    }
    for (const RowHeightRow& h : tables.rowheight)
        if (h.reportname == report && h.band == band) plan.heights.push_back(&h);
    for (const BandRow& b : tables.bands)
        if (b.reportname == report && b.band == band) plan.colours.push_back(&b);
    for (const LineRow& l : tables.lines) {
        if (l.reportname != report || l.band != band) continue;
        auto above = [&](const ObjectRow& o) { return o.y2() <= l.y1 + tolerance_v; };
        bool below = std::any_of(plan.objects.begin(), plan.objects.end(),
                                 [&](const PlannedObject& p) { return above(*p.row); }) ||
                     std::any_of(spacers.begin(), spacers.end(), [&](const ObjectRow* s) { return above(*s); });
        plan.lines.push_back({&l, below});
    }
    std::stable_sort(plan.lines.begin(), plan.lines.end(),
                     [](const PlannedLine& a, const PlannedLine& b) { return a.row->y1 < b.row->y1; });
    return plan;
}

int n_cst_dw2excel::of_write_band(long al_row, const std::string& as_band, long al_dsrow) {
    long nested = write_reports(al_row, as_band, al_dsrow);
    long own = write_objects(*idw_source, nullptr, al_row, as_band, al_dsrow);
    is_last_band = as_band;
    return static_cast<int>(std::max(nested, own));
}

// One band instance of the main report or of a nested one (`report` its object): its colour, row heights,
// objects and lines. A nested report's band is filled across its own columns only.
long n_cst_dw2excel::write_objects(const rt::dw::DataStore& source, const ObjectRow* report, long al_row,
                                   const std::string& as_band, long al_dsrow) {
    const std::string report_name = report ? report->name : std::string();
    // A change of group ends the runs of equal values, whether or not the group's band has objects.
    if (ib_sparse && (starts_with(as_band, "header.") || starts_with(as_band, "trailer.") || as_band == "summary"))
        close_sparse_runs(report_name);
    const BandPlan& plan = plan_for(report_name, as_band);
    if (plan.objects.empty()) return 0;
    if (al_row + plan.rows > static_cast<long>(sheet_rows)) {
        ib_too_many_rows = true;
        return 0;
    }
    writing_ = &source;
    merged_.clear();
    fill_band(plan, report, al_row, al_dsrow);
    long rows = 0;
    bool left_changed = false;
    for (const PlannedObject& p : plan.objects)
        rows = std::max(rows, write_object(p, report, al_row, as_band, al_dsrow, left_changed));
    if (al_dsrow <= writing_->row_count()) rows = std::max(rows, plan.spacer_rows);
    draw_lines(plan, al_row);
    flush_merges();
    writing_ = idw_source;
    return rows;
}

// The band's colour across its rows, and their heights.
void n_cst_dw2excel::fill_band(const BandPlan& plan, const ObjectRow* report, long al_row, long al_dsrow) {
    for (const BandRow* b : plan.colours) {
        long colour = b->color;
        if (!b->colorexp.empty()) {
            long rgb = inv_colors->of_get_rgb(to_long(evaluate_here(b->colorexp, al_dsrow)));
            colour = rgb == 0 ? 0 : inv_colors->of_get_color_index(rgb);
        }
        if (colour == 0 || colour == transparent_index) continue;
        long first = report ? report->startcol : il_firstcol, last = report ? report->endcol : il_lastcol;
        FormatChange& change = colourings_[colour];
        for (long r = b->startrow; r <= b->endrow; ++r) {
            // The row's cells are made at once, in the order of their columns, and then coloured one by one.
            if (first <= last) inv_worksheet->of_get_cell(al_row + r, last);
            for (long c = first; c <= last; ++c)
                inv_worksheet->of_get_cell(al_row + r, c)->of_edit_format(change, [&](n_qsheet_format& f) {
                    f.of_set_bg_color(colour);
                });
        }
    }
    for (const RowHeightRow* h : plan.heights)
        if (h->height > 0) inv_worksheet->of_set_row_height(al_row + h->row - 1, h->height);
}

// One object into its top-left cell: its number format, border, value, merged range, font and text. Answers the
// last band row it takes, 0 when it is passed over.
long n_cst_dw2excel::write_object(const PlannedObject& p, const ObjectRow* report, long al_row,
                                  const std::string& as_band, long al_dsrow, bool& left_changed) {
    const ObjectRow& o = *p.row;
    long dsrow = al_dsrow + o.rowindetail - 1;
    if (dsrow > writing_->row_count()) return 0;
    // Rows of several rows per detail are judged each at its own row.
    long own_row = al_dsrow > 0 ? dsrow : al_dsrow;
    std::string evaluated;
    const std::string& visible = o.visibleexp.empty() ? o.visible : (evaluated = evaluate_here(o.visibleexp, own_row));
    if (o.startrow < 1 || o.startcol < 1 || o.startcol > 256) return 0;
    long sheet_row = al_row + o.startrow;
    if (!report) note_block_rows(p, sheet_row);
    inv_cell = inv_worksheet->of_get_cell(sheet_row, o.startcol);
    if (p.styled && visible == "1" && !inv_cell->of_has_value() && !(ib_sparse && o.sparse && as_band == "detail"))
        return fill_plain_cell(p, own_row, sheet_row, dsrow);
    // The object works on a copy of its cell's format, which becomes the cell's once the object is written.
    inv_format = inv_cell->of_get_format();
    long rows = fill_cell(p, own_row, al_row, sheet_row, as_band, dsrow, visible, left_changed);
    inv_cell->of_set_format(inv_format);
    return rows;
}

// fill_cell for an object of a plain look into an empty cell: the same value, and the same format by its change.
long n_cst_dw2excel::fill_plain_cell(const PlannedObject& p, long own_row, long sheet_row, long dsrow) {
    const ObjectRow& o = *p.row;
    DisplayValue& value = shown_;
    value.text.clear();
    value.display = false;
    if (p.data)
        of_get_display_value(dsrow, o, p.column, p.format, false, p.figures.get(), value);
    else
        value.text = p.text;
    if (!value.text.empty()) cut_ranges_at(sheet_row, o.startcol);
    inv_cell->of_edit_format(*p.styled, [&](n_qsheet_format& f) {
        f.is_num_format = p.format;
        if (o.border) f.ii_border_left = f.ii_border_right = f.ii_border_top = f.ii_border_bottom = 1;
        apply_fonts(p, own_row, f);
    });
    // Its value goes in as it stands: a plain look puts no blanks before or after it.
    inv_cell->is_type = value.display ? TypeCode("S") : p.code;
    inv_cell->of_add_value(value.text);
    return o.endrow;
}

long n_cst_dw2excel::fill_cell(const PlannedObject& p, long own_row, long al_row, long sheet_row,
                               const std::string& as_band, long dsrow, const std::string& visible, bool& left_changed) {
    const ObjectRow& o = *p.row;
    n_qsheet_format& format = inv_format;
    bool shared = inv_cell->of_has_value() || o.mergeflag;
    if (o.formatexp.empty())
        format.is_num_format = p.format;
    else
        format.is_num_format =
            of_convert_format(evaluate_here(o.formatexp, own_row), o.coltype, is_currency_format).format;
    if (o.border) format.ii_border_left = format.ii_border_right = format.ii_border_top = format.ii_border_bottom = 1;
    // One value's room serves every object, so that a text read needs no room of its own.
    DisplayValue& value = shown_;
    value.text.clear();
    value.display = false;
    if (p.data)
        of_get_display_value(dsrow, o, p.column, format.is_num_format, shared, p.figures.get(), value);
    else if (visible == "1")
        value.text = p.text;
    if (ib_sparse && o.sparse && as_band == "detail" && p.data &&
        sparse_repeats(o, value.text, sheet_row, left_changed))
        return o.endrow;
    if (o.startrow != o.endrow || o.startcol != o.endcol) merge_object(o, al_row, sheet_row);
    if (visible != "1") return o.endrow;
    if (!value.text.empty()) cut_ranges_at(sheet_row, o.startcol);
    if (!inv_cell->of_has_value() || !shared) apply_fonts(p, own_row);
    store_text(o, value, shared, p.data);
    return o.endrow;
}

// A horizontal line is the bottom border of the cells along it (the top border on the band's first row when no
// object lies above it); a vertical one the left border of the cells down it (the right border of the column
// before it on the last column).
void n_cst_dw2excel::draw_lines(const BandPlan& plan, long al_row) {
    for (const PlannedLine& p : plan.lines) {
        const LineRow& l = *p.row;
        auto style = static_cast<std::uint8_t>(l.penwidth);
        auto colour = static_cast<std::uint16_t>(l.pencolor);
        for (long c = l.startcol; c <= l.endcol; ++c)
            for (long r = l.startrow; r <= l.endrow; ++r) {
                if (r < 1 || c < 1) continue;
                if (l.linetype == 'h') {
                    bool top = r == 1 && !p.below_an_object;
                    inv_worksheet->of_get_cell(al_row + r, c)->of_edit_format([&](n_qsheet_format& f) {
                        (top ? f.ii_border_top : f.ii_border_bottom) = style;
                        (top ? f.il_border_top_color : f.il_border_bottom_color) = colour;
                    });
                } else if (c == il_lastcol && c > 1) {
                    inv_worksheet->of_get_cell(al_row + r, c - 1)->of_edit_format([&](n_qsheet_format& f) {
                        f.ii_border_right = style;
                        f.il_border_right_color = colour;
                    });
                } else {
                    inv_worksheet->of_get_cell(al_row + r, c)->of_edit_format([&](n_qsheet_format& f) {
                        f.ii_border_left = style;
                        f.il_border_left_color = colour;
                    });
                }
            }
    }
}

// A repeated value of a sparse column is left out. Its run ends at a change of its own text, of a sparse column
// to its left or of the group, on every row alike, and covers detail rows only: its cells lose their inner
// horizontal borders.
bool n_cst_dw2excel::sparse_repeats(const ObjectRow& o, const std::string& value, long sheet_row, bool& left_changed) {
    SparseRun& run = runs_[&o];
    if (run.open && !left_changed && value == run.priorvalue) {
        run.lastrow = sheet_row + (o.endrow - o.startrow);
        return true;
    }
    if (run.open && run.lastrow > run.beginrow)
        tables.mergecells.push_back({run.beginrow, run.lastrow, o.startcol, o.endcol});
    run = {true, sheet_row, sheet_row + (o.endrow - o.startrow), value};
    left_changed = true;
    return false;
}

void n_cst_dw2excel::close_sparse_runs(const std::string& report) {
    for (auto& [object, run] : runs_) {
        if (object->reportname != report) continue;
        if (run.open && run.lastrow > run.beginrow)
            tables.mergecells.push_back({run.beginrow, run.lastrow, object->startcol, object->endcol});
        run = {};
    }
}

}  // namespace qsheet
