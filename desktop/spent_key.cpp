#include "desktop/spent_key.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "runtime/windows/application.h"

namespace desktop {
namespace {

// The widget Qt hands a key to first: the grabber, the open list or menu, else the focus.
QWidget* first_receiver() {
    if (QWidget* grabber = QWidget::keyboardGrabber()) return grabber;
    if (QWidget* popup = QApplication::activePopupWidget()) return popup->focusWidget() ? popup->focusWidget() : popup;
    if (QWidget* focus = QApplication::focusWidget()) return focus;
    return QApplication::activeWindow();
}

}  // namespace

SpentKey::Front SpentKey::front() { return {rt::front_window(), QApplication::activeModalWidget()}; }

bool SpentKey::eventFilter(QObject* watched, QEvent* event) {
    const bool press = event->type() == QEvent::KeyPress;
    if (!press && event->type() != QEvent::KeyRelease) return QObject::eventFilter(watched, event);
    const auto& key = *static_cast<QKeyEvent*>(event);
    if (press && !key.isAutoRepeat()) {
        // The server's repeat is a release and a press of one moment; where Qt has not yet read the
        // press when it takes the release, it tells both as the key's own.
        if (spent_ && let_go_ && key.key() == held_ && key.timestamp() != 0 && key.timestamp() == let_go_at_)
            return true;
        // A key event goes on to the parents of a widget that ignores it: the key goes down at the
        // first receiver, before anything that receiver does.
        if (watched == first_receiver()) {
            held_ = key.key();
            down_at_ = front();
            spent_ = false;
            let_go_ = false;
        }
        return QObject::eventFilter(watched, event);
    }
    if (key.key() != held_) return QObject::eventFilter(watched, event);
    if (!spent_ && front() != down_at_) spent_ = true;
    if (!key.isAutoRepeat()) {
        let_go_ = true;
        let_go_at_ = key.timestamp();
    }
    return spent_ || QObject::eventFilter(watched, event);
}

}  // namespace desktop
