// The tip of a tooltip window of the runtime, on the screen: a small window beside the pointer,
// in the tip's colours, rectangular or as a balloon, gone when the pointer leaves or presses.
#pragma once

#include <QPainterPath>
#include <QTimer>
#include <QWidget>

#include "runtime/windows/tooltips.h"

namespace desktop {

class TipPopup : public QWidget {
  public:
    // The one popup of the program.
    static TipPopup& instance();
    // Shows the tip near the global point, over the widget.
    void show_tip(const rt::ToolTips::Tip& tip, const QPoint& at, QWidget* over);
    void hide_tip();
    const QString& text() const { return text_; }
    bool balloon() const { return balloon_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    TipPopup();
    QPainterPath outline() const;
    QString text_;
    bool balloon_ = false;
    QColor background_, foreground_;
    QTimer expiry_;
};

}  // namespace desktop
