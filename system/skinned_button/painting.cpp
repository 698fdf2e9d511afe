// The button's face: the background (a frame of the skin, or flat), the picture, the label and the
// focus rectangle, in that order.
#include <algorithm>

#include "runtime/values/gbk.h"
#include "system/skinned_button/xpbutton.h"

using rt::draw::Rect;

namespace {
constexpr rt::Colour white = rt::rgb(255, 255, 255);
constexpr rt::Colour black = rt::rgb(0, 0, 0);
}  // namespace

void uo_xpbutton::paint(rt::draw::Canvas& canvas) const {
    const Rect& r = istr_rect;
    const int s = ii_picturesize;
    const int W = r.width(), H = r.height();
    of_drawbackground(canvas);

    Rect label = picture_ ? Rect{r.left + s + 3, r.top, r.right, r.bottom} : r;
    if (ib_pressed && enabled()) label = label.moved(1);
    const Rect engraved = label.moved(1);
    const int y = static_cast<int>((H - s) / 2.0 + 1);
    const int x = rt::gbk::byte_length(text()) < 1 ? static_cast<int>((W - s) / 2.0) : (s < 20 ? 22 - s : 4);

    if (picture_) {
        if (ib_pressed)
            canvas.picture(x + 1, y + 1, *picture_, s, false);
        else if (enabled())
            canvas.picture(x, y, *picture_, s, false);
        else
            canvas.picture(x, y, *picture_, s, true);
    }

    // White suits the dark frames of those skins; on the flat face that stands in for a skin that
    // could not be read it would not show.
    const bool white_label =
        frame_offset() && ((ib_mouseover && enabled() && (ii_style == 5 || ii_style == 8)) ||
                           (is_default && ii_style == 5) || (!ib_pressed && ib_mouseover && ii_style == 10));
    if (!enabled()) {
        canvas.text(engraved, text(), rt::draw::button_highlight);
        canvas.text(label, text(), rt::draw::button_shadow);
    } else {
        canvas.text(label, text(), white_label ? white : black);
    }

    if (has_focus() && (ib_showfocus || ii_style == 1)) of_drawfocusrect(canvas);
}

void uo_xpbutton::of_drawfocusrect(rt::draw::Canvas& canvas) const { canvas.focus_rect(istr_rect.inset(4)); }

void uo_xpbutton::of_drawbackground(rt::draw::Canvas& canvas) const {
    if (auto sx = frame_offset())
        draw_skin(canvas, *sx);
    else
        draw_flat(canvas);
}

// Disabled wins over every other state, pressed over the mouse, and the default frame shows only
// while neither holds. An idle toolbar button is flat. A skin that failed to load, or geometry
// that leaves no middle to repeat, is flat too.
std::optional<int> uo_xpbutton::frame_offset() const {
    if (!skin_ || ii_style == 9) return std::nullopt;
    const int fw = ii_framewidth, c = ii_edgesize;
    if (istr_rect.width() > 2 * c && std::min(istr_rect.width(), fw) - 2 * c <= 0) return std::nullopt;
    if (ii_style == 11) {
        if (ib_checked) return enabled() ? std::optional<int>(2 * fw) : std::nullopt;
        if (ib_pressed) return fw;
        if (ib_mouseover) return 0;
        return std::nullopt;
    }
    int sx = is_default ? 4 * fw : 0;
    if (ib_pressed)
        sx = fw;
    else if (ib_mouseover)
        sx = 3 * fw;
    if (!enabled()) sx = 2 * fw;
    return sx;
}

// Corners as they are, sides stretched to the height, the middle repeated along the width (and
// stretched to the height when the button is taller than the frame).
void uo_xpbutton::draw_skin(rt::draw::Canvas& canvas, int sx) const {
    const rt::draw::Bitmap& skin = *skin_;
    const int W = istr_rect.width(), H = istr_rect.height();
    const int c = ii_edgesize, fw = ii_framewidth, fh = ii_frameheight;
    canvas.copy(0, 0, c, c, skin, sx, 0);
    canvas.copy(0, H - c, c, c, skin, sx, fh - c);
    if (H > 2 * c) canvas.stretch({0, c, c, H - c}, skin, {sx, c, sx + c, fh - c});
    const int t = std::min(W - 2 * c, fw - 2 * c);
    for (int tx = c; tx < W - c; tx += t) {
        if (H > fh)
            canvas.stretch({tx, c, tx + t, H - c}, skin, {sx + c, c, sx + c + t, fh - c});
        else
            canvas.copy(tx, c, t, H - 2 * c, skin, sx + c, c);
    }
    for (int tx = c; tx < W - c; tx += t) {
        canvas.copy(tx, 0, t, c, skin, sx + c, 0);
        canvas.copy(tx, H - c, t, c, skin, sx + c, fh - c);
    }
    if (H > 2 * c) canvas.stretch({W - c, c, W, H - c}, skin, {sx + fw - c, c, sx + fw, fh - c});
    canvas.copy(W - c, 0, c, c, skin, sx + fw - c, 0);
    canvas.copy(W - c, H - c, c, c, skin, sx + fw - c, fh - c);
}

void uo_xpbutton::draw_flat(rt::draw::Canvas& canvas) const {
    canvas.fill(istr_rect, il_backcolor);
    if (ib_pressed)
        canvas.edge(istr_rect, rt::draw::Edge::sunken);
    else if (ib_mouseover)
        canvas.edge(istr_rect, rt::draw::Edge::raised);
}
