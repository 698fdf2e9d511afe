// The button's picture: an icon file, a bitmap file or a stock picture ("Save!"), as one picture of
// the requested size. A bitmap's background, the colour of its top-left pixel, turns clear.
#include <algorithm>
#include <cctype>

#include "system/skinned_button/art.h"
#include "system/skinned_button/xpbutton.h"

namespace {

// The platform's standard icon size, at which a stock icon is taken.
constexpr int standard_icon = 32;
// A stock bitmap always becomes a picture of this size.
constexpr int stock_bitmap = 16;

enum class Kind { bitmap, icon };

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::filesystem::path file_of(std::string name) {
    std::replace(name.begin(), name.end(), '\\', '/');
    return name;
}

// The colour of the top-left pixel, which a picture's background has.
rt::Colour of_getcornercolor(const rt::draw::Bitmap& bitmap) { return bitmap.pixel(0, 0); }

// A bitmap as a masked picture of `size` × `size`.
std::optional<rt::draw::Bitmap> masked(std::optional<rt::draw::Bitmap> bitmap, int size) {
    if (!bitmap || size <= 0) return std::nullopt;
    const rt::Colour mask = of_getcornercolor(*bitmap);
    rt::draw::Bitmap picture = bitmap->scaled(size, size);
    picture.clear_colour(mask);
    return picture;
}

// The stock picture's number among the bitmaps (kind bitmap) or else the icons, from 1; below 1
// for a name that neither has.
long of_getresid(const std::string& name, Kind& kind) {
    if (name.empty()) return -1;
    const auto bitmaps = button_art::stock_bitmaps();
    for (std::size_t i = 0; i < bitmaps.size(); ++i)
        if (bitmaps[i].name == name) {
            kind = Kind::bitmap;
            return static_cast<long>(i) + 1;
        }
    kind = Kind::icon;
    const auto icons = button_art::stock_icons();
    for (std::size_t i = 0; i < icons.size(); ++i)
        if (icons[i].name == name) return static_cast<long>(i) + 1;
    return 0;
}

std::optional<rt::draw::Bitmap> stock_picture(const std::string& name) {
    Kind kind = Kind::bitmap;
    const long number = of_getresid(name, kind);
    if (number < 1) return std::nullopt;
    if (kind == Kind::bitmap)
        return masked(rt::draw::decode_bmp(button_art::stock_bitmaps()[number - 1].bytes), stock_bitmap);
    auto icon = rt::draw::decode_ico(button_art::stock_icons()[number - 1].bytes, standard_icon);
    if (!icon) return std::nullopt;
    return icon->scaled(standard_icon, standard_icon);
}

}  // namespace

// The name's kind is found by what it holds anywhere, not by how it ends, ".ico" first.
std::optional<rt::draw::Bitmap> uo_xpbutton::of_loadpicture(const std::string& name, int size) {
    const std::string folded = lower(name);
    if (folded.find(".ico") != std::string::npos) {
        if (size <= 0) return std::nullopt;
        auto icon = rt::draw::decode_ico(rt::draw::read_file(file_of(name)), size);
        if (!icon) return std::nullopt;
        return icon->scaled(size, size);
    }
    if (folded.find(".bmp") != std::string::npos)
        return masked(rt::draw::decode_bmp(rt::draw::read_file(file_of(name))), size);
    if (name.find('!') != std::string::npos) return stock_picture(name);
    return std::nullopt;
}
