// Lines with their ends in order, each marked horizontal or vertical; a gap between two horizontal lines that
// no object fills gets a spacer object, so that the empty table row still takes its height.
#include <algorithm>

#include "qsheet/export/answers.h"
#include "qsheet/export/exporter.h"

namespace qsheet {

void n_cst_dw2excel::of_prepare_lines() {
    if (tables.lines.empty()) return;
    long tol_x = to_report_units(20, is_units, Axis::x), tol_y = to_report_units(50, is_units, Axis::y);
    for (LineRow& l : tables.lines) {
        if (l.x2 < l.x1) std::swap(l.x1, l.x2);
        if (l.y2 < l.y1) std::swap(l.y1, l.y2);
        l.linetype = l.x2 - l.x1 > tol_x ? 'h' : 'v';
    }
    // The later stages meet the objects from the top down, and objects level with each other in reading order.
    std::stable_sort(tables.objects.begin(), tables.objects.end(),
                     [](const ObjectRow& a, const ObjectRow& b) { return a.y < b.y; });
    std::vector<const LineRow*> horizontal = lines_of_type(tables.lines, 'h');
    std::vector<ObjectRow> spacers;
    for (std::size_t i = horizontal.size(); i-- > 1;) {
        const LineRow& lower_line = *horizontal[i];
        const LineRow& upper_line = *horizontal[i - 1];
        if (lower_line.reportname != upper_line.reportname || lower_line.band != upper_line.band) continue;
        bool filled = std::any_of(tables.objects.begin(), tables.objects.end(), [&](const ObjectRow& o) {
            return o.reportname == lower_line.reportname && o.band == lower_line.band &&
                   o.y > upper_line.y1 - tolerance_v && o.y2() < lower_line.y1 + tolerance_v;
        });
        if (filled || lower_line.y1 - upper_line.y1 <= tol_y) continue;
        ObjectRow spacer;
        spacer.x = upper_line.x1 + tolerance_h;
        spacer.y = upper_line.y1 + tolerance_v;
        spacer.width = spacer.height = tol_y;
        spacer.band = lower_line.band;
        spacer.reportname = lower_line.reportname;  // a nested report's empty row stays in that report
        spacers.push_back(std::move(spacer));
    }
    for (ObjectRow& s : spacers) tables.objects.push_back(std::move(s));
}

}  // namespace qsheet
