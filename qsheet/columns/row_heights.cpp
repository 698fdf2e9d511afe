// Row heights: a band's grid row reaches from where the row above ended down to the top of the first object of a
// later row (the band's bottom for its last row); horizontal lines around a row win. Heights end in points.
#include <algorithm>

#include "qsheet/export/answers.h"
#include "qsheet/export/exporter.h"
#include "runtime/datawindow/datastore.h"

namespace qsheet {

namespace {

bool same_band(const ObjectRow& a, const ObjectRow& b) { return a.reportname == b.reportname && a.band == b.band; }

}  // namespace

void n_cst_dw2excel::of_build_row_heights() {
    auto& objects = tables.objects;
    std::stable_sort(objects.begin(), objects.end(),
                     [](const ObjectRow& a, const ObjectRow& b) { return band_order(a) < band_order(b); });
    std::vector<const LineRow*> horizontal = lines_of_type(tables.lines, 'h');
    auto line_on = [&](const ObjectRow& o, long row, bool last) -> const LineRow* {
        const LineRow* hit = nullptr;
        for (const LineRow* l : horizontal)
            if (l->reportname == o.reportname && l->band == o.band && l->startrow == row) {
                hit = l;
                if (!last) break;
            }
        return hit;
    };
    // A crosstab's header levels share the band "header": each object names its own level.
    const bool crosstab = is_processing == "4";
    auto level_of = [&](const ObjectRow& o) { return describe(o.name + ".band"); };
    BandRow* band_row = nullptr;
    long last_row = 0, top = 0;
    std::string last_level;
    const ObjectRow* group = nullptr;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const ObjectRow& o = objects[i];
        if (!group || !same_band(*group, o) || crosstab) {
            if (!group || !same_band(*group, o)) {
                last_row = 0;
                top = 0;
            }
            group = &o;
            band_row = nullptr;
            std::string level = crosstab ? level_of(o) : std::string();
            for (BandRow& b : tables.bands)
                if (b.reportname == o.reportname && (crosstab ? b.oldband == level : b.band == o.band)) {
                    band_row = &b;
                    break;
                }
            if (band_row) band_row->startrow = o.startrow, band_row->endrow = o.endrow;
        } else {
            if (band_row) {
                band_row->startrow = std::min(band_row->startrow, o.startrow);
                band_row->endrow = std::max(band_row->endrow, o.endrow);
            }
            if (o.startrow == last_row) continue;
        }
        if (o.startrow != o.endrow) continue;
        bool known = std::any_of(tables.rowheight.begin(), tables.rowheight.end(), [&](const RowHeightRow& r) {
            return r.reportname == o.reportname && r.band == o.band && r.row == o.startrow;
        });
        if (known) continue;
        long bottom = 0;
        auto below = std::find_if(objects.begin() + static_cast<long>(i) + 1, objects.end(),
                                  [&](const ObjectRow& b) { return same_band(b, o) && b.startrow > o.startrow; });
        if (below != objects.end()) {
            bottom = below->y;
        } else if (crosstab && o.band == "header") {
            std::string level = level_of(o);
            if (level != last_level) top = 0, last_level = level;
            bottom = to_long(describe("datawindow." + last_level + ".height"));
        } else if (o.reportname.empty()) {
            bottom = to_long(describe("datawindow." + o.band + ".height"));
        } else {
            bottom = to_long(report_layouts_.at(o.reportname)->describe("datawindow." + o.band + ".height"));
        }
        double height = static_cast<double>(bottom - top);
        if (!horizontal.empty()) {
            const LineRow* upper = line_on(o, o.startrow, true);
            long line_top = upper ? upper->y1 : o.startrow == 1 ? 0 : o.y;
            const LineRow* lower_line = line_on(o, o.startrow + 1, false);
            long line_height = lower_line ? lower_line->y1 - line_top : 0;
            if (line_height > 0) height = static_cast<double>(line_height);
        }
        tables.rowheight.push_back({o.reportname, o.band, o.startrow, height});
        last_row = o.startrow;
        top = bottom;
    }
    for (RowHeightRow& r : tables.rowheight) {
        long units = std::max(60L, from_report_units(r.height, is_units, Axis::y));
        r.height = static_cast<double>(units) / 4.9;
    }
}

}  // namespace qsheet
