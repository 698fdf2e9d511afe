// The runtime's backend on a screen: each window gets its view (a sheet in the frame, a modal
// dialog, or a floating popup), message boxes and response windows wait in nested event loops,
// prints go to the printer or a PDF, text is measured in the screen's fonts, files are chosen and
// opened through the desktop.
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <map>

#include "runtime/windows/backend.h"

class QDialog;
class QMessageBox;
class QWidget;

namespace desktop {

class FrameView;
class WindowView;

class QtBackend : public rt::Backend {
  public:
    // Sheets go into the frame when there is one, else they float as windows of their own.
    void set_frame(FrameView* frame);

    void window_opened(rt::Window& window) override;
    void window_closed(rt::Window& window) override;
    void window_activated(rt::Window& window) override;
    void focus_shown(rt::Control& control) override;
    void timer_started(rt::Window& window, double seconds) override;
    void topmost_changed(rt::Window& window) override;
    void still_working(long done, long total) override;

    int ask(const rt::MessageRequest& request) override;
    void run_modal(rt::Window& window) override;
    rt::print::Outcome print(const rt::print::Document& document) override;
    std::optional<double> text_width(const rt::measure::Font& font, std::string_view text) override;
    std::optional<std::filesystem::path> choose_file(const rt::FileRequest& request) override;
    bool open_file(const std::filesystem::path& file) override;

    // The view of an open window, or null.
    WindowView* view_of(const rt::Window& window) const;
    // The dialog that holds a response window while it runs, or null.
    QDialog* dialog_of(const rt::Window& window) const;
    FrameView* frame() const;

  protected:
    // How a shown message box and a shown modal window are waited for: a nested event loop here.
    // The scenario driver runs its script's next lines instead.
    virtual int wait_for_box(QMessageBox& box, const rt::MessageRequest& request);
    virtual void wait_for_modal(QDialog& dialog, rt::Window& window);

  private:
    void show_popup(WindowView& view);
    // The wait window on the screen, or null.
    WindowView* shown_wait() const;
    // A question or a modal window shown while the wait window is on the screen stands just above
    // it (below, where the screen has no room above), so that neither covers the other.
    void clear_of_wait(QWidget& shown) const;
    void keys_to_front_sheet();
    // The window of the desktop that shows it: its dialog, or its view where that floats alone;
    // null for a sheet in the frame.
    QWidget* own_window_of(const rt::Window& window) const;
    QPointer<FrameView> frame_;
    std::map<const rt::Window*, QPointer<WindowView>> views_;
    std::map<const rt::Window*, QPointer<QDialog>> dialogs_;
    QElapsedTimer painted_;       // since the long work last let the screen be drawn, or the wait window showed
    qint64 next_moment_ms_ = 50;  // how long after that the work lets it be drawn again
};

// Installs a QtBackend as the runtime's backend and answers it (owned by the runtime).
QtBackend& install_backend();

}  // namespace desktop
