// Maps the colours of a report (RGB values and the system colours) to the workbook's palette indexes, placing each
// new colour in the palette. Custom colours take the indexes 63 down to 13, so the fixed colours keep theirs.
#pragma once

#include <cstdint>

#include "qsheet/api.h"
#include "qsheet/text/ulong_set.h"

namespace qsheet {

class n_qsheet_workbook;

// A report colour that has none of its own.
inline constexpr long color_transparent = 536870912;

class QSHEET_API n_dwr_colors : public n_associated_ulong_srv {
  public:
    // The RGB value of a system colour by number, as the desktop shows them.
    static long GetSysColor(std::uint32_t number);
    long of_get_rgb(long color) const;
    int of_get_color_index(long color);

    n_qsheet_workbook* inv_workbook = nullptr;

    static constexpr int first_custom_index = 63;
    static constexpr int last_custom_index = 13;

  private:
    int nearest_index(long color) const;
};

}  // namespace qsheet
