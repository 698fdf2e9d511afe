// Merged ranges: one MERGEDCELLS record per range, corners in order, a range that overlaps an earlier one dropped.
#include <algorithm>
#include <array>

#include "qsheet/worksheet/worksheet.h"

namespace qsheet {

void n_qsheet_worksheet::of_merge_range(long first_row, long first_col, long last_row, long last_col) {
    if (!within(first_row, first_col, true) || !within(last_row, last_col, true)) return;
    ids_mergecells.push_back({.beginrow = first_row, .begincol = first_col, .endrow = last_row, .endcol = last_col});
}

int n_qsheet_worksheet::of_store_mergedcells() {
    // Which positions a range already holds: 256 bits per row, so an overlap is found without comparing ranges.
    std::vector<std::array<std::uint64_t, 4>> taken;
    for (const MergeRange& range : ids_mergecells) {
        auto [r1, r2] = std::minmax(range.beginrow, range.endrow);
        auto [c1, c2] = std::minmax(range.begincol, range.endcol);
        std::array<std::uint64_t, 4> mask{};
        for (long c = c1; c <= c2; ++c) mask[std::size_t(c - 1) / 64] |= std::uint64_t(1) << ((c - 1) % 64);
        if (taken.size() < std::size_t(r2)) taken.resize(std::size_t(r2));
        bool overlaps = false;
        for (long r = r1; r <= r2 && !overlaps; ++r)
            for (std::size_t w = 0; w < 4; ++w) overlaps = overlaps || (taken[std::size_t(r - 1)][w] & mask[w]);
        if (overlaps) continue;
        for (long r = r1; r <= r2; ++r)
            for (std::size_t w = 0; w < 4; ++w) taken[std::size_t(r - 1)][w] |= mask[w];
        Record record(0x00E5, 10);
        record.v(1).v(std::uint32_t(r1 - 1)).v(std::uint32_t(r2 - 1)).v(std::uint32_t(c1 - 1)).v(std::uint32_t(c2 - 1));
        of_append_body(std::move(record).finish());
    }
    return 1;
}

}  // namespace qsheet
