/*
 * Stands in for the screen by passing each question to a driver callback, or giving a fixed answer
 * where none is set, and records what was printed and opened.
 */
#include "runtime/windows/headless.h"

#include "runtime/windows/window.h"

namespace rt {

int HeadlessBackend::ask(const MessageRequest& request) {
    if (on_box) return on_box(request);
    // Recorded only when `on_box` is unset; boxes the driver answers leave no trace here.
    unanswered.push_back(request);
    return answer_unattended(request);
}

void HeadlessBackend::run_modal(Window& window) {
    if (on_modal) on_modal(window);
    // Nothing can answer it any more: it goes as if cancelled.
    if (window.is_open()) window.close();
}

print::Outcome HeadlessBackend::print(const print::Document& document) {
    // A failed print is not added to `printed`.
    if (!print_error.empty()) return {.ok = false, .error = print_error};
    printed.push_back(document);
    return {.ok = true, .where = "recorder"};
}

std::optional<double> HeadlessBackend::text_width(const measure::Font& font, std::string_view text) {
    return measure::table_width(font, text);
}

std::optional<std::filesystem::path> HeadlessBackend::choose_file(const FileRequest& request) {
    if (on_file) return on_file(request);
    return std::nullopt;
}

bool HeadlessBackend::open_file(const std::filesystem::path& file) {
    opened_files.push_back(file);
    return true;
}

// Keeps the name, not the window, so the trace outlasts it.
void HeadlessBackend::window_opened(Window& window) { opened.push_back(window.class_name()); }
void HeadlessBackend::window_closed(Window&) {}

}  // namespace rt
