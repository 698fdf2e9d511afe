// Row heights, formats and hidden states: a ROW record at every call, remembering what each row was given.
#include <algorithm>
#include <array>
#include <cmath>

#include "qsheet/workbook/workbook.h"
#include "qsheet/worksheet/worksheet.h"

namespace qsheet {
namespace {

// Excel's tallest row.
constexpr double max_row_points = 409.5;

std::uint16_t twips(double points) {
    if (std::isnan(points)) return 255;
    return std::uint16_t(std::trunc(std::clamp(points, 0.0, max_row_points) * 20));
}

}  // namespace

std::uint16_t n_qsheet_worksheet::of_convert_row_height(double height) {
    if (std::isnan(height)) return 255;
    height = std::clamp(height, 0.0, max_row_points);
    double n = std::trunc(height);
    double f = std::round((height - n) * 4) / 4;  // whole quarter points, a half rounding up
    return std::uint16_t(std::trunc((n + f) * 20 + 1e-9));
}

int n_qsheet_worksheet::of_set_row(long row, std::optional<double> height, const n_qsheet_format* format,
                                   std::optional<bool> hidden) {
    if (!within(row, 0, false)) return -1;
    auto key = std::uint32_t(row);
    std::uint32_t options = 0x0140;
    std::uint32_t xf = 15;
    std::uint16_t height_field = 255;
    if (!format) {
        const n_qsheet_format* const* remembered = row_format_.find(key);
        format = remembered ? *remembered : nullptr;
    }
    if (format) {
        n_qsheet_format copy = *format;
        xf = std::uint32_t(inv_workbook->of_add_format(copy) + 14);
        options += 0x0080;
    }
    if (height) {
        height_field = of_convert_row_height(*height);
    } else if (const double* remembered = row_height_.find(key)) {
        height_field = twips(*remembered);
    }
    if (hidden) {
        if (*hidden) options += 0x0020;
    } else if (const bool* remembered = row_hidden_.find(key); remembered && *remembered) {
        options += 0x0020;
    }
    // An export writes a ROW record for every row: its twenty bytes are put together in place.
    const std::uint32_t fields[] = {0x0208, 16, key, 0, 0, height_field, 0, 0, options, xf};
    std::array<char, 2 * std::size(fields)> record{};
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        record[2 * i] = char(fields[i] & 0xFF);
        record[2 * i + 1] = char((fields[i] >> 8) & 0xFF);
    }
    of_append_body(std::string_view(record.data(), record.size()));
    if (hidden) row_hidden_.store(key, *hidden);
    if (height) row_height_.store(key, *height);
    if (format) row_format_.store(key, format);
    return 1;
}

}  // namespace qsheet
