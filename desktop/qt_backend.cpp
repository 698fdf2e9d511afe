#include "desktop/qt_backend.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFontMetrics>
#include <QLayout>
#include <QMessageBox>
#include <QProgressBar>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "desktop/application.h"
#include "desktop/files.h"
#include "desktop/frame_view.h"
#include "desktop/message_box.h"
#include "desktop/printing.h"
#include "desktop/text.h"
#include "desktop/views/control_view.h"
#include "desktop/window_view.h"
#include "runtime/windows/application.h"
#include "runtime/windows/frame.h"
#include "runtime/windows/window.h"

namespace desktop {
namespace {

// A response window's dialog: its close box and Escape ask the window, which decides.
class WindowDialog : public QDialog {
  public:
    WindowDialog(WindowView& view, QWidget* parent) : QDialog(parent), view_(view) {
        setObjectName(QStringLiteral("dialog_") + view.objectName());
        setWindowTitle(view.windowTitle());
        const QSize wanted = view.fitted_size();
        // On a screen smaller than the window, its controls scroll rather than being cut off.
        auto* area = new QScrollArea;
        area->setFrameShape(QFrame::NoFrame);
        area->setWidgetResizable(true);
        area->setFocusPolicy(Qt::NoFocus);  // as a sheet's: a press beside the controls keeps the keyboard
        area->setWidget(&view);
        auto* box = new QVBoxLayout(this);
        box->setContentsMargins(0, 0, 0, 0);
        box->addWidget(area);
        resize(wanted);
    }
    void reject() override {}  // Escape is the window's own key
    bool closing = false;

  protected:
    void closeEvent(QCloseEvent* event) override {
        if (closing || view_.detached()) {
            event->accept();
            return;
        }
        event->ignore();
        view_.close_asked();
    }

  private:
    WindowView& view_;
};

// The window underneath takes the keys again once a box or a modal window has gone, also where no
// window manager hands them back. Qt gives them to the control that had them, which is not the
// operator's move, so no `getfocus` follows.
void hand_keys_back(QWidget* below) {
    if (below && below->isVisible()) below->activateWindow();
}

// The desktop keeps a window above the others by a flag that takes effect as it is shown again.
void stay_on_top(QWidget& shown, bool on) {
    if (shown.windowFlags().testFlag(Qt::WindowStaysOnTopHint) == on) return;
    const bool visible = shown.isVisible();
    shown.setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (visible) shown.show();
}

}  // namespace

void QtBackend::set_frame(FrameView* frame) { frame_ = frame; }
FrameView* QtBackend::frame() const { return frame_.data(); }

WindowView* QtBackend::view_of(const rt::Window& window) const {
    auto it = views_.find(&window);
    return it == views_.end() ? nullptr : it->second.data();
}

void QtBackend::window_opened(rt::Window& window) {
    auto* view = new WindowView(window);
    views_[&window] = view;
    switch (window.type()) {
        case rt::WindowType::sheet:
            if (frame_) {
                frame_->add_sheet(*view);
            } else {
                view->resize(view->fitted_size());
                view->show();
            }
            break;
        case rt::WindowType::response:
            break;  // shown by run_modal
        case rt::WindowType::popup:
            show_popup(*view);
            break;
    }
}

// A popup (the wait window) floats over the frame without taking the focus, and is painted at
// once: the work it announces keeps the event loop busy.
void QtBackend::show_popup(WindowView& view) {
    QPointer<QWidget> working = QApplication::activeWindow();
    view.ensure_built();
    // A tool window of the frame, which stays on top only where its window is top-most (the clock):
    // a question shown later stands over the wait window.
    Qt::WindowFlags flags = Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus;
    if (view.window().topmost()) flags |= Qt::WindowStaysOnTopHint;
    view.setParent(dialog_parent(), flags);
    view.setAttribute(Qt::WA_ShowWithoutActivating);
    view.setFocusPolicy(Qt::NoFocus);
    view.resize(view.fitted_size());
    if (QWidget* over = view.parentWidget())
        view.move(over->geometry().center() - QPoint(view.width() / 2, view.height() / 2));
    view.show();
    view.raise();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Platforms that activate whatever shows give the keys back to the window that works.
    if (working && QApplication::activeWindow() != working) {
        working->activateWindow();
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    view.repaint();
    painted_.start();
    next_moment_ms_ = 300;
}

// Long work runs on the thread that draws, so it hands the event loop a moment now and then: the
// windows paint (one uncovered, the rows being filled), the wait window shows how far the work has
// come, and the desktop sees the program answer. Only drawing and what the views left for
// themselves run then: the clerk's keys and clicks wait for the work to end, and so do the windows'
// timers, whose handlers must not run in the middle of another. The first moment comes 0.3 s after
// the wait window showed its text, and the next ones at most every 50 ms: a wait shorter than that
// is not seen as a freeze, and each moment costs the grids being filled a catch-up over their rows.
void QtBackend::still_working(long done, long total) {
    if (painted_.isValid() && painted_.elapsed() < next_moment_ms_) return;
    WindowView* wait = shown_wait();
    if (!wait) return;
    if (total > 0) {
        auto* bar = wait->findChild<QProgressBar*>(QStringLiteral("progress"), Qt::FindDirectChildrenOnly);
        if (!bar && wait->layout()) {
            bar = new QProgressBar(wait);
            bar->setObjectName(QStringLiteral("progress"));
            bar->setTextVisible(false);
            bar->setFixedHeight(bar->fontMetrics().height() / 2 + 4);
            wait->layout()->addWidget(bar);
            wait->resize(wait->width(), std::max(wait->height(), wait->sizeHint().height()));
        }
        if (bar) {
            bar->setRange(0, static_cast<int>(std::min<long>(total, 1L << 30)));
            bar->setValue(static_cast<int>(std::clamp(done, 0L, std::min<long>(total, 1L << 30))));
        }
    }
    const bool ticking = WindowView::timers_ticking();
    WindowView::set_timers_tick(false);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    WindowView::set_timers_tick(ticking);
    painted_.start();
    next_moment_ms_ = 50;
}

WindowView* QtBackend::shown_wait() const {
    WindowView* wait = nullptr;
    for (const auto& [window, view] : views_)
        if (view && !view->detached() && window->type() == rt::WindowType::popup && view->isVisible()) wait = view;
    return wait;
}

void QtBackend::clear_of_wait(QWidget& shown) const {
    const WindowView* wait = shown_wait();
    if (!wait) return;
    // A box has no size of its own until it is laid out.
    if (!shown.testAttribute(Qt::WA_Resized)) shown.adjustSize();
    // The window manager's frame is not there before the window shows: it is taken to be as high
    // as the frame window's, whose top-level has one.
    int frame = 0;
    if (const QWidget* below = shown.parentWidget())
        frame = below->window()->frameGeometry().height() - below->window()->height();
    const QSize size(shown.width(), shown.height() + std::max(frame, 0));
    const QRect under = wait->frameGeometry();
    constexpr int gap = 8;
    QPoint at(under.center().x() - size.width() / 2, under.top() - gap - size.height());
    if (const QScreen* screen = wait->screen()) {
        const QRect room = screen->availableGeometry();
        if (at.y() < room.top()) at.setY(under.bottom() + gap);
        at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - size.width())));
        at.setY(std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() - size.height())));
    }
    shown.move(at);
}

void QtBackend::window_closed(rt::Window& window) {
    WindowView* view = view_of(window);
    views_.erase(&window);
    if (!view) return;
    view->detach();
    if (auto it = dialogs_.find(&window); it != dialogs_.end()) {
        if (auto* dialog = static_cast<WindowDialog*>(it->second.data())) {
            // The window beneath asks for the keyboard while the dialog still has it: on X a window
            // that has gone hands the keyboard to no one, and a later ask can come too late.
            if (dialog->isActiveWindow()) hand_keys_back(dialog->parentWidget());
            dialog->closing = true;
            dialog->done(0);
        }
        dialogs_.erase(it);
        return;  // the dialog deletes the view with itself
    }
    if (frame_) {
        QWidget* keys = QApplication::focusWidget();
        const bool had_keys = !keys || frame_->sheets().isAncestorOf(keys);
        frame_->remove_sheet(*view);
        if (had_keys) keys_to_front_sheet();
    }
    view->hide();
    view->deleteLater();
}

// The sheet that comes to the front as another closes takes the keyboard where it had it: Qt
// would give it to the strip of tabs. It is no move of the operator's, so no `getfocus` follows.
// Once the last sheet has gone, the navigation pane has it, where the clerk opens the next one.
void QtBackend::keys_to_front_sheet() {
    if (frame_->sheets().count() == 0 && !QApplication::activeModalWidget()) {
        frame_->focus_pane();
        return;
    }
    rt::Window* front = rt::frame().current_sheet();
    if (!front || rt::front_window() != front) return;
    WindowView* view = view_of(*front);
    if (!view || view->detached()) return;
    frame_->show_sheet(*view);
    view->show_focus();
}

void QtBackend::window_activated(rt::Window& window) {
    WindowView* view = view_of(window);
    if (!view) return;
    // A popup never comes to the front: it takes no keys from the window that works. What its
    // `open` wrote (the wait window's text) is painted now, while the work keeps the loop busy; on
    // X the drawing goes out when events are next processed.
    if (window.type() == rt::WindowType::popup) {
        view->repaint();
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return;
    }
    view->ensure_built();
    if (window.type() == rt::WindowType::sheet) {
        if (frame_) {
            if (frame_->sheet_index(*view) < 0) frame_->add_sheet(*view);
            frame_->show_sheet(*view);
        } else if (!view->isVisible()) {
            view->resize(view->fitted_size());
            view->show();
        }
    }
    view->QWidget::window()->raise();
    view->QWidget::window()->activateWindow();
    view->show_focus();
}

void QtBackend::focus_shown(rt::Control& control) {
    if (WindowView* view = view_of(control.owner()))
        if (ControlView* shown_view = view->view_of(control)) shown_view->show_focus();
}

void QtBackend::timer_started(rt::Window& window, double seconds) {
    if (WindowView* view = view_of(window)) view->start_timer(seconds);
}

QWidget* QtBackend::own_window_of(const rt::Window& window) const {
    if (QDialog* dialog = dialog_of(window)) return dialog;
    WindowView* view = view_of(window);
    return view && view->isWindow() ? view : nullptr;
}

void QtBackend::topmost_changed(rt::Window& window) {
    if (QWidget* shown = own_window_of(window)) stay_on_top(*shown, window.topmost());
}

int QtBackend::ask(const rt::MessageRequest& request) {
    QPointer<QWidget> below = dialog_parent();
    auto box = build_message_box(request, below);
    clear_of_wait(*box);
    // As a modal window does, the box hands the keyboard back while it still has it.
    QObject::connect(box.get(), &QMessageBox::buttonClicked, box.get(), [below] { hand_keys_back(below); });
    const int answer = ask_with(std::move(box), request, [this](QMessageBox& shown, const rt::MessageRequest& asked) {
        return wait_for_box(shown, asked);
    });
    hand_keys_back(below);
    return answer;
}

int QtBackend::wait_for_box(QMessageBox& box, const rt::MessageRequest& request) {
    return wait_for_answer(box, request);
}

void QtBackend::wait_for_modal(QDialog& dialog, rt::Window&) {
    QTimer::singleShot(0, &dialog, [&dialog] { dialog.activateWindow(); });
    dialog.exec();
}

QDialog* QtBackend::dialog_of(const rt::Window& window) const {
    auto it = dialogs_.find(&window);
    return it == dialogs_.end() ? nullptr : it->second.data();
}

void QtBackend::run_modal(rt::Window& window) {
    WindowView* view = view_of(window);
    if (!view || !window.is_open()) return;
    view->ensure_built();
    auto* dialog = new WindowDialog(*view, dialog_parent());
    dialog->setWindowFlag(Qt::WindowStaysOnTopHint, window.topmost());
    dialogs_[&window] = dialog;
    clear_of_wait(*dialog);
    QTimer::singleShot(0, view, [view] { view->show_focus(); });
    QPointer<QWidget> below = dialog->parentWidget();
    QPointer<WindowDialog> shown = dialog;
    wait_for_modal(*dialog, window);
    dialogs_.erase(&window);
    // The dialog goes with the window it stood over, should that be closed while it ran.
    if (shown) shown->deleteLater();
    hand_keys_back(below);
}

rt::print::Outcome QtBackend::print(const rt::print::Document& document) { return print_document(document); }

// As the screen sets it, at the screen's resolution. A face this machine lacks is set in the one
// its font system puts in its place.
std::optional<double> QtBackend::text_width(const rt::measure::Font& font, std::string_view text) {
    if (font.points <= 0) return std::nullopt;
    QFont set = QApplication::font();
    if (!font.face.empty()) set.setFamily(QString::fromStdString(font.face));
    set.setPointSize(font.points);
    set.setWeight(static_cast<QFont::Weight>(std::clamp(font.weight, 1, 1000)));
    return QFontMetricsF(set).horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

std::optional<std::filesystem::path> QtBackend::choose_file(const rt::FileRequest& request) {
    QPointer<QWidget> below = dialog_parent();
    auto file = request.save ? choose_file_to_save(request.title, request.suggested, request.filter)
                             : choose_file_to_open(request.title, request.filter);
    hand_keys_back(below);
    return file;
}

bool QtBackend::open_file(const std::filesystem::path& file) { return open_with_program(file).empty(); }

QtBackend& install_backend() {
    auto backend = std::make_unique<QtBackend>();
    QtBackend& installed = *backend;
    rt::set_backend(std::move(backend));
    return installed;
}

}  // namespace desktop
