// Embedding a 24-bit Windows bitmap as the sheet's image data, and the picture object record.
#include <cstring>
#include <fstream>
#include <iterator>

#include "qsheet/worksheet/worksheet.h"
#include "runtime/windows/message_box.h"

namespace qsheet {
namespace {

// Builds the value from the highest byte down, so the lowest address is the least significant: 36
// 00 00 00 reads as 54. The shifts run on an unsigned value and the final cast restores the sign,
// so FF FF FF FF reads as -1. The caller must have made sure that four bytes stand at `at`.
std::int32_t read32(const Bytes& b, std::size_t at) {
    std::uint32_t v = 0;
    for (int k = 3; k >= 0; --k) v = v << 8 | static_cast<unsigned char>(b[at + std::size_t(k)]);
    return std::int32_t(v);
}

std::uint16_t read16(const Bytes& b, std::size_t at) {
    return std::uint16_t(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

// The first reason the file is not a bitmap we can embed, or none.
std::string refusal(const std::string& file, const Bytes& content) {
    // This test comes first because the fixed offsets read below, up to byte 33, need the 14-byte
    // file header and the 40-byte info header. A file of exactly 54 bytes has headers but no
    // pixels.
    if (content.size() <= 54) return file + " doesn't contain enough data";
    if (content.compare(0, 2, "BM") != 0) return file + " doesn't appear to to be a valid bitmap image";
    std::int32_t width = read32(content, 18), height = read32(content, 22);
    if (width > 65535) return file + ": largest image width supported is 65535";
    if (height > 65535) return file + ": largest image height supported is 65535";
    // A negative size would be a top-down bitmap, which the image record cannot describe.
    if (width <= 0 || height <= 0) return file + " doesn't contain enough data";
    if (read16(content, 28) != 24) return file + " isn't a 24bit true color bitmap";
    if (read16(content, 26) != 1) return file + ": only 1 plane supported in bitmap image";
    if (read32(content, 30) != 0) return file + ": compression not supported in bitmap image";
    std::int32_t pixels = read32(content, 10);
    // Rows are padded to a multiple of four bytes: a width of 5 gives 15 bytes of colour and a row
    // of 16.
    std::size_t row = (std::size_t(width) * 3 + 3) / 4 * 4;
    // An offset below 54 would point into the headers. The same test catches a negative offset
    // before the cast to size_t would turn it into a huge one.
    if (pixels < 54 || std::size_t(pixels) + row * std::size_t(height) > content.size())
        return file + " doesn't contain enough data";
    return {};
}

}  // namespace

// Answers 1 with `data` and `size` filled, or -1 after a message, with those two left as they
// were.
int n_qsheet_worksheet::of_process_bitmap(const std::string& file, std::int32_t& width, std::int32_t& height,
                                          std::int32_t& size, Bytes& data) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        rt::message_box("Error", "Couldn't open " + file, rt::Icon::stop);
        return -1;
    }
    Bytes content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    if (std::string why = refusal(file, content); !why.empty()) {
        // A refused file still reports its dimensions when it is long enough to hold them.
        if (content.size() > 26) width = read32(content, 18), height = read32(content, 22);
        rt::message_box("Error", why, rt::Icon::stop);
        return -1;
    }
    width = read32(content, 18);
    height = read32(content, 22);
    // The pixels are where the file says they begin, and as many as its rows hold.
    std::size_t pixels = std::size_t(read32(content, 10));
    std::size_t length = (std::size_t(width) * 3 + 3) / 4 * 4 * std::size_t(height);
    // The Record serves only as a byte builder here, so its four header bytes are cut off again.
    // What stays is a 12-byte bitmap header: its own length in four bytes, then width, height,
    // planes and bits per pixel in two bytes each. This is why sizes above 65535 are refused.
    Record header(0);
    header.V(12).v(std::uint32_t(width)).v(std::uint32_t(height)).v(1).v(24);
    data = std::move(header).finish().substr(4) + content.substr(pixels, length);
    size = std::int32_t(data.size());
    return 1;
}

int n_qsheet_worksheet::of_insert_bitmap(std::uint16_t row, std::uint16_t column, const std::string& file,
                                         std::uint16_t x, std::uint16_t y, double scale_x, double scale_y) {
    std::int32_t width = 0, height = 0, size = 0;
    Bytes data;
    int status = of_process_bitmap(file, width, height, size, data);
    if (status != 1) return status;
    auto scaled_width = std::int64_t(double(width) * scale_x), scaled_height = std::int64_t(double(height) * scale_y);
    // The column goes before the row here, the reverse of this method's own parameters.
    status = of_position_image(column, row, x, y, std::uint16_t(scaled_width), std::uint16_t(scaled_height));
    if (status != 1) return status;
    // The 8 counts the two 16-bit fields and the 32-bit size that stand before the image data.
    Record r(0x007F, 8 + data.size());
    r.v(9).v(1).V(std::uint32_t(size)).raw(data);
    Bytes record = std::move(r).finish();
    return of_append_body(record) == 1 ? 1 : -1;
}

int n_qsheet_worksheet::of_position_image(std::uint16_t, std::uint16_t, std::uint16_t, std::uint16_t, std::uint16_t,
                                          std::uint16_t) {
    return 1;
}

// Each corner is a cell and an offset within it, column before row, first the top left and then
// the bottom right. The fields add up to the 60 bytes announced: 10 before the corners, 16 for
// them and 34 after.
int n_qsheet_worksheet::of_store_obj_picture(std::uint16_t first_col, std::uint16_t first_col_offset,
                                             std::uint16_t top_row, std::uint16_t top_row_offset,
                                             std::uint16_t last_col, std::uint16_t last_col_offset,
                                             std::uint16_t bottom_row, std::uint16_t bottom_row_offset) {
    Record r(0x005D, 60);
    r.V(1).v(8).v(1).v(0x0614);
    r.v(first_col).v(first_col_offset).v(top_row).v(top_row_offset);
    r.v(last_col).v(last_col_offset).v(bottom_row).v(bottom_row_offset);
    r.v(0).V(0).v(0).C(9).C(9).C(0).C(0).C(8).C(0xFF).C(1).C(0).v(0).V(9).v(0).v(0).v(0).v(1).V(0);
    return of_append_body(std::move(r).finish());
}

}  // namespace qsheet
