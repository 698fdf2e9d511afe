/*
 * Keeps the settings of one cell format and turns them into two workbook records, the font and the
 * cell format (XF). Setters change single fields, and the keys, hashes and comparisons tell
 * whether two formats are the same. of_get_xf needs the font index to be set beforehand and
 * rewrites colours and pattern in the object, so a key or hash taken after it can differ from one
 * taken before. The field lists font_fields and cell_fields feed both hashing and comparing, which
 * keeps the two in agreement.
 */
#include "qsheet/workbook/format.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstring>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

#include "qsheet/text/unicode.h"

namespace qsheet {
namespace {

// Only spaces are trimmed, not tabs or line ends.
std::string trimmed_lower(std::string_view s) {
    auto blank = [](char c) { return c == ' '; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    std::string out(s);
    // The cast matters: tolower is undefined for a negative char, which a UTF-8 byte can be.
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// A number in decimal with leading zeros up to `digits`.
void pad(std::string& out, long value, int digits) {
    std::string text = std::to_string(value);
    // A number longer than its width is written whole, never cut: 12345 with 4 digits stays 12345.
    if (int(text.size()) < digits) out.append(std::size_t(digits) - text.size(), '0');
    out += text;
}

// Indexes 0 to 7 move up to the same colours at 8 to 15, so 2 becomes 10. Anything above 63 turns
// automatic, including the 65 that the colour mapping answers for transparent.
std::uint16_t color_rule(long index) {
    if (index < 8) index += 8;
    if (index > 63) index = color_automatic;
    return std::uint16_t(index);
}

// Stored as exactly 0 or 1, because formats are compared byte by byte.
std::uint8_t flag(bool b) { return b ? 1 : 0; }

// The shifts of h make the order of the values count; with a plain xor, swapping the left and
// right border styles would give the same hash.
void mix(std::size_t& h, std::size_t v) { h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); }

// These are references, so nothing is copied. The font index is left out: it tells where a font is
// stored, not how it looks. A new font setting must be added here to count in font_hash and
// same_font.
auto font_fields(const n_qsheet_format& f) {
    return std::tie(f.ii_font_size, f.ii_font_script, f.ii_underline, f.ib_strikeout, f.ii_font_weight, f.ib_outline,
                    f.ii_font_family, f.ii_font_charset, f.ib_shadow, f.il_font_color, f.ib_italic);
}

auto cell_fields(const n_qsheet_format& f) {
    return std::tie(f.ii_num_format_index, f.ib_hidden, f.ib_locked, f.ii_align, f.ib_text_wrap, f.ii_valign,
                    f.ib_justify_last, f.ii_rotation, f.il_fg_color, f.il_bg_color, f.ii_pattern, f.ii_border_bottom,
                    f.ii_border_top, f.ii_border_left, f.ii_border_right, f.il_border_bottom_color,
                    f.il_border_top_color, f.il_border_left_color, f.il_border_right_color, f.ib_separate);
}

// Whether two tuples of fields are equal, every field compared without a branch: formats are mostly equal, and
// then every field has to be looked at anyway.
template <class Tuple>
bool equal_fields(const Tuple& a, const Tuple& b) {
    // The xor of two values is zero only when they are equal, and the or keeps every differing
    // bit, so the result is zero only when all fields match.
    return std::apply(
        [&](const auto&... x) {
            return std::apply([&](const auto&... y) { return ((unsigned(x ^ y)) | ...) == 0; }, b);
        },
        a);
}

// The bytes of the fields of a tuple of references.
template <class Tuple>
constexpr std::size_t field_bytes() {
    return []<std::size_t... k>(std::index_sequence<k...>) {
        return (sizeof(std::remove_reference_t<std::tuple_element_t<k, Tuple>>) + ... + 0);
    }
    (std::make_index_sequence<std::tuple_size_v<Tuple>>());
}

// The fields of both tuples stand together, from ii_num_format_index to ib_separate, with no other field or gap
// among them: two formats with the same names are one when those bytes are.
constexpr std::size_t compared_first = offsetof(n_qsheet_format, ii_num_format_index);
// The + 1 takes in ib_separate itself, the last field of the range, as one byte.
constexpr std::size_t compared_bytes = offsetof(n_qsheet_format, ib_separate) + 1 - compared_first;
// offsetof is only guaranteed to work on a standard-layout type.
static_assert(std::is_standard_layout_v<n_qsheet_format>);
// Padding or an unlisted field inside the range makes it longer than the sum of the listed fields
// and stops the build. Padding bytes have no fixed value, so comparing them could call equal
// formats different. A field placed outside the range and left out of both lists is not noticed
// here.
static_assert(compared_bytes == field_bytes<decltype(cell_fields(std::declval<const n_qsheet_format&>()))>() +
                                    field_bytes<decltype(font_fields(std::declval<const n_qsheet_format&>()))>());

template <class Tuple>
std::size_t hash_tuple(const Tuple& t) {
    std::size_t h = 0;
    std::apply([&](const auto&... v) { (mix(h, std::size_t(v)), ...); }, t);
    return h;
}

// The rotation byte: the codes 0 to 3 as the writer has always read them, an angle of 4 to 180 degrees or 255
// (vertical text) as itself.
std::uint8_t rotation_byte(std::uint16_t rotation) {
    // For example 2 gives 90 and 45 stays 45, while 200 gives 0. Angles of 1 to 3 degrees cannot
    // be expressed, since those numbers are taken as codes.
    switch (rotation) {
        case 0:
            return 0;
        case 1:
            return 255;
        case 2:
            return 90;
        case 3:
            return 180;
        default:
            return rotation <= 180 || rotation == 255 ? std::uint8_t(rotation) : 0;
    }
}

}  // namespace

// Built at the first call and then shared, so it does not depend on the order in which globals of
// different source files are constructed.
const InternedText& default_font() {
    static const InternedText font = default_font_name;
    return font;
}

const InternedText& general_format() {
    static const InternedText general = "General";
    return general;
}

int n_qsheet_format::of_copy(const n_qsheet_format& source) {
    *this = source;
    return 1;
}

// Case and outer spaces do not matter: " Red " gives 10. The indexes in the table are final ones
// from 8 to 63, which color_rule leaves as they are.
std::uint16_t n_qsheet_format::of_get_color(std::string_view name) {
    static const std::pair<std::string_view, std::uint16_t> colors[] = {
        {"aqua", 15},    {"cyan", 15},   {"black", 8}, {"blue", 12},   {"brown", 16}, {"magenta", 14},
        {"fuchsia", 14}, {"gray", 23},   {"grey", 23}, {"green", 17},  {"lime", 11},  {"navy", 18},
        {"orange", 53},  {"purple", 20}, {"red", 10},  {"silver", 22}, {"white", 9},  {"yellow", 13}};
    std::string key = trimmed_lower(name);
    for (const auto& [known, index] : colors)
        if (key == known) return index;
    return color_automatic;
}

Bytes n_qsheet_format::of_get_font() const {
    std::u16string name = inv_subroutines.of_to_unicode(is_font_name.str());
    // A name is limited to 31 UTF-16 units; a longer one is replaced by the default font as a
    // whole, not shortened.
    if (name.empty() || name.size() > 31) name = inv_subroutines.of_to_unicode(default_font_name);
    // Five two-byte fields and six one-byte fields make the 16; a name of 5 letters adds 10, for
    // 26 bytes.
    Record r(0x0031, 16 + 2 * name.size());
    // The height is stored in twentieths of a point, so 11 points become 220. The style bits add
    // up: italic with strikeout is 2 + 8 = 10. Bold is not among them, as it is carried by the
    // weight.
    r.v(std::uint32_t(ii_font_size) * 20)
        .v((ib_italic & 1u) * 2 + (ib_strikeout & 1u) * 8 + (ib_outline & 1u) * 16 + (ib_shadow & 1u) * 32)
        .v(il_font_color)
        .v(ii_font_weight)
        .v(ii_font_script)
        .C(ii_underline)
        .C(ii_font_family)
        .C(ii_font_charset)
        .C(0)
        .C(std::uint32_t(name.size()))
        .C(1)
        .utf16(name);
    return std::move(r).finish();
}

std::string n_qsheet_format::of_get_font_key() const {
    std::string key;
    key.reserve(64);
    // The length in front of the name marks where it ends, so digits in a name cannot be taken for
    // the size after it: Arial at 10 points starts the key as 005Arial0010.
    pad(key, long(is_font_name.size()), 3);
    key += is_font_name.str();
    pad(key, ii_font_size, 4);
    pad(key, ii_font_script, 2);
    pad(key, ii_underline, 2);
    pad(key, ib_strikeout, 2);
    pad(key, ii_font_weight, 3);
    pad(key, ib_outline, 2);
    pad(key, ii_font_family, 4);
    pad(key, ii_font_charset, 6);
    pad(key, ib_shadow, 2);
    pad(key, il_font_color, 3);
    pad(key, ib_italic, 1);
    return key;
}

// An empty text counts as blank too. same_format and format_hash take the text as it stands, so
// "?" and "General" count as one format there only after this has run.
void n_qsheet_format::normalise_num_format() {
    bool blank = is_num_format.str().find_first_not_of(' ') == std::string::npos;
    if (blank || is_num_format == "?" || is_num_format == "!") is_num_format = "General";
}

// Not const, because the number format is normalised in the object before it enters the key. The
// fields follow in a fixed order, with the font key last.
std::string n_qsheet_format::of_get_format_key() {
    normalise_num_format();
    std::string key;
    key.reserve(160);
    pad(key, ii_num_format_index, 5);
    pad(key, long(is_num_format.size()), 3);
    key += is_num_format.str();
    for (auto [value, digits] : {std::pair{long(ib_hidden), 1},
                                 {long(ib_locked), 1},
                                 {long(ii_align), 2},
                                 {long(ib_text_wrap), 1},
                                 {long(ii_valign), 2},
                                 {long(ib_justify_last), 2},
                                 {long(ii_rotation), 3},
                                 {long(il_fg_color), 3},
                                 {long(il_bg_color), 3},
                                 {long(ii_pattern), 3},
                                 {long(ii_border_bottom), 3},
                                 {long(ii_border_top), 3},
                                 {long(ii_border_left), 3},
                                 {long(ii_border_right), 3},
                                 {long(il_border_bottom_color), 3},
                                 {long(il_border_top_color), 3},
                                 {long(il_border_left_color), 3},
                                 {long(il_border_right_color), 3},
                                 {long(ib_separate), 1}})
        pad(key, value, digits);
    return key + of_get_font_key();
}

bool n_qsheet_format::same_font(const n_qsheet_format& o) const {
    return equal_fields(font_fields(*this), font_fields(o)) && is_font_name == o.is_font_name;
}

// The two texts are compared on their own because they lie outside the byte range. Reading the
// rest as raw bytes relies on the assertions above, which rule out gaps.
bool n_qsheet_format::same_format(const n_qsheet_format& o) const {
    const auto* a = reinterpret_cast<const unsigned char*>(this) + compared_first;
    const auto* b = reinterpret_cast<const unsigned char*>(&o) + compared_first;
    return is_num_format == o.is_num_format && is_font_name == o.is_font_name && std::memcmp(a, b, compared_bytes) == 0;
}

std::size_t n_qsheet_format::font_hash() const {
    std::size_t h = hash_tuple(font_fields(*this));
    mix(h, is_font_name.hash());
    return h;
}

// Covers the same fields and texts as same_format, so formats that compare equal also hash equal,
// as a hash lookup requires.
std::size_t n_qsheet_format::format_hash() const {
    std::size_t h = hash_tuple(cell_fields(*this));
    mix(h, font_hash());
    mix(h, is_num_format.hash());
    return h;
}

Bytes n_qsheet_format::of_get_xf(std::string_view kind) {
    // A style record gets a fixed value; for any other kind, bit 0 is locked and bit 1 is hidden,
    // so a cell that is only locked gives 1.
    std::uint32_t protection = kind == "style" ? 0xFFF5u : (ib_locked & 1u) + (ib_hidden & 1u) * 2;
    // These compare each group with its default: bottom alignment (2), colours 64 and 65, locked
    // and not hidden. They are read before the changes below, so they describe the settings as the
    // caller left them.
    bool number = ii_num_format_index != 0;
    bool font = ii_font_index != 0;
    bool alignment = ii_align != 0 || ii_valign != 2 || ib_text_wrap != 0;
    bool border = ii_border_bottom != 0 || ii_border_top != 0 || ii_border_left != 0 || ii_border_right != 0;
    bool pattern = il_fg_color != 64 || il_bg_color != 65 || ii_pattern != 0;
    bool locking = ib_hidden != 0 || ib_locked != 1;
    // A number format with a border gives 1 + 8 = 9. The record keeps these six bits in the upper
    // part of a byte, so it is written as 9 << 2 = 36.
    std::uint32_t used = number + font * 2 + alignment * 4 + border * 8 + pattern * 16 + locking * 32;

    if (il_fg_color == color_automatic) il_fg_color = color_window_text;
    if (il_bg_color == color_automatic) il_bg_color = color_window_background;
    for (auto* color : {&il_border_bottom_color, &il_border_top_color, &il_border_left_color, &il_border_right_color})
        if (*color == color_automatic) *color = color_window_text;
    // A side without a line carries no colour, so a leftover colour setting does not reach the
    // record.
    if (ii_border_bottom == 0) il_border_bottom_color = 0;
    if (ii_border_top == 0) il_border_top_color = 0;
    if (ii_border_left == 0) il_border_left_color = 0;
    if (ii_border_right == 0) il_border_right_color = 0;
    // A solid fill (pattern 1) is painted in the foreground colour. A background of 10 given alone
    // therefore becomes foreground 10, background 64, pattern 1. After that neither this step nor
    // the next applies again, so a second call leaves the fill unchanged.
    if (ii_pattern < 2 && il_bg_color != 65 && il_fg_color == 64) {
        il_fg_color = il_bg_color;
        il_bg_color = 64;
        ii_pattern = 1;
    }
    // The same for a foreground given alone: 10 with the default background 65 keeps its place and
    // becomes a solid fill.
    if (ii_pattern < 2 && il_bg_color == 65 && il_fg_color != 64) {
        il_bg_color = 64;
        ii_pattern = 1;
    }

    // Every field is masked to its width, so that no value runs into its neighbour.
    std::uint32_t align =
        (ii_align & 7u) | (ib_text_wrap & 1u) << 3 | (ii_valign & 7u) << 4 | (ib_justify_last & 1u) << 7;
    // Styles take 4 bits each and colours 7. A left line of style 1 in colour 8 with a top line of
    // style 2 gives 1 + 512 + 524288 = 524801.
    std::uint32_t lines = (ii_border_left & 15u) | (ii_border_right & 15u) << 4 | (ii_border_top & 15u) << 8 |
                          (ii_border_bottom & 15u) << 12 | (il_border_left_color & 127u) << 16 |
                          (il_border_right_color & 127u) << 23;
    // Top colour in bits 0 to 6, bottom colour in 7 to 13, pattern from bit 26: both colours 8
    // with pattern 1 give 8 + 1024 + 67108864.
    std::uint32_t colors =
        (il_border_top_color & 127u) | (il_border_bottom_color & 127u) << 7 | std::uint32_t(ii_pattern & 63u) << 26;
    Record r(0x00E0, 20);
    // The calls must keep this order, since the record has no field names: three two-byte fields,
    // four single bytes, two four-byte fields and a last two-byte one make the 20 bytes.
    r.v(ii_font_index).v(ii_num_format_index).v(protection).C(align).C(rotation_byte(ii_rotation)).C(0).C(used << 2);
    r.V(lines).V(colors).v((il_fg_color & 127u) | (il_bg_color & 127u) << 7);
    return std::move(r).finish();
}

// One table serves both directions, and the flag picks the setter: "center" is horizontal 2,
// "vcenter" vertical 1. An unknown word answers -1 and changes nothing.
int n_qsheet_format::of_set_align(std::string_view word) {
    static const std::tuple<std::string_view, bool, unsigned> words[] = {
        {"left", true, 1},      {"centre", true, 2},       {"center", true, 2},   {"right", true, 3},
        {"fill", true, 4},      {"justify", true, 5},      {"merge", true, 6},    {"equal_space", true, 7},
        {"top", false, 0},      {"vcentre", false, 1},     {"vcenter", false, 1}, {"bottom", false, 2},
        {"vjustify", false, 3}, {"vequal_space", false, 4}};
    std::string key = trimmed_lower(word);
    for (const auto& [known, horizontal, code] : words) {
        if (key != known) continue;
        return horizontal ? of_set_h_align(code) : of_set_v_align(code);
    }
    return -1;
}

// The colour setters take palette indexes, not RGB values; a report colour has to go through the
// colour mapping first.
int n_qsheet_format::of_set_bg_color(long index) {
    il_bg_color = color_rule(index);
    return 1;
}
int n_qsheet_format::of_set_bold(bool bold) {
    ii_font_weight = bold ? 700 : 400;
    return 1;
}
int n_qsheet_format::of_set_border(int style) {
    of_set_left(style);
    of_set_right(style);
    of_set_top(style);
    return of_set_bottom(style);
}
int n_qsheet_format::of_set_border_color(long index) {
    of_set_left_color(index);
    of_set_right_color(index);
    of_set_top_color(index);
    return of_set_bottom_color(index);
}
// An unknown name is not refused: it sets the automatic colour and still answers 1.
int n_qsheet_format::of_set_border_color(std::string_view name) {
    return of_set_border_color(long(of_get_color(name)));
}
// The record has 4 bits for each border style, so 0 to 15 is the usable range on all four sides.
int n_qsheet_format::of_set_bottom(int style) {
    ii_border_bottom = std::uint8_t(style);
    return 1;
}
int n_qsheet_format::of_set_bottom_color(long index) {
    il_border_bottom_color = color_rule(index);
    return 1;
}
int n_qsheet_format::of_set_color(long index) {
    il_font_color = color_rule(index);
    return 1;
}
int n_qsheet_format::of_set_fg_color(long index) {
    il_fg_color = color_rule(index);
    return 1;
}
int n_qsheet_format::of_set_font_name(std::string_view name) {
    is_font_name = name;
    return 1;
}
int n_qsheet_format::of_set_hidden(bool hidden) {
    ib_hidden = flag(hidden);
    return 1;
}
int n_qsheet_format::of_set_italic(bool italic) {
    ib_italic = flag(italic);
    return 1;
}
int n_qsheet_format::of_set_left(int style) {
    ii_border_left = std::uint8_t(style);
    return 1;
}
int n_qsheet_format::of_set_left_color(long index) {
    il_border_left_color = color_rule(index);
    return 1;
}
int n_qsheet_format::of_set_locked(bool locked) {
    ib_locked = flag(locked);
    return 1;
}
// The mark counts in keys, hashes and comparisons but is not written by of_get_xf. It keeps a
// format apart from another that looks the same.
int n_qsheet_format::of_set_separate() {
    ib_separate = 1;
    return 1;
}
int n_qsheet_format::of_set_num_format(std::uint16_t index) {
    ii_num_format_index = index;
    return 1;
}
// A text takes over from an index set earlier, so the index goes back to 0. Setting an index
// leaves the text in place, and the text still counts when formats are compared.
int n_qsheet_format::of_set_num_format(std::string_view text) {
    is_num_format = text;
    ii_num_format_index = 0;
    return 1;
}
int n_qsheet_format::of_set_outline(bool outline) {
    ib_outline = flag(outline);
    return 1;
}
// A pattern outside 0 to 18 leaves the old one in place. of_get_xf may still turn 0 into 1 when
// just one fill colour is set.
int n_qsheet_format::of_set_pattern(int pattern) {
    if (pattern < 0 || pattern > 18) return -1;
    ii_pattern = std::uint8_t(pattern);
    return 1;
}
int n_qsheet_format::of_set_right(int style) {
    ii_border_right = std::uint8_t(style);
    return 1;
}
int n_qsheet_format::of_set_right_color(long index) {
    il_border_right_color = color_rule(index);
    return 1;
}
// 255 asks for vertical text. Values 1 to 3 are accepted but written as the codes of
// rotation_byte, so 3 comes out as 180.
int n_qsheet_format::of_set_rotation(int rotation) {
    if ((rotation < 0 || rotation > 180) && rotation != 255) return -1;
    ii_rotation = std::uint16_t(rotation);
    return 1;
}
int n_qsheet_format::of_set_font_script(int script) {
    if (script < 0 || script > 2) return -1;
    ii_font_script = std::uint8_t(script);
    return 1;
}
int n_qsheet_format::of_set_font_size(int points) {
    ii_font_size = std::uint16_t(points);
    return 1;
}
int n_qsheet_format::of_set_strikeout(bool strikeout) {
    ib_strikeout = flag(strikeout);
    return 1;
}
// Takes the horizontal codes of the table in of_set_align; the record keeps 3 bits, so 0 to 7 fit.
int n_qsheet_format::of_set_h_align(unsigned code) {
    ii_align = std::uint8_t(code);
    return 1;
}
int n_qsheet_format::of_set_justify_last() {
    ib_justify_last = 1;
    return 1;
}
// 2 (bottom) is the value that of_get_xf treats as unset; 0 means top, so it does count as an
// alignment.
int n_qsheet_format::of_set_v_align(unsigned code) {
    ii_valign = std::uint8_t(code);
    return 1;
}
int n_qsheet_format::of_set_text_wrap(bool wrap) {
    ib_text_wrap = flag(wrap);
    return 1;
}
int n_qsheet_format::of_set_top(int style) {
    ii_border_top = std::uint8_t(style);
    return 1;
}
int n_qsheet_format::of_set_top_color(long index) {
    il_border_top_color = color_rule(index);
    return 1;
}
int n_qsheet_format::of_set_underline(int type) {
    ii_underline = std::uint8_t(type);
    return 1;
}

}  // namespace qsheet
