/*
 * Keeps a list of values beside a map from each value to its first position, counted from 1, with
 * 0 for not found. Adding and sorting update both, so an exact lookup needs no scan.
 */
#include "qsheet/text/ulong_set.h"

#include <algorithm>

namespace qsheet {

unsigned long n_associated_ulong_srv::of_add_value(std::uint32_t value) {
    iul_values.push_back(value);
    ++iul_count;
    first_position_.try_emplace(value, iul_count);
    return iul_count;
}

unsigned long n_associated_ulong_srv::of_find_ceiling(std::uint32_t bound) const {
    std::uint32_t best = 0xFFFFFFFFu;
    unsigned long result = 0;
    for (unsigned long i = 0; i < iul_count; ++i) {
        // The <= admits 0xFFFFFFFF itself and lets the last of equal values win: 5, 9, 7, 9 with
        // bound 8 gives 4.
        if (iul_values[i] >= bound && iul_values[i] <= best) {
            result = i + 1;
            best = iul_values[i];
        }
    }
    return result;
}

std::uint32_t n_associated_ulong_srv::of_get(unsigned long position) const {
    if (position == 0 || position > iul_count) return 0;
    return iul_values[position - 1];
}

unsigned long n_associated_ulong_srv::of_find(std::uint32_t value) const {
    auto found = first_position_.find(value);
    return found == first_position_.end() ? 0 : found->second;
}

int n_associated_ulong_srv::of_sort() {
    std::sort(iul_values.begin(), iul_values.end());
    iul_values.erase(std::unique(iul_values.begin(), iul_values.end()), iul_values.end());
    iul_count = iul_values.size();
    // Sorting and dropping duplicates moves values, so positions handed out earlier may no longer
    // hold and the map is rebuilt.
    first_position_.clear();
    for (unsigned long i = 0; i < iul_count; ++i) first_position_.emplace(iul_values[i], i + 1);
    return 1;
}

}  // namespace qsheet
