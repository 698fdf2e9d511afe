/*
 * Resolves report colours to RGB and gives each one a palette index. of_get_color_index does not
 * resolve system colours itself, so they go through of_get_rgb first. The inherited list is the
 * record of what was handed out: the colour at position p owns index 64 - p, so sorting or
 * reordering it would break indexes already in use.
 */
#include "qsheet/workbook/colors.h"

#include "qsheet/workbook/workbook.h"

namespace qsheet {
namespace {

// Red is the lowest byte: rgb(255, 0, 0) is 255 and rgb(0, 0, 255) is 16711680.
long rgb(int r, int g, int b) { return r + 256L * g + 65536L * b; }

}  // namespace

long n_dwr_colors::GetSysColor(std::uint32_t number) {
    // The desktop's usual scheme; a number it does not know is black.
    static const long colours[] = {rgb(200, 200, 200), rgb(0, 0, 0),       rgb(153, 180, 209), rgb(191, 205, 219),
                                   rgb(240, 240, 240), rgb(255, 255, 255), rgb(100, 100, 100), rgb(0, 0, 0),
                                   rgb(0, 0, 0),       rgb(0, 0, 0),       rgb(180, 180, 180), rgb(244, 247, 252),
                                   rgb(171, 171, 171), rgb(0, 120, 215),   rgb(255, 255, 255), rgb(240, 240, 240),
                                   rgb(160, 160, 160), rgb(109, 109, 109), rgb(0, 0, 0),       rgb(0, 0, 0),
                                   rgb(255, 255, 255), rgb(105, 105, 105), rgb(227, 227, 227), rgb(0, 0, 0),
                                   rgb(255, 255, 225), rgb(0, 0, 0),       rgb(0, 102, 204),   rgb(185, 209, 234),
                                   rgb(215, 228, 242), rgb(0, 120, 215),   rgb(240, 240, 240)};
    return number < std::size(colours) ? colours[number] : 0;
}

// A system colour is 134217728 plus its number: 134217741 is number 13, rgb(0, 120, 215). Two
// other codes stand for numbers 15 and 12. Plain RGB values and the transparent colour pass
// through.
long n_dwr_colors::of_get_rgb(long color) const {
    if (color <= 16777215 || color == color_transparent) return color;
    std::uint32_t number = color == 67108864 ? 15 : color == 268435456 ? 12 : std::uint32_t(color - 134217728);
    long value = GetSysColor(number);
    return value < 0 ? 0 : value;
}

int n_dwr_colors::of_get_color_index(long color) {
    switch (color) {
        case color_transparent:
            return 65;
        case 0:
            return 8;
        case 16777215:
            return 9;
        case 255:
            return 10;
        case 65280:
            return 11;
        case 16711680:
            return 12;
        default:
            break;
    }
    // The first custom colour gets 63 and the 51st gets 13; a repeated colour finds its earlier
    // position again.
    if (unsigned long p = of_contains(std::uint32_t(color)); p > 0) return int(64 - p);
    // Past the last free index a colour takes the nearest one the palette holds.
    if (of_count() >= unsigned(first_custom_index - last_custom_index + 1)) return nearest_index(color);
    unsigned long p = of_add_value(std::uint32_t(color));
    int index = int(64 - p);
    if (inv_workbook)
        inv_workbook->of_set_custom_color(index, int(color % 256), int(color / 256 % 256), int(color / 65536 % 256));
    return index;
}

// Takes the smallest squared distance over red, green and blue across indexes 8 to 63. On a tie
// the lower index wins, and without a workbook the answer is 8, the index of black.
int n_dwr_colors::nearest_index(long color) const {
    if (!inv_workbook) return 8;
    long r = color % 256, g = color / 256 % 256, b = color / 65536 % 256;
    int best = 8;
    long best_distance = -1;
    for (int index = 8; index <= 63; ++index) {
        const auto& entry = inv_workbook->ii_palette[std::size_t(index - 8)];
        long dr = r - entry[0], dg = g - entry[1], db = b - entry[2];
        long distance = dr * dr + dg * dg + db * db;
        if (best_distance < 0 || distance < best_distance) {
            best = index;
            best_distance = distance;
        }
    }
    return best;
}

}  // namespace qsheet
