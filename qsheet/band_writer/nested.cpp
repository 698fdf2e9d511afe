// The nested reports of a band instance: each is written through the same band writer from its own rows, below
// the main report's objects above it, or right below the report before it. Its header, group trailers, detail
// rows and summary are written; its group headers and footer are not.
#include <algorithm>

#include "qsheet/export/answers.h"
#include "qsheet/export/exporter.h"
#include "runtime/datawindow/datastore.h"

namespace qsheet {

long n_cst_dw2excel::write_reports(long al_row, const std::string& as_band, long al_dsrow) {
    long row = al_row, deepest = al_row;
    bool any = false;
    for (const ObjectRow& report : tables.reports) {
        if (report.band != as_band) continue;
        any = true;
        // Per-row nested data when the grid carries it, else the report's one set of rows.
        bool per_row = describe("datawindow.nested") == "yes" && al_dsrow > 0;
        const rt::dw::DataStore* rows = idw_source->find_report(report.name, per_row ? al_dsrow : 0);
        if (report.startrow > 0) row = al_row + report.startrow;
        // A report without rows of its own still shows its header and summary.
        row = write_report(report, rows ? *rows : *report_layouts_.at(report.name), row);
        // Reports side by side: the band ends below the longest.
        deepest = std::max(deepest, row);
        if (ib_too_many_rows) break;
    }
    return any ? std::max(0L, deepest - al_row) : 0;
}

long n_cst_dw2excel::write_report(const ObjectRow& report, const rt::dw::DataStore& rows, long at) {
    const long count = rows.row_count();
    auto band = [&](const std::string& name, long row) { at += of_write_report_band(report, rows, at, name, row); };
    band("header", count > 0 ? 1 : 0);
    std::string bands = rows.describe("datawindow.bands");
    int levels = 0;
    for (auto p = bands.find("header."); p != std::string::npos; p = bands.find("header.", p + 1)) ++levels;
    std::vector<std::vector<char>> starts(static_cast<std::size_t>(levels), std::vector<char>(count + 2, 0));
    for (int level = 1; level <= levels; ++level)
        for (long r : rows.group_starts(level))
            if (r >= 1 && r <= count) starts[level - 1][r] = 1;
    const long step = std::max(1L, report.rowindetail);
    for (long r = 1; r <= count && !ib_too_many_rows; r += step) {
        // Trailers of the groups that end here, innermost first.
        for (int level = levels; level >= 1; --level) {
            std::string trailer = "trailer." + std::to_string(level);
            if (r != 1 && starts[level - 1][r] && to_long(rows.describe("datawindow." + trailer + ".height")) >= 1)
                band(trailer, r - 1);
        }
        band("detail", r);
    }
    for (int level = levels; level >= 1; --level) band("trailer." + std::to_string(level), count);
    band("summary", count);
    // The next instance of the report starts runs of its own.
    close_sparse_runs(report.name);
    return at;
}

}  // namespace qsheet
