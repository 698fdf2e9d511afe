// Draws the skinned button's art: the six skin files, and the five built-in skins and the stock
// pictures as a C++ source compiled into the system library. Every picture is drawn here from a
// few colours, so the repository holds no binary art.
//
//     button_art BMP_FOLDER SOURCE_FILE
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Rgb {
    int r, g, b;
};

Rgb mix(Rgb a, Rgb b, double t) {
    return {static_cast<int>(std::lround(a.r + (b.r - a.r) * t)), static_cast<int>(std::lround(a.g + (b.g - a.g) * t)),
            static_cast<int>(std::lround(a.b + (b.b - a.b) * t))};
}

struct Image {
    int width, height;
    std::vector<Rgb> pixels;
    std::vector<int> alpha;  // used by icons only
    Image(int w, int h, Rgb fill) : width(w), height(h), pixels(w * h, fill), alpha(w * h, 255) {}
    void set(int x, int y, Rgb c) {
        if (x >= 0 && y >= 0 && x < width && y < height) pixels[y * width + x] = c;
    }
    void clear(int x, int y) {
        if (x >= 0 && y >= 0 && x < width && y < height) alpha[y * width + x] = 0;
    }
};

// How one state of a button looks.
struct Look {
    Rgb top, bottom;  // the face, shaded from top to bottom
    Rgb border;
    Rgb shine;   // the line inside the border at the top
    Rgb accent;  // a line inside the border at the bottom (hover and default); border colour for none
    int accent_lines = 0;
};

const Rgb face{240, 240, 240};

// One state frame: a rounded border (`round` pixels cut at each corner), a shaded face, a shine
// and an accent.
void frame(Image& image, int x0, int w, int h, const Look& look, int round) {
    for (int y = 0; y < h; ++y) {
        const Rgb shade = mix(look.top, look.bottom, h > 1 ? double(y) / (h - 1) : 0);
        for (int x = 0; x < w; ++x) image.set(x0 + x, y, shade);
    }
    for (int x = 0; x < w; ++x) {
        image.set(x0 + x, 0, look.border);
        image.set(x0 + x, h - 1, look.border);
        image.set(x0 + x, 1, look.shine);
    }
    for (int y = 0; y < h; ++y) {
        image.set(x0, y, look.border);
        image.set(x0 + w - 1, y, look.border);
    }
    for (int i = 0; i < look.accent_lines; ++i)
        for (int x = 1; x < w - 1; ++x) image.set(x0 + x, h - 2 - i, look.accent);
    for (int i = 0; i < round; ++i)
        for (int j = 0; j + i < round; ++j) {
            image.set(x0 + i, j, face);
            image.set(x0 + w - 1 - i, j, face);
            image.set(x0 + i, h - 1 - j, face);
            image.set(x0 + w - 1 - i, h - 1 - j, face);
        }
}

// The five states of an ordinary skin: normal, pressed, disabled, under the mouse, default.
struct Theme {
    Rgb light, dark, border, accent;
};

std::vector<Look> five_states(const Theme& t) {
    const Rgb white{255, 255, 255};
    return {
        {t.light, t.dark, t.border, white, t.border, 0},
        {mix(t.dark, Rgb{0, 0, 0}, 0.15), t.light, mix(t.border, Rgb{0, 0, 0}, 0.3), t.dark, t.border, 0},
        {Rgb{245, 244, 234}, Rgb{232, 230, 220}, Rgb{201, 199, 186}, Rgb{248, 248, 244}, Rgb{201, 199, 186}, 0},
        {mix(t.light, white, 0.5), t.light, t.border, white, t.accent, 2},
        {t.light, t.dark, mix(t.border, Rgb{0, 0, 160}, 0.5), white, Rgb{110, 140, 230}, 2},
    };
}

// Styles whose label turns white under the mouse (and for one, as default) get dark frames there.
// The tab-like skin keeps a light pressed frame: its label is black while held.
std::vector<Look> dark_hover(const Theme& t, Rgb deep, bool dark_default) {
    auto looks = five_states(t);
    looks[3] = {mix(deep, Rgb{255, 255, 255}, 0.25), deep, mix(deep, Rgb{0, 0, 0}, 0.4),
                mix(deep, Rgb{255, 255, 255}, 0.5),  deep, 0};
    // Held, the mouse is still over it, so the label stays white: the pressed frame is dark as well.
    looks[1] = {
        mix(deep, Rgb{0, 0, 0}, 0.3), mix(deep, Rgb{255, 255, 255}, 0.1), mix(deep, Rgb{0, 0, 0}, 0.5), deep, deep, 0};
    if (dark_default)
        looks[4] = {mix(deep, Rgb{0, 0, 0}, 0.1), mix(deep, Rgb{0, 0, 0}, 0.35), Rgb{0, 0, 80}, deep, deep, 0};
    return looks;
}

Image skin(int fw, int fh, const std::vector<Look>& looks, int round) {
    Image image(fw * static_cast<int>(looks.size()), fh, face);
    for (std::size_t k = 0; k < looks.size(); ++k) frame(image, static_cast<int>(k) * fw, fw, fh, looks[k], round);
    return image;
}

// The toolbar's three frames: under the mouse, pressed, checked. Idle, it shows only its background.
Image toolbar() {
    const Rgb blue{49, 106, 197};
    return skin(39, 37,
                {{Rgb{225, 236, 252}, Rgb{193, 214, 246}, blue, Rgb{245, 249, 255}, blue, 0},
                 {Rgb{152, 181, 226}, Rgb{191, 210, 240}, Rgb{20, 60, 150}, Rgb{140, 170, 220}, Rgb{20, 60, 150}, 0},
                 {Rgb{255, 236, 196}, Rgb{250, 214, 150}, Rgb{200, 140, 40}, Rgb{255, 248, 230}, Rgb{200, 140, 40}, 0}},
                1);
}

// The tab-like skin: a raised top edge and a face that darkens under the mouse.
Image tab_button() {
    const Theme t{{252, 252, 254}, {222, 226, 236}, {127, 157, 185}, {255, 200, 60}};
    auto looks = dark_hover(t, Rgb{60, 110, 170}, false);
    looks[1] = five_states(t)[1];
    Image image = skin(99, 22, looks, 2);
    for (int k = 0; k < 5; ++k)
        for (int x = 3; x < 96; ++x) image.set(k * 99 + x, 2, Rgb{255, 190, 60});
    return image;
}

std::vector<unsigned char> bmp(const Image& image) {
    const int stride = (image.width * 3 + 3) / 4 * 4;
    const std::uint32_t data = 54, size = data + stride * image.height;
    std::vector<unsigned char> out(size, 0);
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out[at + i] = (v >> (8 * i)) & 0xff;
    };
    out[0] = 'B';
    out[1] = 'M';
    put32(2, size);
    put32(10, data);
    put32(14, 40);
    put32(18, image.width);
    put32(22, image.height);
    out[26] = 1;
    out[28] = 24;
    put32(34, stride * image.height);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const Rgb c = image.pixels[(image.height - 1 - y) * image.width + x];
            const std::size_t at = data + y * stride + x * 3;
            out[at] = c.b;
            out[at + 1] = c.g;
            out[at + 2] = c.r;
        }
    return out;
}

// An icon of one 32-bit image with its opacity (and an empty mask, as the format asks).
std::vector<unsigned char> ico(const Image& image) {
    const int w = image.width, h = image.height, mask_stride = (w + 31) / 32 * 4;
    const std::uint32_t bytes = 40 + w * h * 4 + mask_stride * h;
    std::vector<unsigned char> out(6 + 16 + bytes, 0);
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out[at + i] = (v >> (8 * i)) & 0xff;
    };
    out[2] = 1;
    out[4] = 1;
    out[6] = static_cast<unsigned char>(w);
    out[7] = static_cast<unsigned char>(h);
    out[10] = 1;
    out[12] = 32;
    put32(14, bytes);
    put32(18, 22);
    put32(22, 40);
    put32(26, w);
    put32(30, h * 2);
    out[34] = 1;
    out[36] = 32;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int i = (h - 1 - y) * w + x;
            const std::size_t at = 62 + (y * w + x) * 4;
            out[at] = image.pixels[i].b;
            out[at + 1] = image.pixels[i].g;
            out[at + 2] = image.pixels[i].r;
            out[at + 3] = static_cast<unsigned char>(image.alpha[i]);
        }
    return out;
}

// Stock pictures: small drawings on a background of one colour, which becomes clear.
const Rgb key{255, 0, 255};

void box(Image& im, int x0, int y0, int x1, int y1, Rgb c) {
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) im.set(x, y, c);
}

Image save_picture() {
    Image im(16, 16, key);
    box(im, 1, 1, 14, 14, Rgb{40, 70, 150});
    box(im, 4, 2, 11, 6, Rgb{240, 240, 240});
    box(im, 4, 9, 11, 14, Rgb{200, 200, 200});
    box(im, 9, 3, 10, 5, Rgb{40, 70, 150});
    return im;
}
Image open_picture() {
    Image im(16, 16, key);
    box(im, 1, 4, 6, 5, Rgb{200, 150, 40});
    box(im, 1, 5, 13, 13, Rgb{230, 180, 60});
    for (int x = 3; x < 15; ++x) im.set(x, 8, Rgb{250, 220, 120});
    return im;
}
Image print_picture() {
    Image im(16, 16, key);
    box(im, 4, 1, 11, 6, Rgb{255, 255, 255});
    box(im, 1, 6, 14, 11, Rgb{120, 120, 130});
    box(im, 4, 10, 11, 14, Rgb{255, 255, 255});
    im.set(12, 8, Rgb{60, 200, 60});
    return im;
}
Image find_picture() {
    Image im(16, 16, key);
    for (int a = 0; a < 360; a += 10) {
        const double r = a * 3.14159265 / 180;
        im.set(6 + static_cast<int>(std::lround(4 * std::cos(r))), 6 + static_cast<int>(std::lround(4 * std::sin(r))),
               Rgb{40, 40, 40});
    }
    for (int i = 0; i < 5; ++i) box(im, 9 + i, 9 + i, 10 + i, 10 + i, Rgb{120, 80, 30});
    return im;
}
Image exit_picture() {
    Image im(16, 16, key);
    box(im, 2, 1, 9, 14, Rgb{150, 100, 60});
    box(im, 8, 7, 8, 8, Rgb{250, 220, 80});
    for (int i = 0; i < 5; ++i) im.set(10 + i, 7, Rgb{200, 30, 30}), im.set(13, 5 + i, Rgb{200, 30, 30});
    return im;
}

// A round icon with a mark in it, at the standard icon size.
Image round_icon(Rgb colour, const std::vector<std::pair<int, int>>& mark) {
    Image im(32, 32, colour);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const double d = std::hypot(x - 15.5, y - 15.5);
            if (d > 15)
                im.clear(x, y);
            else
                im.set(x, y, mix(mix(colour, Rgb{255, 255, 255}, 0.35), colour, d / 15));
        }
    for (auto [x, y] : mark) box(im, x, y, x + 3, y + 3, Rgb{255, 255, 255});
    return im;
}

struct Piece {
    std::string name;
    std::vector<unsigned char> bytes;
};

void write_file(const std::filesystem::path& file, const std::vector<unsigned char>& bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void write_table(std::ofstream& out, const std::string& table, const std::vector<Piece>& pieces) {
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        out << "const unsigned char " << table << i << "[] = {";
        for (std::size_t b = 0; b < pieces[i].bytes.size(); ++b)
            out << (b % 24 ? "" : "\n") << int(pieces[i].bytes[b]) << ',';
        out << "};\n";
    }
    out << "const Piece " << table << "[] = {\n";
    for (std::size_t i = 0; i < pieces.size(); ++i)
        out << "    {\"" << pieces[i].name << "\", {" << table << i << ", sizeof " << table << i << "}},\n";
    out << "};\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: button_art BMP_FOLDER SOURCE_FILE\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);

    const Theme silver{{253, 253, 253}, {226, 226, 224}, {0, 60, 116}, {255, 184, 52}};
    const Theme olive{{248, 250, 236}, {214, 222, 178}, {96, 116, 56}, {232, 152, 40}};
    const Theme red{{250, 232, 230}, {214, 150, 146}, {120, 20, 20}, {240, 120, 40}};
    const Theme blue{{236, 244, 255}, {176, 204, 242}, {30, 70, 160}, {255, 184, 52}};
    const Theme platinum{{250, 250, 250}, {214, 214, 218}, {110, 110, 120}, {120, 160, 230}};

    write_file(folder / "xp_button.bmp", bmp(skin(40, 29, dark_hover(blue, Rgb{30, 80, 170}, true), 1)));
    write_file(folder / "xp_button1.bmp", bmp(skin(90, 24, five_states(silver), 1)));
    write_file(folder / "xp_buttonmsn.bmp",
               bmp(skin(36, 27, five_states({{255, 255, 255}, {200, 226, 200}, {60, 130, 60}, {90, 170, 250}}), 2)));
    write_file(folder / "xp_buttonDevoir.bmp", bmp(skin(33, 24, dark_hover(red, Rgb{140, 30, 40}, false), 1)));
    write_file(folder / "xp_Cotabbtn.bmp", bmp(tab_button()));
    write_file(folder / "xp_toolbar.bmp", bmp(toolbar()));

    std::vector<Piece> skins{
        {"RESOURCE_XP_Corona", bmp(skin(90, 25, five_states(silver), 2))},
        {"RESOURCE_XP_Platinum", bmp(skin(18, 21, five_states(platinum), 1))},
        {"RESOURCE_XP_homested", bmp(skin(18, 21, five_states(olive), 1))},
        {"RESOURCE_XP_darkred", bmp(skin(18, 21, five_states(red), 1))},
        {"RESOURCE_XP_blue", bmp(skin(18, 21, five_states(blue), 1))},
    };
    std::vector<Piece> bitmaps{{"Save!", bmp(save_picture())},
                               {"Open!", bmp(open_picture())},
                               {"Print!", bmp(print_picture())},
                               {"Search!", bmp(find_picture())},
                               {"Exit!", bmp(exit_picture())}};
    std::vector<Piece> icons{
        {"Information!", ico(round_icon(Rgb{40, 100, 200}, {{14, 7}, {14, 13}, {14, 17}, {14, 21}}))},
        {"Exclamation!", ico(round_icon(Rgb{230, 160, 20}, {{14, 6}, {14, 10}, {14, 14}, {14, 22}}))},
        {"StopSign!", ico(round_icon(Rgb{200, 30, 30}, {{6, 14}, {10, 14}, {14, 14}, {18, 14}, {22, 14}}))},
        {"Question!", ico(round_icon(Rgb{40, 140, 90}, {{11, 7}, {15, 7}, {18, 10}, {15, 14}, {14, 22}}))},
    };

    std::ofstream out(argv[2]);
    out << "// Drawn by scripts/button_art; do not edit.\n#include \"system/skinned_button/art.h\"\n\n"
           "namespace button_art {\nnamespace {\n";
    write_table(out, "skin", skins);
    write_table(out, "bitmap", bitmaps);
    write_table(out, "icon", icons);
    out << "}  // namespace\n\n"
           "std::span<const Piece> skins() { return skin; }\n"
           "std::span<const Piece> stock_bitmaps() { return bitmap; }\n"
           "std::span<const Piece> stock_icons() { return icon; }\n"
           "}  // namespace button_art\n";
    return out ? 0 : 1;
}
