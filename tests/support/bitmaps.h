// Test helpers: the bytes of small bitmap and icon files, made from a bitmap in memory.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "runtime/services/bitmap.h"

namespace testing_support {

// Writes the low byte first, so 310 becomes 36 01 00 00 in hex. The checked at() throws if the
// four bytes would run past the end, so the buffer must already have its full size.
inline void put32(std::vector<unsigned char>& out, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out.at(at + i) = static_cast<unsigned char>(value >> (8 * i));
}

// Rows are padded to a multiple of four bytes: 3 pixels take 9 bytes and a stride of 12, while 4
// pixels fill their 12 exactly.
inline int stride24(int width) { return (width * 3 + 3) / 4 * 4; }

// The picture's pixels at 24 bits, rows from the bottom as the format keeps them.
inline void put_rows(std::vector<unsigned char>& out, std::size_t at, const rt::draw::Bitmap& picture) {
    const int h = picture.height(), stride = stride24(picture.width());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < picture.width(); ++x) {
            // File row 0 takes the picture's last row. The format wants blue, green, red, so the
            // colour's lowest byte is written last.
            const rt::Colour c = picture.pixel(x, h - 1 - y);
            const std::size_t pixel = at + y * stride + x * 3;
            out.at(pixel) = static_cast<unsigned char>(c >> 16);
            out.at(pixel + 1) = static_cast<unsigned char>(c >> 8);
            out.at(pixel + 2) = static_cast<unsigned char>(c);
        }
}

// A 24-bit bitmap file.
inline std::vector<unsigned char> bmp_bytes(const rt::draw::Bitmap& picture) {
    const int w = picture.width(), h = picture.height(), stride = stride24(w);
    // The 54 bytes are a 14-byte file header and a 40-byte info header; a 2 by 2 picture gives 54
    // + 8 * 2 = 70. Zero filling also supplies the row padding, which put_rows skips.
    std::vector<unsigned char> out(54 + stride * h, 0);
    out[0] = 'B';
    out[1] = 'M';
    put32(out, 2, static_cast<std::uint32_t>(out.size()));
    put32(out, 10, 54);
    put32(out, 14, 40);
    put32(out, 18, w);
    put32(out, 22, h);
    out[26] = 1;
    out[28] = 24;
    put_rows(out, 54, picture);
    return out;
}

// An icon file of one 24-bit image whose mask clears the pixels that `clear` marks.
inline std::vector<unsigned char> ico_bytes(const rt::draw::Bitmap& picture, rt::Colour clear) {
    // The mask has one bit per pixel, its rows padded to 32 bits: width 32 takes 4 bytes, width 33
    // takes 8.
    const int w = picture.width(), h = picture.height(), stride = stride24(w), mask = (w + 31) / 32 * 4;
    const std::size_t image = 40 + stride * h + mask * h;
    std::vector<unsigned char> out(22 + image, 0);
    out[2] = 1;
    out[4] = 1;
    // One byte holds each side, so 256 wraps to 0, which the format reads as 256.
    out[6] = static_cast<unsigned char>(w);
    out[7] = static_cast<unsigned char>(h);
    put32(out, 14, static_cast<std::uint32_t>(image));
    put32(out, 18, 22);
    put32(out, 22, 40);
    put32(out, 26, w);
    // The height counts the colour rows and the mask rows together, hence twice the picture's.
    put32(out, 30, h * 2);
    out[34] = 1;
    out[36] = 24;
    put_rows(out, 62, picture);
    // The mask follows the colour rows and also runs from the bottom up. The leftmost pixel is the
    // highest bit: x = 10 sets 0x20 in the row's second byte.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (picture.pixel(x, h - 1 - y) == clear)
                out.at(62 + stride * h + y * mask + x / 8) |= static_cast<unsigned char>(0x80 >> (x % 8));
    return out;
}

inline void write_bytes(const std::filesystem::path& file, const std::vector<unsigned char>& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace testing_support
