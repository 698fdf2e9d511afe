// Pictures in memory: a bitmap of colour pixels with their opacity, read from the bytes of a
// bitmap or icon file, scaled, and its single pixels read and set. Painting copies from these; a
// file that cannot be read whole gives no bitmap, never part of one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "runtime/windows/control.h"

namespace rt::draw {

class Bitmap {
  public:
    Bitmap() = default;
    // Filled with one colour, fully opaque.
    Bitmap(int width, int height, Colour fill = 0);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // The colour at a point (red + 256 × green + 65536 × blue); -1 outside the bitmap.
    Colour pixel(int x, int y) const;
    // Answers false, changing nothing, for a point outside the bitmap.
    bool set_pixel(int x, int y, Colour colour);
    // 0 is clear, 255 opaque.
    int alpha(int x, int y) const { return contains(x, y) ? static_cast<int>(argb(x, y) >> 24) : 0; }
    void set_alpha(int x, int y, int alpha);
    // Every pixel of this colour becomes clear (a picture's background).
    void clear_colour(Colour colour);

    // 0xAARRGGBB, rows from the top.
    std::uint32_t argb(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    void set_argb(int x, int y, std::uint32_t value) { pixels_[static_cast<std::size_t>(y) * width_ + x] = value; }
    const std::vector<std::uint32_t>& pixels() const { return pixels_; }

    // Each pixel of the result takes the nearest pixel of this one.
    Bitmap scaled(int width, int height) const;

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
};

// The largest side a file may give a picture; anything larger is taken for a broken file.
inline constexpr int largest_side = 8192;

// A bitmap file's bytes (uncompressed, 1, 4, 8, 24 or 32 bits to the pixel); nothing for any other.
std::optional<Bitmap> decode_bmp(std::span<const unsigned char> bytes);
// An icon file's bytes: the image nearest in size to `size`, with its mask; nothing for an icon
// without such an image.
std::optional<Bitmap> decode_ico(std::span<const unsigned char> bytes, int size);
// A whole file's bytes; empty when it cannot be read.
std::vector<unsigned char> read_file(const std::filesystem::path& file);

}  // namespace rt::draw
