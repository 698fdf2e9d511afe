/*
 * Paints into a bitmap in memory and keeps a record of what pixels alone cannot tell: texts, focus
 * rectangles and pictures. Points outside the target are skipped, by put or by set_pixel, so
 * callers need not clip.
 */
#include "runtime/services/drawing.h"

namespace rt::draw {

// Clear pixels leave what is under them; the rest cover it.
void BitmapCanvas::put(int x, int y, std::uint32_t argb) {
    // There is no blending: an opacity of 127 leaves the target as it was, 128 covers it fully.
    if (target_.contains(x, y) && (argb >> 24) >= 128) target_.set_argb(x, y, argb | 0xff000000u);
}

// Opacity is forced to full before put, so clear source pixels are copied as well. Points outside
// the source leave the target unchanged.
void BitmapCanvas::copy(int x, int y, int width, int height, const Bitmap& source, int sx, int sy) {
    for (int dy = 0; dy < height; ++dy)
        for (int dx = 0; dx < width; ++dx)
            if (source.contains(sx + dx, sy + dy)) put(x + dx, y + dy, source.argb(sx + dx, sy + dy) | 0xff000000u);
}

void BitmapCanvas::stretch(const Rect& to, const Bitmap& source, const Rect& from) {
    // Also keeps the divisions below from dividing by zero.
    if (to.width() <= 0 || to.height() <= 0) return;
    for (int dy = 0; dy < to.height(); ++dy)
        for (int dx = 0; dx < to.width(); ++dx) {
            // Multiplied before dividing, or the fraction would be lost: 2 pixels stretched to 4
            // read the columns 0, 0, 1, 1.
            const int sx = from.left + dx * from.width() / to.width();
            const int sy = from.top + dy * from.height() / to.height();
            if (source.contains(sx, sy)) put(to.left + dx, to.top + dy, source.argb(sx, sy) | 0xff000000u);
        }
}

void BitmapCanvas::fill(const Rect& area, Colour colour) {
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) target_.set_pixel(x, y, colour);
}

void BitmapCanvas::edge(const Rect& area, Edge edge) {
    const Colour light = edge == Edge::raised ? button_highlight : button_shadow;
    const Colour dark = edge == Edge::raised ? button_shadow : button_highlight;
    for (int x = area.left; x < area.right; ++x) {
        target_.set_pixel(x, area.top, light);
        target_.set_pixel(x, area.bottom - 1, dark);
    }
    // The sides are drawn after top and bottom and so decide the corners: bottom left is light,
    // top right dark.
    for (int y = area.top; y < area.bottom; ++y) {
        target_.set_pixel(area.left, y, light);
        target_.set_pixel(area.right - 1, y, dark);
    }
}

void BitmapCanvas::focus_rect(const Rect& area) { focus_.push_back(area); }

void BitmapCanvas::text(const Rect& area, const std::string& text, Colour colour) {
    texts_.push_back({area, text, colour});
}

// Greyed, the picture is drawn in its own size and colours; only the record says that it is grey.
void BitmapCanvas::picture(int x, int y, const Bitmap& picture, int size, bool greyed) {
    pictures_.push_back({x, y, size, greyed});
    const Bitmap drawn = greyed ? picture : picture.scaled(size, size);
    for (int dy = 0; dy < drawn.height(); ++dy)
        for (int dx = 0; dx < drawn.width(); ++dx) put(x + dx, y + dy, drawn.argb(dx, dy));
}

}  // namespace rt::draw
