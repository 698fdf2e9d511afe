// What the windows need of whoever shows them: the Qt views on a screen, or the headless driver
// that tests and scenarios use. The runtime tells it what happens to windows and asks it to wait
// for an answer, run a modal window, print, measure text, and choose or open a file.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "runtime/services/printing.h"
#include "runtime/services/text_measure.h"
#include "runtime/windows/message_box.h"

namespace rt {

class Window;
class Control;

struct FileRequest {
    std::string title;
    std::string filter;               // "Excel 文件 (*.xls)"
    std::filesystem::path suggested;  // the name offered
    bool save = true;                 // false: choose a file to open
};

class Backend {
  public:
    virtual ~Backend() = default;

    virtual void window_opened(Window&) {}
    // The window is destroyed once its handlers have unwound: let go of it here.
    virtual void window_closed(Window&) {}
    // The window came to the front (a second open of its class, a click on its tab).
    virtual void window_activated(Window&) {}
    // The focus moved to this control: the view shows it there.
    virtual void focus_shown(Control&) {}
    // The window's timer started, or stopped (0).
    virtual void timer_started(Window&, double /*seconds*/) {}
    // The window now stays above the windows that are not top-most, or no longer does.
    virtual void topmost_changed(Window&) {}
    // Work behind a wait window has come `done` of `total` steps (0 of 0 where it cannot count):
    // the screen is drawn again now and then while the work goes on, the wait window with its bar.
    virtual void still_working(long /*done*/, long /*total*/) {}

    // Shows the message box and waits for the answer (a nested loop): the button from 1.
    virtual int ask(const MessageRequest& request) = 0;
    // Runs the response window until it has closed (a nested loop).
    virtual void run_modal(Window& window) = 0;
    virtual print::Outcome print(const print::Document& document) = 0;
    // How many pixels wide the text is, set in the font, to a fraction of a pixel; empty when it
    // cannot be measured.
    virtual std::optional<double> text_width(const measure::Font& font, std::string_view text) = 0;
    // Empty when the operator cancels.
    virtual std::optional<std::filesystem::path> choose_file(const FileRequest& request) = 0;
    // Opens the file with the program that the desktop has for it; answers false when none could.
    virtual bool open_file(const std::filesystem::path& file) = 0;
};

// The backend in use; with none installed, the headless one with no driver: a message box answers
// its default and is recorded, a modal window is closed at once, prints are recorded.
Backend& backend();
// Installs the backend and answers the one it replaces.
std::unique_ptr<Backend> set_backend(std::unique_ptr<Backend> next);

}  // namespace rt
