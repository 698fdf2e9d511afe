// The cell format's records and keys, and the collection that shares them.
#include <gtest/gtest.h>

#include "qsheet/workbook/formats.h"
#include "tests/qsheet/support.h"

namespace qsheet {
namespace {

using test::hex;

// Names are matched without regard to case or surrounding blanks. Unknown and empty names both
// give 0x7FFF instead of an error.
TEST(Format, ColourNamesAndIndexes) {
    EXPECT_EQ(n_qsheet_format::of_get_color("  RED "), 10);
    EXPECT_EQ(n_qsheet_format::of_get_color("GREY"), 23);
    EXPECT_EQ(n_qsheet_format::of_get_color("gray"), 23);
    EXPECT_EQ(n_qsheet_format::of_get_color("mauve"), 0x7FFF);
    EXPECT_EQ(n_qsheet_format::of_get_color(""), 0x7FFF);
    n_qsheet_format f;
    // Indexes below 8 are moved up by 8, so 0 becomes 8, 7 becomes 15 and even -3 becomes 5. The
    // values 8 to 63 stay as they are, and 64 and above turn into 0x7FFF.
    for (auto [index, stored] :
         {std::pair{0L, 8}, {7L, 15}, {8L, 8}, {63L, 63}, {64L, 0x7FFF}, {65L, 0x7FFF}, {-3L, 5}}) {
        f.of_set_fg_color(index);
        EXPECT_EQ(f.il_fg_color, stored) << index;
    }
    f.of_set_bg_color("mauve");
    EXPECT_EQ(f.il_bg_color, 0x7FFF);
}

TEST(Format, SettersWithRanges) {
    n_qsheet_format f;
    EXPECT_EQ(f.of_set_align("  CENTER"), 1);
    EXPECT_EQ(f.ii_align, 2);
    // One setter serves both directions: "top" changes only ii_valign. The horizontal value 2 must
    // survive this call and the rejected "sideways" after it.
    EXPECT_EQ(f.of_set_align("top"), 1);
    EXPECT_EQ(f.ii_valign, 0);
    EXPECT_EQ(f.of_set_align("sideways"), -1);
    EXPECT_EQ(f.ii_align, 2);
    f.of_set_merge();
    EXPECT_EQ(f.ii_align, 6);
    EXPECT_EQ(f.of_set_pattern(0), 1);
    EXPECT_EQ(f.of_set_pattern(18), 1);
    EXPECT_EQ(f.of_set_pattern(19), -1);
    EXPECT_EQ(f.of_set_pattern(-1), -1);
    // The refused 19 and -1 leave the last accepted value in place.
    EXPECT_EQ(f.ii_pattern, 18);
    EXPECT_EQ(f.of_set_font_script(3), -1);
    // 255 is accepted although the smaller 181 is not, so the allowed rotations are not one
    // unbroken range.
    EXPECT_EQ(f.of_set_rotation(255), 1);
    EXPECT_EQ(f.of_set_rotation(181), -1);
    f.of_set_bold(false);
    EXPECT_EQ(f.ii_font_weight, 400);
    // The order of the two overloads matters. Setting a text resets the index to 0, while setting
    // an index afterwards leaves the text alone, so both can be filled at once.
    f.of_set_num_format(std::uint16_t(14));
    f.of_set_num_format("0.0");
    EXPECT_EQ(f.ii_num_format_index, 0);
    f.of_set_num_format(std::uint16_t(3));
    EXPECT_EQ(f.is_num_format, "0.0");
}

TEST(Format, FontRecord) {
    n_qsheet_format f;
    f.is_font_name = "Arial";
    // Numbers are little-endian: record 0x0031, then a body length of 0x001A = 26, which is 16
    // fixed bytes plus 5 UTF-16 characters for Arial. The height 0x00C8 = 200 is in twentieths of
    // a point, so 10 points.
    EXPECT_EQ(hex(f.of_get_font().substr(0, 6)), "31 00 1A 00 C8 00");
    f.is_font_name = "宋体";
    f.of_set_italic(true);
    f.of_set_strikeout(true);
    f.of_set_underline(1);
    f.of_set_bold(true);
    // The body is now 16 + 2 * 2 = 20 bytes (0x14). 0A joins italic (02) and strikeout (08), BC 02
    // is weight 700, and 02 01 before the name gives two characters stored as UTF-16.
    EXPECT_EQ(hex(f.of_get_font()), "31 00 14 00 C8 00 0A 00 FF 7F BC 02 00 00 01 00 01 00 02 01 8B 5B 53 4F");
    // A face Excel would refuse is written as the default face.
    for (const char* bad : {"", "A font name much longer than thirty-one characters"}) {
        f.is_font_name = bad;
        // The name starts at offset 20, after the 4-byte header and 16 fixed bytes. The explicit
        // length 10 is needed because the literal contains zero bytes, at the first of which a
        // plain C string would end.
        EXPECT_EQ(f.of_get_font().substr(20), std::string("A\0r\0i\0a\0l\0", 10)) << bad;
    }
}

TEST(Format, XfRecords) {
    n_qsheet_format f;
    f.ii_font_index = 6;
    // The last two bytes hold both fill colours, seven bits each: 0x20C0 = 64 + 65 * 128, so
    // foreground 64 and background 65 when no fill is set.
    EXPECT_EQ(hex(f.of_get_xf("cell")), "E0 00 14 00 06 00 00 00 01 00 20 00 00 08 00 00 00 00 00 00 00 00 C0 20");
    n_qsheet_format style;
    EXPECT_EQ(hex(style.of_get_xf("style")), "E0 00 14 00 00 00 00 00 F5 FF 20 00 00 00 00 00 00 00 00 00 00 00 C0 20");

    n_qsheet_format fill;
    fill.of_set_bg_color(10);
    // of_get_xf also rewrites the format. A background without a pattern becomes a solid fill,
    // whose visible colour is the foreground, so 10 moves there, the background becomes 64 and the
    // pattern 1. The bytes agree: 0x200A = 10 + 64 * 128, and pattern 1 sits in bit 26 of the four
    // bytes before.
    Bytes xf = fill.of_get_xf("cell");
    EXPECT_EQ(hex(xf.substr(22, 2)), "0A 20");
    EXPECT_EQ(hex(xf.substr(18, 4)), "00 00 00 04");
    EXPECT_EQ(fill.il_fg_color, 10);
    EXPECT_EQ(fill.il_bg_color, 64);
    EXPECT_EQ(fill.ii_pattern, 1);

    n_qsheet_format foreground;
    // The setter turns 65 into 0x7FFF, so no usable background remains. The foreground 12 alone
    // then leads to a solid fill and is not replaced.
    foreground.of_set_bg_color(65);
    foreground.of_set_fg_color(12);
    foreground.of_get_xf("cell");
    EXPECT_EQ(foreground.il_bg_color, 64);
    EXPECT_EQ(foreground.ii_pattern, 1);
    EXPECT_EQ(foreground.il_fg_color, 12);

    n_qsheet_format borders;
    borders.of_set_top_color(10);
    borders.of_get_xf("cell");
    EXPECT_EQ(borders.il_border_top_color, 0);  // no line, no colour
    borders.of_set_border(1);
    borders.of_set_border_color(8);
    xf = borders.of_get_xf("cell");
    // The four line styles take four bits each, giving 11 11. The colours are packed seven bits
    // apart, so 8 + 8 * 128 = 0x0408 appears once for each pair of sides.
    EXPECT_EQ(hex(xf.substr(14, 8)), "11 11 08 04 08 04 00 00");

    n_qsheet_format unknown;
    unknown.of_set_bg_color("mauve");
    xf = unknown.of_get_xf("cell");
    // An unknown colour leaves the default colour bytes, yet it differs from a format whose
    // background was never set, as the flag below shows.
    EXPECT_EQ(hex(xf.substr(22, 2)), "C0 20");
    EXPECT_EQ(std::uint8_t(xf[13]) & 0x40, 0x40);  // the pattern counts as used
}

// Fields are cut to their width before packing, so an oversized value cannot spill into its
// neighbour: 9 & 7 = 1, 17 & 15 = 1 and 200 & 127 = 72.
TEST(Format, XfFieldsStayInTheirBits) {
    n_qsheet_format f;
    f.ii_align = 9;         // three bits: 1
    f.ii_border_left = 17;  // four bits: 1
    f.il_fg_color = 200;    // seven bits: 72
    Bytes xf = f.of_get_xf("cell");
    // The low three bits are the horizontal alignment 1, and the 0x20 above them is the default
    // vertical alignment 2.
    EXPECT_EQ(std::uint8_t(xf[10]), 0x21);
    EXPECT_EQ(std::uint8_t(xf[14]), 0x01);
    EXPECT_EQ(std::uint8_t(xf[22]), 72);
    // These are the upper six bits of the background; 64 and 65 both give 32 here. Its lowest bit
    // is the top bit of the byte before.
    EXPECT_EQ(std::uint8_t(xf[23]) & 0x3F, 65 >> 1);
}

TEST(Format, KeysKeepTheirTexts) {
    n_qsheet_format f;
    f.is_num_format = "";
    // Building the key has a side effect: an empty number format is replaced by "General" in the
    // format itself. The text is preceded by its length, here 007, so that it cannot run into the
    // next field unnoticed.
    std::string key = f.of_get_format_key();
    EXPECT_EQ(key.substr(0, 15), "00000007General");
    EXPECT_EQ(f.is_num_format, "General");
    f.is_font_name = "Times New Roman";
    EXPECT_EQ(f.of_get_font_key().substr(0, 18), "015Times New Roman");
    // The two texts differ only in a blank against an underscore, so a key that swapped one for
    // the other would merge two different formats.
    n_qsheet_format a, b;
    a.of_set_num_format("0.00 )");
    b.of_set_num_format("0.00_)");
    EXPECT_NE(a.of_get_format_key(), b.of_get_format_key());
    EXPECT_FALSE(a.same_format(b));
}

// Two formats are one when every field that the workbook writes is equal; each such field alone tells them apart,
// while the font's place, which registering writes, does not.
TEST(Format, EveryWrittenFieldTellsFormatsApart) {
    using Change = void (*)(n_qsheet_format&);
    // Fields are set directly, because a setter may touch a second one, as of_set_num_format does
    // with the index. Each value must differ from the default, which is why the charset and
    // ib_locked are set to 0. A newly written field needs its own entry here.
    const Change changes[] = {
        [](n_qsheet_format& f) { f.is_num_format = "0.00"; },
        [](n_qsheet_format& f) { f.is_font_name = "宋体"; },
        [](n_qsheet_format& f) { f.ii_num_format_index = 2; },
        [](n_qsheet_format& f) { f.ii_font_size = 12; },
        [](n_qsheet_format& f) { f.ii_font_weight = 700; },
        [](n_qsheet_format& f) { f.il_font_color = 10; },
        [](n_qsheet_format& f) { f.ii_rotation = 90; },
        [](n_qsheet_format& f) { f.il_fg_color = 10; },
        [](n_qsheet_format& f) { f.il_bg_color = 10; },
        [](n_qsheet_format& f) { f.il_border_bottom_color = 10; },
        [](n_qsheet_format& f) { f.il_border_top_color = 10; },
        [](n_qsheet_format& f) { f.il_border_left_color = 10; },
        [](n_qsheet_format& f) { f.il_border_right_color = 10; },
        [](n_qsheet_format& f) { f.ib_italic = 1; },
        [](n_qsheet_format& f) { f.ii_underline = 1; },
        [](n_qsheet_format& f) { f.ib_strikeout = 1; },
        [](n_qsheet_format& f) { f.ib_outline = 1; },
        [](n_qsheet_format& f) { f.ib_shadow = 1; },
        [](n_qsheet_format& f) { f.ii_font_script = 1; },
        [](n_qsheet_format& f) { f.ii_font_family = 1; },
        [](n_qsheet_format& f) { f.ii_font_charset = 0; },
        [](n_qsheet_format& f) { f.ib_hidden = 1; },
        [](n_qsheet_format& f) { f.ib_locked = 0; },
        [](n_qsheet_format& f) { f.ii_align = 2; },
        [](n_qsheet_format& f) { f.ib_text_wrap = 1; },
        [](n_qsheet_format& f) { f.ii_valign = 1; },
        [](n_qsheet_format& f) { f.ib_justify_last = 1; },
        [](n_qsheet_format& f) { f.ii_pattern = 1; },
        [](n_qsheet_format& f) { f.ii_border_bottom = 1; },
        [](n_qsheet_format& f) { f.ii_border_top = 1; },
        [](n_qsheet_format& f) { f.ii_border_left = 1; },
        [](n_qsheet_format& f) { f.ii_border_right = 1; },
        [](n_qsheet_format& f) { f.ib_separate = 1; },
    };
    const n_qsheet_format plain;
    for (std::size_t k = 0; k < std::size(changes); ++k) {
        n_qsheet_format changed;
        changes[k](changed);
        // The comparison is tried both ways round, so a field checked on one side only would show.
        // The printed k is the zero-based place in the table.
        EXPECT_FALSE(changed.same_format(plain)) << k;
        EXPECT_FALSE(plain.same_format(changed)) << k;
    }
    n_qsheet_format placed;
    placed.ii_font_index = 7;
    EXPECT_TRUE(placed.same_format(plain));
}

TEST(Formats, EqualFormatsShareRecords) {
    n_qsheet_formats formats;
    n_qsheet_format plain, bold, bold_framed;
    bold.of_set_bold(true);
    bold_framed.of_set_bold(true);
    bold_framed.of_set_border(1);
    // of_register returns a position counted from 1 and writes the font's index into the format it
    // is given. The first font gets 6 and the bold one 7. A border is no part of the font, so
    // bold_framed shares 7: three XFs, but two fonts.
    EXPECT_EQ(formats.of_register(plain), 1);
    EXPECT_EQ(formats.of_register(bold), 2);
    EXPECT_EQ(formats.of_register(bold_framed), 3);
    EXPECT_EQ(bold.ii_font_index, 7);
    EXPECT_EQ(bold_framed.ii_font_index, 7);
    EXPECT_EQ(plain.ii_font_index, 6);
    EXPECT_EQ(formats.iblb_fonts.size(), 2u);
    n_qsheet_format again;
    EXPECT_EQ(formats.of_register(again), 1);
    EXPECT_EQ(formats.iblb_xfs.size(), 3u);
    // 0 can stand for "no format" because real positions begin at 1.
    EXPECT_EQ(formats.of_register(nullptr), 0);
}

TEST(Formats, RegisteredFormatsAreFoundAsTheyNowStand) {
    n_qsheet_formats formats;
    n_qsheet_format f;
    f.of_set_num_format("#,##0.00 元");
    f.of_set_bg_color(10);
    long p = formats.of_register(f);  // rewrites the number-format index and the fill
    EXPECT_EQ(f.ii_num_format_index, 164);
    // Both lookups use the format as registering left it, with index 164 and the colour moved to
    // the foreground. If the entry were stored under its earlier state, these would miss and the
    // second of_register would add a duplicate.
    EXPECT_EQ(formats.of_find_xf(f), p);
    EXPECT_EQ(formats.of_find_xf(f.of_get_format_key()), p);
    EXPECT_EQ(formats.of_register(f), p);
    EXPECT_EQ(formats.iblb_xfs.size(), 1u);
}

TEST(Formats, NumberFormats) {
    n_qsheet_formats formats;
    auto index_of = [&](const char* text) {
        n_qsheet_format f;
        f.of_set_num_format(text);
        // The size grows with the number of keys (1, 2, 3 and so on), so no call finds an existing
        // XF and each one has to resolve its number format.
        f.ii_font_size = std::uint16_t(formats.is_xf_keys.size() + 1);  // a new XF each time
        formats.of_register(f);
        return f.ii_num_format_index;
    };
    EXPECT_EQ(index_of("GENERAL"), 0);
    EXPECT_EQ(index_of(""), 0);
    EXPECT_EQ(index_of("#,##0.00"), 4);
    EXPECT_EQ(index_of("0%"), 9);
    // Texts that are not built in are numbered from 164 in order of arrival. Repeating one returns
    // its old index and adds nothing.
    EXPECT_EQ(index_of("yyyy-mm-dd"), 164);
    EXPECT_EQ(index_of("\"¥\"#,##0.00"), 165);
    EXPECT_EQ(index_of("yyyy-mm-dd"), 164);
    EXPECT_EQ(formats.is_num_formats.size(), 2u);
    EXPECT_EQ(index_of(std::string(256, '0').c_str()), 0);  // too long for Excel: General
    // The 300 texts are all different and at most 104 characters long. Indexes 164 to 382 give 219
    // places, two of them already taken, so 217 texts are stored and the other 83 fall back to
    // General.
    for (int k = 0; k < 300; ++k) index_of(("0." + std::string(std::size_t(k % 100), '0') + std::to_string(k)).c_str());
    EXPECT_EQ(formats.is_num_formats.size(), std::size_t(382 - 163));
    EXPECT_EQ(index_of("0.000 \"kg\""), 0);  // past the last user index: General
    n_qsheet_format preset;
    preset.of_set_num_format("0.0");
    // An index set after the text wins on registering, so "0.0" is not looked up and 2 remains.
    preset.of_set_num_format(std::uint16_t(2));
    formats.of_register(preset);
    EXPECT_EQ(preset.ii_num_format_index, 2);
}

TEST(Formats, PastTheXfLimitFormatsShareTheDefault) {
    n_qsheet_formats formats;
    for (int k = 0; k < 4100; ++k) {
        n_qsheet_format f;
        // Size and colour together make each k unique: the size runs through 40 values and the
        // colour goes up by one after each round, so k = 41 gives size 9 and colour 9.
        f.ii_font_size = std::uint16_t(8 + k % 40);
        f.il_font_color = std::uint16_t(8 + k / 40);
        long p = formats.of_register(f);
        // Once the limit is reached, a new format gets position 1, that of the first one
        // registered (k = 0), and no XF is added.
        EXPECT_EQ(p, k < n_qsheet_formats::max_xf_positions ? k + 1 : 1);
    }
    EXPECT_EQ(long(formats.iblb_xfs.size()), n_qsheet_formats::max_xf_positions);
}

}  // namespace
}  // namespace qsheet
