// The button's styles: a style number names a skin and the geometry of its state frames; the skin
// is read once, from a file or from the built-in art, and its corners take the background colour.
#include <algorithm>
#include <array>

#include "system/skinned_button/art.h"
#include "system/skinned_button/xpbutton.h"

namespace {

struct Style {
    int number;
    const char* skin;
    int frame_width, frame_height, edge;
    std::vector<int> corner_x, corner_y;
};

const std::vector<int> small_x{0, 17, 0, 17}, small_y{0, 0, 20, 20};

// Style 9 has no skin and assigns nothing but its name. Styles 7 and 10 have square corners.
const std::array<Style, 11> styles{{
    {0,
     "RESOURCE_XP_Corona",
     90,
     25,
     5,
     {0, 0, 1, 88, 89, 89, 0, 0, 1, 88, 89, 89},
     {0, 1, 0, 0, 0, 1, 23, 24, 24, 24, 24, 23}},
    {1, "RESOURCE_XP_Platinum", 18, 21, 5, small_x, small_y},
    {2, "RESOURCE_XP_homested", 18, 21, 5, small_x, small_y},
    {3, "RESOURCE_XP_darkred", 18, 21, 5, small_x, small_y},
    {4, "RESOURCE_XP_blue", 18, 21, 5, small_x, small_y},
    {5, "bmp\\xp_button.bmp", 40, 29, 3, {0, 39, 0, 39}, {0, 0, 28, 28}},
    {6, "bmp\\xp_button1.bmp", 90, 24, 4, {0, 89, 0, 89}, {0, 0, 23, 23}},
    {7, "bmp\\xp_buttonmsn.bmp", 36, 27, 4, {}, {}},
    {8, "bmp\\xp_buttonDevoir.bmp", 33, 24, 9, {0, 32, 0, 32}, {0, 0, 23, 23}},
    {10, "bmp\\xp_Cotabbtn.bmp", 99, 22, 5, {}, {}},
    {11, "bmp\\xp_toolbar.bmp", 39, 37, 5, {0, 38, 0, 38}, {0, 0, 36, 36}},
}};

int frames_of(int style) { return style == 11 ? 3 : 5; }

std::vector<std::filesystem::path>& chosen_folders() {
    static std::vector<std::filesystem::path> folders;
    return folders;
}

std::vector<std::filesystem::path> skin_folders() {
    if (!chosen_folders().empty()) return chosen_folders();
    // A working folder that has been removed has no path; the program's own folder still serves.
    std::vector<std::filesystem::path> folders;
    std::error_code error;
    if (auto current = std::filesystem::current_path(error); !error) folders.push_back(current);
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) folders.push_back(program.parent_path());
    return folders;
}

// A skin file, as large as its style's frames side by side; none when it is missing or broken.
std::optional<rt::draw::Bitmap> skin_file(const Style& style) {
    std::string relative = style.skin;
    std::replace(relative.begin(), relative.end(), '\\', '/');
    for (const auto& folder : skin_folders()) {
        const auto bytes = rt::draw::read_file(folder / relative);
        if (bytes.empty()) continue;
        auto bitmap = rt::draw::decode_bmp(bytes);
        if (!bitmap) return std::nullopt;
        return bitmap->scaled(style.frame_width * frames_of(style.number), style.frame_height);
    }
    return std::nullopt;
}

// A built-in skin, at its own size.
std::optional<rt::draw::Bitmap> skin_built_in(const std::string& name) {
    for (const auto& piece : button_art::skins())
        if (piece.name == name) return rt::draw::decode_bmp(piece.bytes);
    return std::nullopt;
}

}  // namespace

void search_skins_in(std::vector<std::filesystem::path> folders) { chosen_folders() = std::move(folders); }

void uo_xpbutton::of_setstyle() {
    istr_rect = {0, 0, width(), height()};
    for (const auto& style : styles) {
        if (style.number != ii_style) continue;
        is_skinname = style.skin;
        ii_frameheight = style.frame_height;
        ii_framewidth = style.frame_width;
        ii_edgesize = style.edge;
        ii_cornerx = style.corner_x;
        ii_cornery = style.corner_y;
    }
    if (ii_style == 9) is_skinname = "none";
    if (!is_picturename.empty()) picture_ = of_loadpicture(is_picturename, ii_picturesize);
    of_loadskin();
    of_paint();
}

void uo_xpbutton::of_loadskin() {
    skin_.reset();
    if (ii_style == 9 || is_skinname == "none") return;
    const auto file = std::find_if(styles.begin(), styles.end(),
                                   [&](const Style& style) { return style.number >= 5 && is_skinname == style.skin; });
    skin_ = file != styles.end() ? skin_file(*file) : skin_built_in(is_skinname);
    if (skin_ && il_backcolor != 0) of_paintcorners();
}

void uo_xpbutton::of_paintcorners() {
    const std::size_t corners = std::min(ii_cornerx.size(), ii_cornery.size());
    for (int k = 0; k < frames_of(ii_style); ++k)
        for (std::size_t i = 0; i < corners; ++i)
            skin_->set_pixel(k * ii_framewidth + ii_cornerx[i], ii_cornery[i], il_backcolor);
}
