// How one cell looks: font, number format, alignment, protection, fill and borders. A small value that the format
// collection interns: equal formats share one XF record, equal fonts one FONT record.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "qsheet/api.h"
#include "qsheet/text/interned.h"
#include "qsheet/text/record.h"
#include "qsheet/text/subroutines.h"

namespace qsheet {

// Colour indexes beyond the 56 palette entries (8 to 63).
inline constexpr std::uint16_t color_window_text = 64;
inline constexpr std::uint16_t color_window_background = 65;
inline constexpr std::uint16_t color_automatic = 0x7FFF;

// The face every file's default fonts use, and any font whose name Excel would refuse.
inline constexpr std::string_view default_font_name = "Arial";
QSHEET_API const InternedText& default_font();
QSHEET_API const InternedText& general_format();

class QSHEET_API n_qsheet_format {
  public:
    // The fields stand by size, so that a sheet's many cells, each with its format, take no room for padding.
    InternedText is_num_format = general_format();
    InternedText is_font_name = default_font();
    std::uint16_t ii_font_index = 0;
    std::uint16_t ii_num_format_index = 0;
    std::uint16_t ii_font_size = 10;
    std::uint16_t ii_font_weight = 400;
    std::uint16_t il_font_color = color_automatic;
    std::uint16_t ii_rotation = 0;
    std::uint16_t il_fg_color = color_window_text;
    std::uint16_t il_bg_color = color_window_background;
    std::uint16_t il_border_bottom_color = color_window_text;
    std::uint16_t il_border_top_color = color_window_text;
    std::uint16_t il_border_left_color = color_window_text;
    std::uint16_t il_border_right_color = color_window_text;
    std::uint8_t ib_italic = 0;
    std::uint8_t ii_underline = 0;
    std::uint8_t ib_strikeout = 0;
    std::uint8_t ib_outline = 0;
    std::uint8_t ib_shadow = 0;
    std::uint8_t ii_font_script = 0;
    std::uint8_t ii_font_family = 0;
    std::uint8_t ii_font_charset = 1;  // the system's default character set, so Chinese text finds its glyphs
    std::uint8_t ib_hidden = 0;
    std::uint8_t ib_locked = 1;
    std::uint8_t ii_align = 0;
    std::uint8_t ib_text_wrap = 0;
    std::uint8_t ii_valign = 2;
    std::uint8_t ib_justify_last = 0;
    std::uint8_t ii_pattern = 0;
    std::uint8_t ii_border_bottom = 0;
    std::uint8_t ii_border_top = 0;
    std::uint8_t ii_border_left = 0;
    std::uint8_t ii_border_right = 0;
    std::uint8_t ib_separate = 0;
    [[no_unique_address]] n_qsheet_subroutines inv_subroutines;

    int of_copy(const n_qsheet_format& source);
    static std::uint16_t of_get_color(std::string_view name);
    Bytes of_get_font() const;
    std::string of_get_font_key() const;
    std::string of_get_format_key();
    // "style" gives a style XF, any other kind a cell XF. Rewrites automatic colours, the colours of sides without
    // a line and a fill chosen without a pattern, as the record carries them.
    Bytes of_get_xf(std::string_view kind);
    int of_set_align(std::string_view word);

    int of_set_bg_color(long index);
    int of_set_bg_color(std::string_view name) { return of_set_bg_color(long(of_get_color(name))); }
    int of_set_bold(bool bold);
    int of_set_border(int style);
    int of_set_border_color(long index);
    int of_set_border_color(std::string_view name);
    int of_set_bottom(int style);
    int of_set_bottom_color(long index);
    int of_set_bottom_color(std::string_view name) { return of_set_bottom_color(long(of_get_color(name))); }
    int of_set_color(long index);
    int of_set_color(std::string_view name) { return of_set_color(long(of_get_color(name))); }
    int of_set_fg_color(long index);
    int of_set_fg_color(std::string_view name) { return of_set_fg_color(long(of_get_color(name))); }
    int of_set_font_name(std::string_view name);
    int of_set_hidden(bool hidden);
    int of_set_italic(bool italic);
    int of_set_left(int style);
    int of_set_left_color(long index);
    int of_set_left_color(std::string_view name) { return of_set_left_color(long(of_get_color(name))); }
    int of_set_locked(bool locked);
    int of_set_merge() { return of_set_h_align(6); }
    int of_set_separate();
    int of_set_num_format(std::uint16_t index);
    int of_set_num_format(std::string_view text);
    int of_set_outline(bool outline);
    int of_set_pattern(int pattern);
    int of_set_right(int style);
    int of_set_right_color(long index);
    int of_set_right_color(std::string_view name) { return of_set_right_color(long(of_get_color(name))); }
    int of_set_rotation(int rotation);
    int of_set_font_script(int script);
    int of_set_font_size(int points);
    int of_set_strikeout(bool strikeout);
    int of_set_h_align(unsigned code);
    int of_set_justify_last();
    int of_set_v_align(unsigned code);
    int of_set_text_wrap(bool wrap);
    int of_set_top(int style);
    int of_set_top_color(long index);
    int of_set_top_color(std::string_view name) { return of_set_top_color(long(of_get_color(name))); }
    int of_set_underline(int type);

    // What the format key and the font key compare, without building their texts: the collection's fast road.
    bool same_format(const n_qsheet_format& other) const;
    bool same_font(const n_qsheet_format& other) const;
    std::size_t format_hash() const;
    std::size_t font_hash() const;
    // An empty, "?" or "!" number format means General; the collection asks for this before it compares.
    void normalise_num_format();
};

}  // namespace qsheet
