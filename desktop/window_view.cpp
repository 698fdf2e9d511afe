/*
 * Binds one runtime window to a Qt widget. Changes come in through the observer registered in the
 * constructor and reach follow(), which updates the title or the focus; timer ticks and close
 * requests go the other way. The controls' views are made by ensure_built, at the latest on the
 * first show, so view_of finds none before that. detach() cuts both directions, after which
 * follow, show_focus and close_asked return without touching the window.
 */
#include "desktop/window_view.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

#include "desktop/text.h"
#include "desktop/views/control_view.h"
#include "desktop/views/layout_builder.h"

namespace desktop {
namespace {

// Shared by every window view. Clearing it stops no QTimer: the timeouts still come and are
// dropped, so ticks resume once it is set again.
bool timers_tick = true;

}  // namespace

WindowView::WindowView(rt::Window& window, QWidget* parent) : QWidget(parent), window_(window) {
    setObjectName(QString::fromStdString(window.class_name()));
    setAttribute(Qt::WA_InputMethodEnabled, true);
    token_ = window.observe([this](rt::Change what) { follow(what); });
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (!detached_ && timers_tick) window_.user_tick();
    });
    if (window.timer_interval() > 0) start_timer(window.timer_interval());
    setWindowTitle(shown(window.title()));
}

// The controls are laid out once the window has opened: its `open` may still set up the tree.
void WindowView::ensure_built() {
    if (built_ || detached_) return;
    // Set before any view is made, so a call that comes back here meanwhile builds nothing twice.
    built_ = true;
    auto widget_for = [this](rt::Control& control) -> QWidget* {
        ControlView* view = make_view(control, this);
        return view ? view->widget() : nullptr;
    };
    QLayout* layout = nullptr;
    if (window_.layout_tree()) {
        layout = build_layout(*window_.layout_tree(), widget_for);
    } else {
        // With no tree the controls stand in creation order.
        auto* column = new ControlsColumn;
        for (rt::Control* control : window_.controls())
            if (QWidget* widget = widget_for(*control)) column->addWidget(widget);
        column->addStretch(1);
        layout = column;
    }
    layout->setContentsMargins(10, 10, 10, 10);
    setLayout(layout);
    // A focus change reported before this point found no view to act on, so it is applied now.
    show_focus();
}

void WindowView::show_focus() {
    if (detached_) return;
    if (rt::Control* focused = window_.focused())
        if (ControlView* view = view_of(*focused)) view->show_focus();
}

void WindowView::showEvent(QShowEvent* event) {
    ensure_built();
    QWidget::showEvent(event);
}

// QWidget deletes its children only after this body, so detach() still finds the views alive.
WindowView::~WindowView() { detach(); }

void WindowView::detach() {
    if (detached_) return;
    detached_ = true;
    timer_.stop();
    for (ControlView* view : findChildren<ControlView*>()) view->detach();
    window_.forget(token_);
}

void WindowView::close_asked() {
    take_typing();
    // Tested after the hand-over, in case that led to detach().
    if (!detached_) window_.user_close();
}

void WindowView::take_typing() {
    const QWidget* focus = QApplication::focusWidget();
    if (detached_ || !focus || !isAncestorOf(focus)) return;
    if (rt::Control* at = window_.focused())
        if (ControlView* view = view_of(*at)) view->hand_over();
}

ControlView* WindowView::view_of(const rt::Control& control) const {
    // A view found before still counts while it stands in this window for the same control.
    if (ControlView* known = found_.value(&control))
        if (&known->control() == &control && isAncestorOf(known->widget())) return known;
    // The search goes through nested widgets too, so a view on a tab page is found.
    for (ControlView* view : findChildren<ControlView*>())
        if (&view->control() == &control) {
            found_.insert(&control, view);
            return view;
        }
    found_.remove(&control);
    return nullptr;
}

void WindowView::follow(rt::Change what) {
    if (detached_) return;
    if (what == rt::Change::text) {
        setWindowTitle(shown(window_.title()));
        emit title_changed(windowTitle());
    }
    if (what == rt::Change::focus) show_focus();
}

void WindowView::start_timer(double seconds) {
    if (seconds <= 0) {
        timer_.stop();
        return;
    }
    timer_.start(static_cast<int>(seconds * 1000));
}

void WindowView::set_timers_tick(bool tick) { timers_tick = tick; }
bool WindowView::timers_ticking() { return timers_tick; }

QSize WindowView::fitted_size() const {
    QSize wanted(window_.preferred_size.width, window_.preferred_size.height);
    wanted = wanted.expandedTo(minimumSizeHint());
    // The screen limit comes last and wins over the minimum: with 1920x1040 available the answer
    // is at most 1904x992.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        wanted = wanted.boundedTo(screen->availableGeometry().size() - QSize(16, 48));
    return wanted;
}

}  // namespace desktop
