// The view of one window of the runtime: its controls' views laid out by the window's layout
// tree, its title, its timer, and the focus where the runtime has it.
#pragma once

#include <QHash>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "runtime/windows/window.h"

namespace desktop {

class ControlView;

class WindowView : public QWidget {
    Q_OBJECT
  public:
    explicit WindowView(rt::Window& window, QWidget* parent = nullptr);
    ~WindowView() override;

    rt::Window& window() const { return window_; }
    // Makes the controls' views and lays them out, once.
    void ensure_built();
    // Puts the keyboard focus where the window has it.
    void show_focus();
    // The view of a control of this window (on any tab page), or null when it is not shown.
    ControlView* view_of(const rt::Control& control) const;
    // The operator asks the window to close by a way that leaves the keyboard where it stands
    // (Ctrl+F4, the close box): the box that has it hands over what was typed there first, as
    // leaving it would, so that a date it refuses is told before the window asks its question.
    void close_asked();
    // That handing over alone, where the keyboard is in this window; leaving the program asks
    // every window itself.
    void take_typing();
    // The window is going: every view stops listening, and nothing reaches the window any more.
    void detach();
    bool detached() const { return detached_; }
    void start_timer(double seconds);
    // Whether timers tick by themselves; the scenario runner ticks them by its own lines.
    static void set_timers_tick(bool tick);
    static bool timers_ticking();
    // The size it asks for, within the screen.
    QSize fitted_size() const;

  protected:
    void showEvent(QShowEvent* event) override;

  signals:
    void title_changed(const QString& title);

  private:
    void follow(rt::Change what);
    rt::Window& window_;
    // The views found so far by their controls: the focus and the driving look one up on each move,
    // and a window's tree of widgets is too large to walk each time.
    mutable QHash<const rt::Control*, QPointer<ControlView>> found_;
    int token_ = 0;
    bool detached_ = false;
    bool built_ = false;
    QTimer timer_;
};

}  // namespace desktop
