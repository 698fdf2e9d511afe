// The button's built-in art: the five skins that need no file, and the stock pictures that a
// picture name ending in "!" names. Drawn at build time, compiled into the library.
#pragma once

#include <span>
#include <string_view>

namespace button_art {

struct Piece {
    std::string_view name;
    std::span<const unsigned char> bytes;  // a bitmap file, or for an icon an icon file
};

std::span<const Piece> skins();
std::span<const Piece> stock_bitmaps();
std::span<const Piece> stock_icons();

}  // namespace button_art
