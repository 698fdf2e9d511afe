/*
 * Sends message boxes to the backend, and works out answers from a key press or, unattended, from
 * an installed handler.
 */
#include "runtime/windows/message_box.h"

#include "runtime/windows/backend.h"

namespace rt {
namespace {
MessageBoxHandler& handler() {
    static MessageBoxHandler installed;
    return installed;
}
}  // namespace

int message_box(const MessageRequest& request) { return backend().ask(request); }

int answer_by_key(const MessageRequest& request, Key key) {
    const bool yes_no = request.buttons == Buttons::yes_no || request.buttons == Buttons::yes_no_cancel;
    // Buttons in the box, which is also the number of the last one.
    const int count = request.buttons == Buttons::ok ? 1 : request.buttons == Buttons::yes_no_cancel ? 3 : 2;
    switch (key) {
        case Key::y:
            return yes_no ? 1 : 0;
        case Key::n:
            return yes_no ? 2 : 0;
        case Key::enter:
            // A default outside the box falls back to the first button: 3 in a yes/no box, with
            // two buttons, gives 1.
            return request.default_button >= 1 && request.default_button <= count ? request.default_button : 1;
        case Key::escape:
            return request.buttons == Buttons::yes_no ? 2 : count;
        default:
            return 0;
    }
}

int answer_unattended(const MessageRequest& request) {
    if (handler()) return handler()(request);
    return request.default_button;
}

MessageBoxHandler set_message_box_handler(MessageBoxHandler next) {
    // Handed back so that the caller can reinstall it afterwards.
    auto previous = std::move(handler());
    handler() = std::move(next);
    return previous;
}

}  // namespace rt
