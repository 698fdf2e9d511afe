// The collection's closing stage: the column titles of the header made one block without gaps, the sparse
// columns marked, and the bordered block moved below the report title.
#include <algorithm>
#include <climits>
#include <iterator>

#include "qsheet/export/answers.h"
#include "qsheet/export/exporter.h"
#include "runtime/datawindow/datastore.h"

namespace qsheet {

namespace {

bool main_header(const ObjectRow& o) { return o.reportname.empty() && o.band == "header"; }

long header_start_row(n_cst_dw2excel& x) {
    std::string name = lower(trim_blanks(x.is_header_object));
    if (!name.empty()) {
        for (const ObjectRow& o : x.tables.objects)
            if (o.reportname.empty() && o.name == name && o.startrow > 0) return o.startrow;
    }
    long least = 0;
    for (const ObjectRow& o : x.tables.objects)
        if (main_header(o) && ends_with(o.name, "_t") && (least == 0 || o.startrow < least)) least = o.startrow;
    return least;
}

}  // namespace

// Each title of a header block is pulled up to the title above it and stretched down to the one below it, so
// that the block has no holes. Visiting order and earlier writes matter, so the loop stays as it is.
void n_cst_dw2excel::of_fix_header_rows() {
    if (!ib_header_object) return;
    long first = header_start_row(*this);
    if (first < 1) return;
    std::vector<ObjectRow*> set;
    for (ObjectRow& o : tables.objects)
        if (main_header(o) && o.startrow >= first) set.push_back(&o);
    std::stable_sort(set.begin(), set.end(), [](const ObjectRow* a, const ObjectRow* b) {
        if (a->x != b->x) return a->x < b->x;
        if (a->y != b->y) return a->y < b->y;
        return a->x2() < b->x2();
    });
    long last = 0;
    for (const ObjectRow* o : set) last = std::max(last, o->endrow);
    const long n = static_cast<long>(set.size());
    for (long i = 0; i < n; ++i) {
        ObjectRow& o = *set[i];
        if (o.startrow > first) {
            long found = -1;
            if (i > 0)
                for (long k = n - 1; k >= 0; --k)
                    if (set[k]->endrow < o.startrow && set[k]->x <= o.x2() && set[k]->x2() >= o.x) {
                        found = k;
                        break;
                    }
            o.startrow = found >= 0 ? set[found]->endrow + 1 : first;
        }
        if (o.endrow < last) {
            long found = -1;
            if (i < n - 1)
                for (long k = 0; k < n; ++k)
                    if (set[k]->startrow > o.endrow && set[k]->x <= o.x2() && set[k]->x2() >= o.x) {
                        found = k;
                        break;
                    }
            o.endrow = found >= 0 ? set[found]->startrow - 1 : last;
        }
        if (o.endrow < o.startrow) o.endrow = o.startrow;
    }
    il_grid_firstrow = first;
    header_fixed_ = true;
}

void n_cst_dw2excel::of_mark_sparse() {
    std::string answer = describe("datawindow.sparse");
    if (answer.empty() || answer == "?" || answer == "!") return;
    for (const std::string& name : of_split(answer, "\t")) {
        std::string wanted = lower(trim_blanks(name));
        for (ObjectRow& c : tables.columns)
            if (c.reportname.empty() && c.name == wanted) {
                c.sparse = true;
                break;
            }
        // The band writer keeps a run on the object itself: in a free-form report a column of the grid is named
        // after whichever object opened it.
        for (ObjectRow& o : tables.objects)
            if (o.reportname.empty() && o.band == "detail" && o.name == wanted) o.sparse = true;
    }
    ib_sparse = true;
}

// The bordered block starts below the report title.
void n_cst_dw2excel::of_place_title() {
    if (il_grid_firstrow <= 0) return;
    for (const ObjectRow& o : tables.objects) {
        if (!o.reportname.empty() || o.name != "report_title") continue;
        // After the header fix-up only the header block from its first row on is searched.
        if (header_fixed_ && !(main_header(o) && o.startrow >= il_grid_firstrow)) continue;
        if (o.endrow >= il_grid_firstrow) il_grid_firstrow = o.endrow + 1;
        break;
    }
}

// Where each nested report begins in its band: below the main report's objects above it, or, for one that lies
// wholly below the report before it, right after that one. Its objects then leave the main report's table.
void n_cst_dw2excel::place_reports() {
    auto& reports = tables.reports;
    std::stable_sort(reports.begin(), reports.end(),
                     [](const ObjectRow& a, const ObjectRow& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    for (std::size_t k = 0; k < reports.size(); ++k) {
        ObjectRow& r = reports[k];
        if (k > 0 && r.y >= reports[k - 1].y2()) {
            r.startrow = -1;
            continue;
        }
        long last = 0;
        for (const ObjectRow& o : tables.objects)
            if (o.reportname.empty() && o.y2() <= r.y) last = std::max(last, o.endrow);
        r.startrow = last + 1;
    }
    auto nested = std::stable_partition(tables.objects.begin(), tables.objects.end(),
                                        [](const ObjectRow& o) { return o.reportname.empty(); });
    std::move(nested, tables.objects.end(), std::back_inserter(tables.report_objects));
    tables.objects.erase(nested, tables.objects.end());
}

}  // namespace qsheet
