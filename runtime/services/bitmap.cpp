/*
 * Reads bitmap and icon files from bytes in memory and keeps the picture as 0xAARRGGBB values,
 * rows from the top. decode_bmp and decode_ico share one path: layout_of checks the header and
 * proves that the colour table and the pixel rows lie inside the bytes, then decode walks the rows
 * without checking again, so a Layout must pass layout_of before it is decoded. Icons then go
 * through apply_mask, which checks the length of its own part. A Colour has red in its low byte
 * while a stored pixel has blue there, so opaque and colour_of translate at the border.
 */
#include "runtime/services/bitmap.h"

#include <fstream>
#include <iterator>
#include <limits>

namespace rt::draw {
namespace {

// Swaps red and blue and sets full opacity: the Colour 0x0000ff, pure red, becomes 0xffff0000.
std::uint32_t opaque(Colour colour) {
    const auto c = static_cast<std::uint32_t>(colour);
    return 0xff000000u | ((c & 0xffu) << 16) | (c & 0xff00u) | ((c >> 16) & 0xffu);
}

// The way back from opaque; the opacity is dropped.
Colour colour_of(std::uint32_t argb) {
    return static_cast<Colour>(((argb >> 16) & 0xffu) | (argb & 0xff00u) | ((argb & 0xffu) << 16));
}

// Little-endian fields of a file, each read only where the bytes are there.
class Reader {
  public:
    explicit Reader(std::span<const unsigned char> bytes) : bytes_(bytes) {}
    // Compares by subtraction because at + count could overflow on offsets taken from a file; the
    // first test keeps the subtraction from wrapping. With 100 bytes, 4 bytes at 96 are there and
    // 5 are not.
    bool has(std::size_t at, std::size_t count) const { return at <= bytes_.size() && count <= bytes_.size() - at; }
    // The reading methods do not check the range themselves; the caller asks has() first.
    std::uint32_t u16(std::size_t at) const { return bytes_[at] | (bytes_[at + 1] << 8); }
    std::uint32_t u32(std::size_t at) const {
        // The top byte is widened to unsigned first, since as an int a value of 0x80 or more would
        // be shifted into the sign bit.
        return bytes_[at] | (bytes_[at + 1] << 8) | (bytes_[at + 2] << 16) | (std::uint32_t(bytes_[at + 3]) << 24);
    }
    std::int32_t s32(std::size_t at) const { return static_cast<std::int32_t>(u32(at)); }
    unsigned char byte(std::size_t at) const { return bytes_[at]; }

  private:
    std::span<const unsigned char> bytes_;
};

// The picture of a device-independent bitmap: its header at `header`, its pixels at `data`. An
// icon's image is twice as high as it is drawn (the mask follows the colours) and says so.
struct Layout {
    int width = 0;
    int height = 0;
    bool top_down = false;
    int bits = 0;
    std::size_t palette = 0;  // where the colour table starts
    // Entries in the colour table; stays 0 for 24 and 32 bits, which have none.
    std::size_t colours = 0;
    std::size_t data = 0;
    // Bytes from one row to the next, padding included.
    std::size_t stride = 0;
};

std::optional<Layout> layout_of(const Reader& in, std::size_t header, bool icon) {
    if (!in.has(header, 40)) return std::nullopt;
    const std::uint32_t size = in.u32(header);
    if (size < 40 || !in.has(header, size)) return std::nullopt;
    Layout l;
    l.width = in.s32(header + 4);
    std::int32_t height = in.s32(header + 8);
    // Halved before the limits are tested, so a 32 × 32 icon that says 64 is judged as 32 high.
    if (icon) height /= 2;
    // A negative height means that the rows are stored from the top; otherwise the bottom row
    // comes first.
    l.top_down = height < 0;
    // The most negative height has no positive twin; no real picture is that tall anyway.
    if (height == std::numeric_limits<std::int32_t>::min()) return std::nullopt;
    l.height = height < 0 ? -height : height;
    l.bits = static_cast<int>(in.u16(header + 14));
    const std::uint32_t compression = in.u32(header + 16);
    if (l.width <= 0 || l.height <= 0 || l.width > largest_side || l.height > largest_side) return std::nullopt;
    const bool bitfields = compression == 3 && l.bits == 32;
    if (compression != 0 && !bitfields) return std::nullopt;
    if (l.bits != 1 && l.bits != 4 && l.bits != 8 && l.bits != 24 && l.bits != 32) return std::nullopt;
    std::size_t used = in.u32(header + 32);
    if (l.bits <= 8) {
        // A count of 0 stands for the full table, and one too large is cut to it: at 4 bits both 0
        // and 300 become 16. A count of 10 stays, and palette_entry answers for the indices 10 to
        // 15.
        if (used == 0 || used > (1u << l.bits)) used = 1u << l.bits;
        l.colours = used;
    }
    // With a 40-byte header, three four-byte colour masks stand between the header and what
    // follows; a longer header has them inside its own size.
    l.palette = header + size + (bitfields && size == 40 ? 12 : 0);
    if (!in.has(l.palette, l.colours * 4)) return std::nullopt;
    l.data = l.palette + l.colours * 4;
    // Rows are padded to whole groups of four bytes: 5 pixels of 24 bits are 120 bits, which take
    // 16 bytes rather than 15.
    l.stride = ((static_cast<std::size_t>(l.width) * l.bits + 31) / 32) * 4;
    // This test is what lets pixel_at read any pixel of the picture unchecked. The limit on both
    // sides, tested above, keeps the product small.
    if (!in.has(l.data, l.stride * l.height)) return std::nullopt;
    return l;
}

std::uint32_t palette_entry(const Reader& in, const Layout& l, std::size_t index) {
    // A pixel may name an entry that the table does not have; it is drawn opaque black instead of
    // reading past the table.
    if (index >= l.colours) return 0xff000000u;
    const std::size_t at = l.palette + index * 4;
    // The file stores blue, green, red and a fourth byte, which is ignored here.
    return 0xff000000u | (in.byte(at + 2) << 16) | (in.byte(at + 1) << 8) | in.byte(at);
}

std::uint32_t pixel_at(const Reader& in, const Layout& l, std::size_t row, int x) {
    switch (l.bits) {
        case 1:
            // The leftmost pixel is in the highest bit: x = 10 reads byte 1 shifted right by 5.
            return palette_entry(in, l, (in.byte(row + x / 8) >> (7 - x % 8)) & 1u);
        case 4:
            // An even x is in the upper half of its byte, an odd x in the lower half.
            return palette_entry(in, l, (in.byte(row + x / 2) >> (x % 2 ? 0 : 4)) & 0xfu);
        case 8:
            return palette_entry(in, l, in.byte(row + x));
        case 24: {
            const std::size_t at = row + static_cast<std::size_t>(x) * 3;
            return 0xff000000u | (in.byte(at + 2) << 16) | (in.byte(at + 1) << 8) | in.byte(at);
        }
        default: {
            const std::size_t at = row + static_cast<std::size_t>(x) * 4;
            // The fourth byte is taken as opacity for now; settle_alpha decides over the whole
            // picture whether it meant anything.
            return (std::uint32_t(in.byte(at + 3)) << 24) | (in.byte(at + 2) << 16) | (in.byte(at + 1) << 8) |
                   in.byte(at);
        }
    }
}

// Thirty-two bits carry their own opacity only when some pixel uses it; a file that leaves the
// fourth byte 0 everywhere means an opaque picture.
void settle_alpha(Bitmap& picture, int bits) {
    if (bits != 32) return;
    for (std::uint32_t value : picture.pixels())
        if (value >> 24) return;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) picture.set_alpha(x, y, 255);
}

Bitmap decode(const Reader& in, const Layout& l) {
    Bitmap picture(l.width, l.height);
    for (int y = 0; y < l.height; ++y) {
        // Stored bottom row first, a picture of height 3 takes its row 0 from the file's row 2.
        const std::size_t row = l.data + l.stride * static_cast<std::size_t>(l.top_down ? y : l.height - 1 - y);
        for (int x = 0; x < l.width; ++x) picture.set_argb(x, y, pixel_at(in, l, row, x));
    }
    settle_alpha(picture, l.bits);
    return picture;
}

// An icon's mask: one bit a pixel after the colours, 1 for clear.
bool apply_mask(const Reader& in, const Layout& l, Bitmap& picture) {
    if (l.bits == 32) return true;  // its opacity is in the colours
    const std::size_t stride = ((static_cast<std::size_t>(l.width) + 31) / 32) * 4;
    // The height was already halved in layout_of, so the colour rows end here and the mask begins.
    const std::size_t mask = l.data + l.stride * l.height;
    // The mask was not covered by the checks in layout_of. False makes decode_ico pass over this
    // image.
    if (!in.has(mask, stride * l.height)) return false;
    for (int y = 0; y < l.height; ++y) {
        const std::size_t row = mask + stride * static_cast<std::size_t>(l.top_down ? y : l.height - 1 - y);
        for (int x = 0; x < l.width; ++x)
            if ((in.byte(row + x / 8) >> (7 - x % 8)) & 1u) picture.set_alpha(x, y, 0);
    }
    return true;
}

}  // namespace

// A negative side counts as 0. The pixels are sized from the corrected members, so width_ and
// height_ must stay declared before pixels_.
Bitmap::Bitmap(int width, int height, Colour fill)
    : width_(width < 0 ? 0 : width),
      height_(height < 0 ? 0 : height),
      pixels_(static_cast<std::size_t>(width_) * height_, opaque(fill)) {}

Colour Bitmap::pixel(int x, int y) const { return contains(x, y) ? colour_of(argb(x, y)) : -1; }

bool Bitmap::set_pixel(int x, int y, Colour colour) {
    if (!contains(x, y)) return false;
    set_argb(x, y, opaque(colour));
    return true;
}

// Only the low eight bits count, so 256 gives 0. The colour stays, and a point outside is ignored.
void Bitmap::set_alpha(int x, int y, int alpha) {
    if (!contains(x, y)) return;
    set_argb(x, y, (argb(x, y) & 0x00ffffffu) | (static_cast<std::uint32_t>(alpha & 0xff) << 24));
}

// Compares the colour alone, whatever the opacity. A cleared pixel keeps its colour, so pixel()
// still answers it.
void Bitmap::clear_colour(Colour colour) {
    const std::uint32_t rgb = opaque(colour) & 0x00ffffffu;
    for (auto& value : pixels_)
        if ((value & 0x00ffffffu) == rgb) value = rgb;
}

Bitmap Bitmap::scaled(int width, int height) const {
    if (width == width_ && height == height_) return *this;
    Bitmap result(width, height);
    // Nothing to take pixels from: the result keeps its size and its opaque black fill.
    if (empty()) return result;
    // Each position is scaled back and rounded down: from 2 pixels to 4, the columns read 0, 0, 1,
    // 1. The products are formed as long long so that they cannot overflow an int.
    for (int y = 0; y < result.height_; ++y)
        for (int x = 0; x < result.width_; ++x)
            result.set_argb(x, y,
                            argb(static_cast<int>(static_cast<long long>(x) * width_ / width),
                                 static_cast<int>(static_cast<long long>(y) * height_ / height)));
    return result;
}

std::optional<Bitmap> decode_bmp(std::span<const unsigned char> bytes) {
    Reader in(bytes);
    if (!in.has(0, 14) || in.byte(0) != 'B' || in.byte(1) != 'M') return std::nullopt;
    auto l = layout_of(in, 14, false);
    if (!l) return std::nullopt;
    // The header names where the pixels start; it may leave a gap after the colour table.
    const std::size_t offset = in.u32(10);
    // The named place is used only when it lies at or after the end of the colour table and all
    // the rows fit there; otherwise the place that layout_of checked stands.
    if (offset >= l->data && in.has(offset, l->stride * l->height)) l->data = offset;
    return decode(in, *l);
}

std::optional<Bitmap> decode_ico(std::span<const unsigned char> bytes, int size) {
    Reader in(bytes);
    if (!in.has(0, 6) || in.u16(0) != 0 || in.u16(2) != 1) return std::nullopt;
    const std::size_t count = in.u16(4);
    std::optional<Bitmap> best;
    int best_distance = 0;
    // The count comes from the file; the loop also ends where the bytes hold no further whole
    // entry of 16.
    for (std::size_t i = 0; i < count && in.has(6 + i * 16, 16); ++i) {
        const std::size_t entry = 6 + i * 16;
        const std::size_t at = in.u32(entry + 12);
        auto l = layout_of(in, at, true);
        if (!l) continue;  // a compressed (PNG) image, or a broken one
        Bitmap picture = decode(in, *l);
        if (!apply_mask(in, *l, picture)) continue;
        const int distance = l->width > size ? l->width - size : size - l->width;
        // Nearness is judged by width alone, and a tie keeps the earlier image: for size 24,
        // widths 16 and 32 are both 8 away, so the first in the file wins.
        if (!best || distance < best_distance) {
            best = std::move(picture);
            best_distance = distance;
        }
    }
    return best;
}

// An empty file and an unreadable one look the same here; both decoders answer nothing for no
// bytes.
std::vector<unsigned char> read_file(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace rt::draw
