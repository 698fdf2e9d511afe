// The style's frame of a line editor, drawn once for each size and look and kept: the frame's rounded,
// smoothed outline is most of what an editor costs to draw, and an editor is drawn anew for each letter
// typed into it and each time the cursor brings it to a cell.
#pragma once

#include <vector>

#include <QPixmap>
#include <QProxyStyle>

namespace desktop {

class KeptFrames : public QProxyStyle {
  public:
    // Over the application's style as it is when first drawn with.
    KeptFrames();
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

  private:
    struct Look {
        QSize size;
        qreal ratio = 1;
        int state = 0;
        int line_width = 0;
        int mid_line_width = 0;
        int features = 0;
        int direction = 0;
        qint64 palette = 0;
        bool operator==(const Look&) const = default;
    };
    struct Kept {
        Look look;
        QPixmap frame;
    };
    mutable std::vector<Kept> kept_;
};

// The one kept-frames style of the application, which lasts as long as the application does.
KeptFrames& kept_frames();

}  // namespace desktop
