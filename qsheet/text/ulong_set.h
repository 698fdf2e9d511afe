// A list of unsigned 32-bit values in the order of addition, found by value through an index, and sorted into
// distinct ascending values. The colour mapping keeps its custom colours in one; page breaks are sorted with one.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "qsheet/api.h"

namespace qsheet {

class QSHEET_API n_associated_ulong_srv {
  public:
    // Appends the value and answers its position, from 1; duplicates are kept until of_sort.
    unsigned long of_add_value(std::uint32_t value);
    unsigned long of_add(std::uint32_t value) { return of_add_value(value); }
    unsigned long of_contains(std::uint32_t value) const { return of_find(value); }
    // Position of the smallest value not below the bound (the last of equal ones); 0 when every value is below.
    unsigned long of_find_ceiling(std::uint32_t bound) const;
    // The value at a position from 1; 0 outside the list.
    std::uint32_t of_get(unsigned long position) const;
    // First position holding the value, 0 when absent.
    unsigned long of_find(std::uint32_t value) const;
    unsigned long of_count() const { return iul_count; }
    int of_sort();

  protected:
    std::vector<std::uint32_t> iul_values;
    unsigned long iul_count = 0;

  private:
    std::unordered_map<std::uint32_t, unsigned long> first_position_;
};

}  // namespace qsheet
