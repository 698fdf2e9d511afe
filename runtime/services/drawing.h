// The drawing service of a control that paints itself: copies and stretched copies from a bitmap,
// filled rectangles, the thin bevels of a button, the dotted focus rectangle, a line of centred
// text and a picture, plain or greyed. The screen paints through Qt; `BitmapCanvas` paints into a
// bitmap, so that tests can read every pixel of a face.
#pragma once

#include <string>
#include <vector>

#include "runtime/services/bitmap.h"

namespace rt::draw {

// Left, top, right and bottom; right and bottom lie just outside.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    Rect moved(int by) const { return {left + by, top + by, right + by, bottom + by}; }
    Rect inset(int by) const { return {left + by, top + by, right - by, bottom - by}; }
    bool operator==(const Rect&) const = default;
};

// A one-pixel bevel along all four sides.
enum class Edge { sunken, raised };

class Canvas {
  public:
    virtual ~Canvas() = default;
    // `width` × `height` pixels of `source` from (sx, sy) to (x, y), unchanged.
    virtual void copy(int x, int y, int width, int height, const Bitmap& source, int sx, int sy) = 0;
    // The source rectangle stretched (or shrunk) to the destination.
    virtual void stretch(const Rect& to, const Bitmap& source, const Rect& from) = 0;
    virtual void fill(const Rect& area, Colour colour) = 0;
    virtual void edge(const Rect& area, Edge edge) = 0;
    virtual void focus_rect(const Rect& area) = 0;
    // One line, centred both ways in the area, in the control's font, over what is drawn already.
    virtual void text(const Rect& area, const std::string& text, Colour colour) = 0;
    // The picture at `size` × `size`; greyed, it keeps its own size.
    virtual void picture(int x, int y, const Bitmap& picture, int size, bool greyed) = 0;
};

// The system's colours that a face uses.
inline constexpr Colour button_face = rgb(240, 240, 240);
inline constexpr Colour button_shadow = rgb(160, 160, 160);
inline constexpr Colour button_highlight = rgb(255, 255, 255);
inline constexpr Colour button_dark_shadow = rgb(105, 105, 105);

// Paints into a bitmap of the control's size. Text cannot be drawn without a font: it is kept,
// in drawing order, for a test to read.
class BitmapCanvas : public Canvas {
  public:
    struct Text {
        Rect area;
        std::string text;
        Colour colour;
    };
    struct Picture {
        int x, y, size;
        bool greyed;
    };

    BitmapCanvas(int width, int height, Colour fill = 0) : target_(width, height, fill) {}
    const Bitmap& target() const { return target_; }
    const std::vector<Text>& texts() const { return texts_; }
    const std::vector<Picture>& pictures() const { return pictures_; }
    const std::vector<Rect>& focus_rects() const { return focus_; }

    void copy(int x, int y, int width, int height, const Bitmap& source, int sx, int sy) override;
    void stretch(const Rect& to, const Bitmap& source, const Rect& from) override;
    void fill(const Rect& area, Colour colour) override;
    void edge(const Rect& area, Edge edge) override;
    void focus_rect(const Rect& area) override;
    void text(const Rect& area, const std::string& text, Colour colour) override;
    void picture(int x, int y, const Bitmap& picture, int size, bool greyed) override;

  private:
    void put(int x, int y, std::uint32_t argb);
    Bitmap target_;
    std::vector<Text> texts_;
    std::vector<Picture> pictures_;
    std::vector<Rect> focus_;
};

}  // namespace rt::draw
