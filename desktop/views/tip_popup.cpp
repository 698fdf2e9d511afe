/*
 * Shows a tip in one frameless window shared by all callers, either as a plain box or as a balloon
 * with a point. show_tip stores the text, colours and shape, then sizes, places and shows the
 * window; paintEvent later draws from that stored state. The tip goes away when the timer runs out
 * or a caller hides it, and a new tip simply replaces the one showing.
 */
#include "desktop/views/tip_popup.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include "desktop/text.h"
#include "desktop/views/control_view.h"

namespace desktop {
namespace {
constexpr int padding = 6;
constexpr int tail = 8;  // the balloon's point towards the pointer
constexpr int shown_for_ms = 5000;
}  // namespace

// Made on first use, which must come after the QApplication exists, and never deleted, so no
// widget is destroyed during static cleanup.
TipPopup& TipPopup::instance() {
    static TipPopup* popup = new TipPopup;
    return *popup;
}

TipPopup::TipPopup() : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus) {
    setObjectName(QStringLiteral("tip_popup"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    expiry_.setSingleShot(true);
    connect(&expiry_, &QTimer::timeout, this, [this] { hide_tip(); });
}

void TipPopup::show_tip(const rt::ToolTips::Tip& tip, const QPoint& at, QWidget* over) {
    text_ = shown(tip.text);
    balloon_ = tip.balloon;
    background_ = tip.background == rt::default_colour ? QColor(255, 255, 225) : qt_colour(tip.background);
    foreground_ = tip.text_colour == rt::default_colour ? QColor(Qt::black) : qt_colour(tip.text_colour);
    // The font is set before measuring, so that the size fits what paintEvent draws.
    setFont(over ? over->font() : font());
    const QSize text_size = QFontMetrics(font()).size(0, text_);
    // A text of 100 by 16 gives a window of 113 by 29, or 113 by 37 as a balloon.
    resize(text_size.width() + 2 * padding + 1, text_size.height() + 2 * padding + (balloon_ ? tail : 0) + 1);
    // The balloon's point is tail pixels in from its left edge, so moving left by as much puts it
    // below the pointer's x.
    QPoint place = at + QPoint(balloon_ ? -tail : 2, 20);
    if (QScreen* screen = over ? over->screen() : nullptr) {
        const QRect room = screen->availableGeometry();
        // The right edge is applied last and wins when the tip is wider than the screen.
        place.setX(std::min(std::max(place.x(), room.left()), room.right() - width()));
        place.setY(std::min(place.y(), room.bottom() - height()));
    }
    move(place);
    // outline() reads the window's size, so this follows resize. A plain tip must drop the mask an
    // earlier balloon left.
    if (balloon_)
        setMask(QRegion(outline().toFillPolygon().toPolygon()));
    else
        clearMask();
    show();
    raise();
    update();
    expiry_.start(shown_for_ms);
}

void TipPopup::hide_tip() {
    expiry_.stop();
    hide();
}

// A balloon is cut to its shape, so that no compositor is needed for what lies outside it.
QPainterPath TipPopup::outline() const {
    const int top = balloon_ ? tail : 0;
    // The half pixel centres the one-pixel border on whole pixels.
    QRectF body(0.5, top + 0.5, width() - 1, height() - top - 1);
    QPainterPath outline;
    if (balloon_) {
        outline.addRoundedRect(body, 6, 6);
        QPainterPath point;
        point.moveTo(tail + 2, top + 1);
        point.lineTo(tail, 0.5);
        // The base lies half a pixel inside the body, so the union leaves no line between them.
        point.lineTo(tail + 2 + tail, top + 1);
        point.closeSubpath();
        outline = outline.united(point);
    } else {
        outline.addRect(body);
    }
    return outline;
}

void TipPopup::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, balloon_);
    const int top = balloon_ ? tail : 0;
    const QPainterPath outline = this->outline();
    painter.fillPath(outline, background_);
    painter.setPen(QColor(118, 118, 118));
    painter.drawPath(outline);
    painter.setPen(foreground_);
    painter.drawText(QRect(padding, top + padding, width() - 2 * padding, height() - top - 2 * padding),
                     Qt::AlignLeft | Qt::AlignVCenter, text_);
}

}  // namespace desktop
