// Manual page breaks: the distinct ones, ascending, in one HBREAK and one VBREAK record.
#include <algorithm>

#include "qsheet/worksheet/worksheet.h"

namespace qsheet {
namespace {

// BIFF8 holds at most 1026 horizontal and 255 vertical breaks.
constexpr std::size_t max_hbreaks = 1026;
constexpr std::size_t max_vbreaks = 255;

}  // namespace

// Only the range is checked here; repeated rows and zeros stay in the list until the record is
// made.
int n_qsheet_worksheet::of_add_page_break(long row) {
    if (!within(row, 0, false)) return -1;
    iui_hbreaks.push_back(std::uint16_t(row));
    return 1;
}

int n_qsheet_worksheet::of_add_vertical_page_break(long column) {
    if (!within(0, column, false)) return -1;
    iui_vbreaks.push_back(std::uint16_t(column));
    return 1;
}

// The sort has to come before unique, which drops only equal neighbours: 5, 0, 3, 5 becomes 3, 5.
int n_qsheet_worksheet::of_sort_page_breaks(std::vector<std::uint16_t>& breaks) {
    breaks.erase(std::remove(breaks.begin(), breaks.end(), 0), breaks.end());
    std::sort(breaks.begin(), breaks.end());
    breaks.erase(std::unique(breaks.begin(), breaks.end()), breaks.end());
    return 1;
}

// Takes the list by value, so sorting and cutting leave the sheet's own list as it was filled.
static Bytes break_record(std::uint16_t id, std::vector<std::uint16_t> breaks, std::size_t most,
                          std::uint16_t span_end) {
    n_qsheet_worksheet::of_sort_page_breaks(breaks);
    // Cut after sorting, so the breaks nearest the top or left are the ones kept.
    if (breaks.size() > most) breaks.resize(most);
    if (breaks.empty()) return {};
    // Two bytes for the count and three 16-bit fields for each break: three breaks take 20 bytes.
    Record r(id, 2 + 6 * breaks.size());
    r.v(std::uint32_t(breaks.size()));
    for (std::uint16_t at : breaks) r.v(at).v(0).v(span_end);
    return std::move(r).finish();
}

int n_qsheet_worksheet::of_store_hbreak() {
    // Each break spans the columns 0 to 255, counted from zero; a vertical one spans the rows 0 to
    // 65535. No breaks means no record, which counts as success.
    Bytes record = break_record(0x001B, iui_hbreaks, max_hbreaks, 255);
    return record.empty() ? 1 : of_append_head(record);
}

int n_qsheet_worksheet::of_store_vbreak() {
    Bytes record = break_record(0x001A, iui_vbreaks, max_vbreaks, 65535);
    return record.empty() ? 1 : of_append_head(record);
}

}  // namespace qsheet
