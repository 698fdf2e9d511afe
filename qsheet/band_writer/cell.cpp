// One object's share of its cell: the rows of the bordered block it marks, its merged range, its font,
// alignment and colours, and its text with the blanks that stand in for its indentation.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <variant>

#include "qsheet/band_writer/band_plan.h"
#include "qsheet/export/answers.h"
#include "qsheet/export/exporter.h"
#include "qsheet/workbook/colors.h"
#include "qsheet/worksheet/worksheet.h"
#include "runtime/datawindow/datastore.h"
#include "runtime/datawindow/format.h"
#include "runtime/values/gbk.h"
#include "runtime/windows/backend.h"
#include "runtime/windows/controls.h"

namespace qsheet {

namespace {

constexpr long transparent_index = 65;

std::uint8_t alignment_code(std::string_view answer) { return answer == "1" ? 3 : answer == "2" ? 2 : 1; }

bool overlaps(const MergeRow& a, const MergeRow& b) {
    return a.startrow <= b.endrow && b.startrow <= a.endrow && a.startcol <= b.endcol && b.startcol <= a.endcol;
}

}  // namespace

void n_cst_dw2excel::note_block_rows(const PlannedObject& p, long sheet_row) {
    if (il_grid_firstrow < 1 && p.heading) il_grid_firstrow = sheet_row;
    if (il_detail_firstrow < 1 && p.detail) il_detail_firstrow = sheet_row;
    if (p.grid_first) il_grid_firstrow = sheet_row;
    if (p.grid_last) il_grid_lastrow = sheet_row;
}

// An object over several cells merges them. Ranges never overlap: one that would meet a range already made is
// left out, and the object keeps its first cell alone.
void n_cst_dw2excel::merge_object(const ObjectRow& o, long al_row, long sheet_row) {
    MergeRow range{sheet_row, al_row + o.endrow, o.startcol, o.endcol};
    if (std::any_of(merged_.begin(), merged_.end(), [&](const PendingMerge& m) { return overlaps(m.range, range); }))
        return;
    merged_.push_back({range, inv_cell});
    if (o.startrow != o.endrow) inv_format.ib_text_wrap = 1;
}

// A text written inside another object's range cuts that range back to the cells before it, so that it shows.
void n_cst_dw2excel::cut_ranges_at(long row, long col) {
    for (PendingMerge& m : merged_) {
        MergeRow& r = m.range;
        bool inside = row >= r.startrow && row <= r.endrow && col >= r.startcol && col <= r.endcol;
        if (!inside || (row == r.startrow && col == r.startcol)) continue;
        if (col > r.startcol)
            r.endcol = col - 1;
        else
            r.endrow = row - 1;
    }
}

// The band instance's ranges go to the sheet once all its texts are known.
void n_cst_dw2excel::flush_merges() {
    for (const PendingMerge& m : merged_) {
        const MergeRow& r = m.range;
        if (r.startrow == r.endrow && r.startcol == r.endcol) continue;
        m.cell->il_merge_lastrow = static_cast<std::uint32_t>(r.endrow);
        m.cell->il_merge_lastcol = static_cast<std::uint32_t>(r.endcol);
        inv_worksheet->of_merge_range(r.startrow, r.startcol, r.endrow, r.endcol);
    }
    merged_.clear();
}

void n_cst_dw2excel::apply_fonts(const PlannedObject& p, long row) { apply_fonts(p, row, inv_format); }

void n_cst_dw2excel::apply_fonts(const PlannedObject& p, long row, n_qsheet_format& f) const {
    const ObjectRow& o = *p.row;
    auto evaluated = [&](const std::string& expression) { return evaluate_here(expression, row); };
    long size = o.fontsize;
    if (!o.fontsizeexp.empty()) {
        long answer = std::labs(to_long(evaluated(o.fontsizeexp)));
        if (answer > 0) size = answer;  // a failed rule keeps the object's own size
    }
    f.ii_font_size = static_cast<std::uint16_t>(size);
    if (o.fontnameexp.empty()) {
        f.is_font_name = p.font;
    } else {
        std::string face = evaluated(o.fontnameexp);
        f.is_font_name = face.empty() ? p.font : InternedText(face);
    }
    f.ii_font_weight =
        static_cast<std::uint16_t>(o.fontweightexp.empty() ? o.fontweight : to_long(evaluated(o.fontweightexp)));
    f.ib_italic =
        static_cast<std::uint8_t>(o.fontitalicexp.empty() ? o.fontitalic : to_long(evaluated(o.fontitalicexp)));
    f.ii_align =
        o.alignmentexp.empty() ? static_cast<std::uint8_t>(o.alignment) : alignment_code(evaluated(o.alignmentexp));
    if (o.fontcolorexp.empty())
        f.il_font_color = static_cast<std::uint16_t>(o.fontcolor);
    else
        f.il_font_color = static_cast<std::uint16_t>(
            inv_colors->of_get_color_index(inv_colors->of_get_rgb(to_long(evaluated(o.fontcolorexp)))));
    long background = o.bgcolor;
    if (!o.bgcolorexp.empty()) {
        long rgb = inv_colors->of_get_rgb(to_long(evaluated(o.bgcolorexp)));
        background = rgb == 0 ? 0 : inv_colors->of_get_color_index(rgb);
    }
    if (background != transparent_index && background != 0) f.of_set_bg_color(background);
}

void n_cst_dw2excel::store_text(const ObjectRow& o, DisplayValue& value, bool shared, bool data) {
    // A typed value is a number or a date in its cell; blanks would turn it into text.
    bool typed = !shared && !value.display && data && o.coltype != "S";
    if (!typed) {
        if (o.objspace > 0) {
            value.text = of_get_text_width(o.objspace) + value.text;
        } else if (o.mergeflag) {
            // The blanks fill up to the text's length as the report counts it: a Chinese character is two.
            std::string blanks = of_get_text_width(o.width);
            std::size_t length = rt::gbk::byte_length(value.text);
            if (blanks.size() > length) value.text += blanks.substr(length);
        }
    }
    if (shared) {
        inv_cell->is_type = "S";
        inv_format.is_num_format = general_format();
    } else {
        inv_cell->is_type = value.display || !data ? std::string_view("S") : std::string_view(o.coltype);
    }
    inv_cell->of_add_value(value.text);
}

void n_cst_dw2excel::of_get_display_value(long row, const ObjectRow& o, int column, std::string_view format,
                                          bool as_text, FigureTexts* figures, DisplayValue& out) const {
    out.text.clear();
    out.display = false;
    const rt::dw::DataStore& source = *writing_;
    if (row <= 0) {
        // Without a row a computed field is its expression evaluated without one, as the print shows
        // it: the total of a report without rows is 0.
        const std::string expression = o.stype == "compute" ? source.object_property(o.name, "expression", 0) : o.name;
        // An empty value stays blank: it is no date and no number.
        out.text = evaluate_here(expression.empty() ? o.name : expression, 0);
        return;
    }
    // The value is read where the store keeps it: only the text the cell keeps is made.
    const rt::Value* value = nullptr;
    try {
        value = column > 0 ? &source.item_in_place(row, column) : &source.item_in_place(row, o.name);
    } catch (const std::exception&) {
        return;
    }
    if (o.displayvalue && !value->is_null()) {
        rt::Value shown = column > 0 ? source.lookup_display(column, *value) : source.lookup_display(o.name, *value);
        if (!shown.is_null()) {
            if (const auto* text = std::get_if<std::string>(&shown.variant()))
                out.text.assign(*text);
            else
                out.text = std::move(shown).as_text().value_or("");
            out.display = true;
            return;
        }
    }
    if (value->is_null()) return;
    if (o.coltype == "S") {
        if (const auto* text = std::get_if<std::string>(&value->variant())) {
            if (text->find_first_not_of(' ') != std::string::npos) out.text.assign(*text);  // blanks alone are no text
            return;
        }
        out.text = value->as_text().value_or("");
        if (out.text.find_first_not_of(' ') == std::string::npos) out.text.clear();
        return;
    }
    if (o.coltype != "N" && as_text) {
        out.text = rt::dw::format_value(*value, format);
        return;
    }
    if (const auto* figure = std::get_if<rt::Decimal>(&value->variant()); figure && figures) {
        out.text.assign(figures->text(*figure));
        return;
    }
    out.text = value->as_text().value_or("");
}

std::string n_cst_dw2excel::of_get_text_width(long width) {
    if (!inv_cell) return "";
    if (!parent_valid()) of_find_parent();
    if (!measure_valid()) of_find_parent();
    const n_qsheet_format& f = inv_format;
    // Bold whatever the cell's weight: normal and bold text of one face and size get as many blanks.
    rt::measure::Font font{.face = f.is_font_name.str(), .points = f.ii_font_size, .weight = 700};
    // A grid on no window is measured all the same, in the font alone.
    if (measure_valid()) ist_measure->font = font;
    const std::optional<double> blank = rt::backend().text_width(font, " ");
    if (!blank || *blank < 1.0) return "";
    const long units = pixels_to_units(std::lround(*blank), Axis::x);
    auto count = static_cast<long>(std::trunc(static_cast<double>(width) / static_cast<double>(units)));
    count -= static_cast<long>(std::ceil(static_cast<double>(count) / 5));
    return count > 0 ? std::string(static_cast<std::size_t>(count), ' ') : std::string();
}

}  // namespace qsheet
