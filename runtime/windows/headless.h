// The backend with no screen: the scenario runner and the tests. Whatever would wait for the
// operator (a message box, a modal window, a file dialog) asks the driver, which runs the next
// lines of its script meanwhile; prints and opened files are recorded for the tests to read. Text
// is measured by a table, there being no fonts.
#pragma once

#include <functional>
#include <vector>

#include "runtime/windows/backend.h"

namespace rt {

class HeadlessBackend : public Backend {
  public:
    // A box is showing: answer it (the button from 1). Unset: recorded, and answered by the installed
    // message box handler, else with its default.
    std::function<int(const MessageRequest&)> on_box;
    // A response window waits: act on it until it has closed. Unset, or when it returns with the
    // window still open: the window is closed.
    std::function<void(Window&)> on_modal;
    // A file dialog: the chosen path, or empty for cancel. Unset: cancel.
    std::function<std::optional<std::filesystem::path>(const FileRequest&)> on_file;
    // Set to make prints fail with this text, as a printer that is gone would.
    std::string print_error;

    int ask(const MessageRequest& request) override;
    void run_modal(Window& window) override;
    print::Outcome print(const print::Document& document) override;
    // From the table, which knows no faces (see text_measure.h).
    std::optional<double> text_width(const measure::Font& font, std::string_view text) override;
    std::optional<std::filesystem::path> choose_file(const FileRequest& request) override;
    bool open_file(const std::filesystem::path& file) override;
    void window_opened(Window& window) override;
    void window_closed(Window& window) override;

    // Boxes answered with their default because nothing was there to answer them.
    std::vector<MessageRequest> unanswered;
    std::vector<print::Document> printed;
    std::vector<std::filesystem::path> opened_files;
    // Every window opened, by class name, in order (a trace for tests).
    std::vector<std::string> opened;
};

}  // namespace rt
