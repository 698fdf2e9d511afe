/*
 * Checks the reading of BMP and icon files, the pixel operations on a Bitmap, and the canvas that
 * draws into one. Most tests build a small picture, turn it into file bytes with the support
 * helpers, then decode those bytes as they are or after damage. The decoders give an empty result
 * for what they cannot read, so tests check for a picture before they look at its pixels.
 */
#include "runtime/services/bitmap.h"

#include <gtest/gtest.h>

#include "runtime/services/drawing.h"
#include "tests/support/bitmaps.h"

namespace {

using rt::draw::Bitmap;
using testing_support::bmp_bytes;
using testing_support::put32;

const rt::Colour red = rt::rgb(255, 0, 0), green = rt::rgb(0, 255, 0), blue = rt::rgb(0, 0, 255);

// Top row red, red, green; bottom row blue, red, red. No flip or mirroring leaves it the same, so
// a reader that mixes up row or column order is caught.
Bitmap three_by_two() {
    Bitmap picture(3, 2, red);
    picture.set_pixel(2, 0, green);
    picture.set_pixel(0, 1, blue);
    return picture;
}

TEST(Bitmaps, ReadBackWhatWasWrittenRowsFromTheTop) {
    auto read = rt::draw::decode_bmp(bmp_bytes(three_by_two()));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->width(), 3);
    EXPECT_EQ(read->height(), 2);
    EXPECT_EQ(read->pixel(0, 0), red);
    EXPECT_EQ(read->pixel(2, 0), green);
    EXPECT_EQ(read->pixel(0, 1), blue);
    EXPECT_EQ(read->alpha(1, 1), 255);
    // Outside the picture, pixel gives -1, which is no colour, and set_pixel returns false and
    // changes nothing.
    EXPECT_EQ(read->pixel(3, 0), -1);
    EXPECT_FALSE(read->set_pixel(-1, 0, red));
}

TEST(Bitmaps, PaletteAndTopDownFilesRead) {
    // 2 × 2, 8 bits, a two-colour table, stored from the top (negative height).
    std::vector<unsigned char> file(14 + 40 + 8 + 8, 0);
    file[0] = 'B', file[1] = 'M';
    // The pixels start at 62: 14 bytes of file header, 40 of picture header and 8 for two palette
    // entries of four bytes each.
    put32(file, 10, 62);
    put32(file, 14, 40);
    put32(file, 18, 2);
    put32(file, 22, static_cast<std::uint32_t>(-2));
    file[26] = 1, file[28] = 8;
    put32(file, 46, 2);
    // A palette entry is stored blue, green, red, reserved, so red sits at offset 2 and blue at
    // offset 0.
    file[54 + 2] = 255;          // entry 0: red
    file[58 + 0] = 255;          // entry 1: blue
    file[62] = 0, file[63] = 1;  // top row: red, blue
    // Rows are padded to a multiple of four bytes: the two pixels at 62 and 63 are followed by two
    // of padding, and the second row starts at 66.
    file[66] = 1, file[67] = 0;
    auto read = rt::draw::decode_bmp(file);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->pixel(0, 0), red);
    EXPECT_EQ(read->pixel(1, 0), blue);
    EXPECT_EQ(read->pixel(0, 1), blue);
}

// Each copy spoils one thing in a good file, so a refusal can only come from that: the length, the
// width at 18, the height at 22, the bits per pixel at 28, the compression at 30 or the signature.
TEST(Bitmaps, BrokenFilesGiveNothing) {
    const auto good = bmp_bytes(three_by_two());
    auto truncated = good;
    truncated.resize(good.size() - 4);
    auto huge = good;
    put32(huge, 18, 100000);
    auto compressed = good;
    put32(compressed, 30, 1);
    auto bits = good;
    bits[28] = 16;
    auto not_a_bitmap = good;
    not_a_bitmap[0] = 'X';
    auto tallest_top_down = good;  // a height of -2^31, which has no positive twin
    put32(tallest_top_down, 22, 0x80000000u);
    std::vector<unsigned char> empty, header_only(good.begin(), good.begin() + 20);
    for (const auto* bytes :
         {&truncated, &huge, &compressed, &bits, &not_a_bitmap, &tallest_top_down, &empty, &header_only})
        EXPECT_FALSE(rt::draw::decode_bmp(*bytes));
}

// Every byte spoiled in turn, and the file cut at every length: each read either gives a whole
// picture of a sane size or nothing, and never reads past the bytes it was given.
TEST(Bitmaps, NoSpoiledOrShortFileIsReadPastItsEnd) {
    Bitmap picture(5, 3, green);
    picture.set_pixel(0, 0, red);
    for (const auto& good : {bmp_bytes(picture), testing_support::ico_bytes(picture, red)}) {
        for (std::size_t at = 0; at < good.size(); ++at)
            for (unsigned char value : {0x00, 0x7f, 0xff}) {
                auto spoiled = good;
                spoiled[at] = value;
                // Both decoders get every spoiled file, so each also meets the other's format.
                for (const auto& read : {rt::draw::decode_bmp(spoiled), rt::draw::decode_ico(spoiled, 16)})
                    EXPECT_TRUE(!read || read->width() <= rt::draw::largest_side);
            }
        // Every proper prefix must be refused, from the empty file up to one byte short.
        for (std::size_t length = 0; length < good.size(); ++length) {
            const std::vector<unsigned char> cut(good.begin(), good.begin() + static_cast<long>(length));
            EXPECT_FALSE(rt::draw::decode_bmp(cut)) << length;
            EXPECT_FALSE(rt::draw::decode_ico(cut, 16)) << length;
        }
    }
}

// ico_bytes marks the red pixels as see-through in the mask, so only (0, 0) comes back with
// opacity 0. The file holds one 4 × 4 picture, which is still the nearest when 16 is asked for.
TEST(Bitmaps, IconsKeepTheirMaskAndTheNearestSizeWins) {
    Bitmap picture(4, 4, green);
    picture.set_pixel(0, 0, red);
    auto icon = rt::draw::decode_ico(testing_support::ico_bytes(picture, red), 16);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->alpha(0, 0), 0);
    EXPECT_EQ(icon->alpha(1, 0), 255);
    EXPECT_EQ(icon->pixel(3, 3), green);
    EXPECT_FALSE(rt::draw::decode_ico(bmp_bytes(picture), 16));
    auto cut = testing_support::ico_bytes(picture, red);
    cut.resize(cut.size() - 8);
    EXPECT_FALSE(rt::draw::decode_ico(cut, 16));
}

TEST(Bitmaps, ScalingTakesTheNearestPixelAndClearingOneColourLeavesTheRest) {
    // Doubling both sides maps a pixel back by halving: (5, 0) and (4, 1) both come from (2, 0),
    // green, and (1, 3) from (0, 1), blue.
    Bitmap scaled = three_by_two().scaled(6, 4);
    EXPECT_EQ(scaled.pixel(5, 0), green);
    EXPECT_EQ(scaled.pixel(4, 1), green);
    EXPECT_EQ(scaled.pixel(1, 3), blue);
    scaled.clear_colour(red);
    EXPECT_EQ(scaled.alpha(0, 0), 0);
    EXPECT_EQ(scaled.alpha(5, 0), 255);
}

TEST(Bitmaps, TheBitmapCanvasCopiesAsTheyStandStretchesAndClips) {
    rt::draw::BitmapCanvas canvas(8, 4, blue);
    Bitmap source = three_by_two();
    source.set_alpha(1, 0, 0);
    canvas.copy(0, 0, 3, 1, source, 0, 0);
    EXPECT_EQ(canvas.target().pixel(0, 0), red);
    EXPECT_EQ(canvas.target().pixel(1, 0), red);  // a copy ignores opacity
    EXPECT_EQ(canvas.target().pixel(2, 0), green);
    // The rectangles are left, top, right, bottom, with the last two outside: the single green
    // pixel (2, 0) fills the canvas's right half.
    canvas.stretch({4, 0, 8, 4}, source, {2, 0, 3, 1});
    EXPECT_EQ(canvas.target().pixel(7, 3), green);
    // Here 5, 5 is a width and height. Only two columns of source from x = 1 and two canvas
    // columns from x = 6 remain, so (6, 2) takes the red of (1, 0) and (7, 2) the green of (2, 0).
    canvas.copy(6, 2, 5, 5, source, 1, 0);  // past both bitmaps' edges: clipped
    EXPECT_EQ(canvas.target().pixel(6, 2), red);
    EXPECT_EQ(canvas.target().pixel(7, 2), green);
    EXPECT_EQ(canvas.target().pixel(5, 3), green);  // untouched
}

}  // namespace
