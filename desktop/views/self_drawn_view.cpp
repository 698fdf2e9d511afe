// The view of a control that paints itself: a bare widget that hands the control its size, every
// press, move and release of the mouse and every key going down and up, and paints the face through
// the runtime's drawing service, carried out here with a QPainter.
#include <QHelpEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <functional>
#include <memory>

#include "desktop/text.h"
#include "desktop/views/control_view.h"
#include "desktop/views/tip_popup.h"
#include "desktop/views/views.h"
#include "runtime/windows/self_drawn.h"
#include "runtime/windows/tooltips.h"

namespace desktop {
namespace {

// A bitmap of the runtime, seen by Qt without a copy: both keep 0xAARRGGBB a pixel, rows from the top.
QImage image_of(const rt::draw::Bitmap& bitmap) {
    return QImage(reinterpret_cast<const uchar*>(bitmap.pixels().data()), bitmap.width(), bitmap.height(),
                  qsizetype{bitmap.width()} * 4, QImage::Format_ARGB32);
}

QRect qt_rect(const rt::draw::Rect& r) { return QRect(r.left, r.top, r.width(), r.height()); }

// The greyed picture of a disabled button: its shape in a light grey, and a shadow of it.
QImage greyed(const rt::draw::Bitmap& picture) {
    QImage image = image_of(picture).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            const int grey = 128 + qGray(pixel) / 2;
            image.setPixel(x, y, qRgba(grey, grey, grey, qAlpha(pixel)));
        }
    return image;
}

class QtCanvas : public rt::draw::Canvas {
  public:
    explicit QtCanvas(QPainter& painter) : painter_(painter) {}

    void copy(int x, int y, int width, int height, const rt::draw::Bitmap& source, int sx, int sy) override {
        if (width <= 0 || height <= 0) return;
        painter_.drawImage(QPoint(x, y), image_of(source), QRect(sx, sy, width, height));
    }
    void stretch(const rt::draw::Rect& to, const rt::draw::Bitmap& source, const rt::draw::Rect& from) override {
        if (to.width() <= 0 || to.height() <= 0 || from.width() <= 0 || from.height() <= 0) return;
        painter_.drawImage(qt_rect(to), image_of(source), qt_rect(from));
    }
    void fill(const rt::draw::Rect& area, rt::Colour colour) override {
        painter_.fillRect(qt_rect(area), qt_colour(colour));
    }
    void edge(const rt::draw::Rect& area, rt::draw::Edge edge) override {
        const QColor light = qt_colour(rt::draw::button_highlight), dark = qt_colour(rt::draw::button_shadow);
        const QColor top_left = edge == rt::draw::Edge::raised ? light : dark;
        const QColor bottom_right = edge == rt::draw::Edge::raised ? dark : light;
        const QRect r = qt_rect(area);
        painter_.fillRect(QRect(r.left(), r.top(), r.width(), 1), top_left);
        painter_.fillRect(QRect(r.left(), r.top(), 1, r.height()), top_left);
        painter_.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottom_right);
        painter_.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottom_right);
    }
    void focus_rect(const rt::draw::Rect& area) override {
        if (area.width() <= 1 || area.height() <= 1) return;
        painter_.save();
        painter_.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter_.setBrush(Qt::NoBrush);
        painter_.drawRect(QRect(area.left, area.top, area.width() - 1, area.height() - 1));
        painter_.restore();
    }
    void text(const rt::draw::Rect& area, const std::string& text, rt::Colour colour) override {
        QString line = qt(text);
        line.replace(QChar('\r'), QChar(' ')).replace(QChar('\n'), QChar(' '));
        painter_.setPen(qt_colour(colour));
        painter_.drawText(qt_rect(area), Qt::AlignCenter | Qt::TextSingleLine, line);
    }
    void picture(int x, int y, const rt::draw::Bitmap& picture, int size, bool grey) override {
        if (grey)
            painter_.drawImage(QPoint(x, y), greyed(picture));
        else
            painter_.drawImage(QRect(x, y, size, size), image_of(picture));
    }

  private:
    QPainter& painter_;
};

int key_code(const QKeyEvent& event) {
    switch (event.key()) {
        case Qt::Key_Space:
            return rt::key_code_space;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return rt::key_code_enter;
        case Qt::Key_Tab:
            return (event.modifiers() & Qt::ShiftModifier) ? rt::key_code_back_tab : rt::key_code_tab;
        case Qt::Key_Backtab:
            return rt::key_code_back_tab;
        case Qt::Key_Escape:
            return rt::key_code_escape;
        default:
            return 0x10000 + (event.key() & 0xffff);
    }
}

class SelfDrawnWidget : public QWidget {
  public:
    SelfDrawnWidget(rt::SelfDrawn& control, QWidget* parent) : QWidget(parent), control_(control) {
        setFocusPolicy(Qt::StrongFocus);
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override { return {control_.preferred_size.width, control_.preferred_size.height}; }
    QSize minimumSizeHint() const override { return sizeHint(); }
    // Whether the control is still there to be told; the view knows.
    std::function<bool()> attached;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        if (detached()) {
            painter.fillRect(rect(), palette().window());
            return;
        }
        painter.setFont(font());
        QtCanvas canvas(painter);
        control_.paint(canvas);
    }
    void resizeEvent(QResizeEvent*) override {
        if (!detached()) control_.user_resize(width(), height());
    }
    void mousePressEvent(QMouseEvent* event) override {
        TipPopup::instance().hide_tip();
        if (detached() || event->button() != Qt::LeftButton) return;
        control_.user_mouse_down(event->position().toPoint().x(), event->position().toPoint().y());
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override { mousePressEvent(event); }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (detached()) return;
        const QPoint at = event->position().toPoint();
        control_.user_mouse_move(at.x(), at.y(), event->buttons() & Qt::LeftButton);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (detached() || event->button() != Qt::LeftButton) return;
        control_.user_mouse_up(event->position().toPoint().x(), event->position().toPoint().y());
    }
    // The control holds the mouse while the pointer is over it; leaving is a move outside.
    void leaveEvent(QEvent*) override {
        TipPopup::instance().hide_tip();
        if (!detached() && control_.has_capture()) control_.user_mouse_move(-1, -1, control_.left_button_down());
    }
    bool event(QEvent* event) override {
        if (event->type() == QEvent::ToolTip) {
            auto tip = rt::ToolTips::tip_for(control_);
            if (tip && !tip->text.empty())
                TipPopup::instance().show_tip(*tip, static_cast<QHelpEvent*>(event)->globalPos(), this);
            return true;
        }
        if (event->type() == QEvent::Hide) TipPopup::instance().hide_tip();
        return QWidget::event(event);
    }

  private:
    bool detached() const { return !attached || !attached(); }
    rt::SelfDrawn& control_;
};

class SelfDrawnView : public ControlView {
  public:
    SelfDrawnView(rt::SelfDrawn& control, QWidget* parent)
        : ControlView(control, new SelfDrawnWidget(control, parent)), control_(control) {
        // The widget outlives this view by a moment while it is destroyed: it asks a flag of ours.
        static_cast<SelfDrawnWidget*>(widget())->attached = [this, alive = alive_] { return *alive && !copying(); };
        refresh_all();
    }
    ~SelfDrawnView() override { *alive_ = false; }

  protected:
    void refresh(rt::Change what) override {
        ControlView::refresh(what);
        widget()->update();
    }
    // Keys go down and up to the control, which takes Space and Enter itself and leaves Tab,
    // Enter and Escape to its window otherwise.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == widget() && !copying() &&
            (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
            auto* key = static_cast<QKeyEvent*>(event);
            // A Tab that leaves the control moves the focus as the keyboard does, and the button it
            // comes to shows its focus frame.
            if (event->type() == QEvent::KeyPress) keyboard_moves(runtime_key(key->key(), key->modifiers()));
            if (event->type() == QEvent::KeyPress)
                control_.user_key_down(key_code(*key), key->isAutoRepeat());
            else if (!key->isAutoRepeat())
                control_.user_key_up(key_code(*key));
            return true;
        }
        return ControlView::eventFilter(watched, event);
    }

  private:
    rt::SelfDrawn& control_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace

ControlView* make_self_drawn_view(rt::Control& control, QWidget* parent) {
    return new SelfDrawnView(static_cast<rt::SelfDrawn&>(control), parent);
}

}  // namespace desktop
