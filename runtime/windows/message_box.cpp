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

int answer_unattended(const MessageRequest& request) {
    if (handler()) return handler()(request);
    return request.default_button;
}

MessageBoxHandler set_message_box_handler(MessageBoxHandler next) {
    auto previous = std::move(handler());
    handler() = std::move(next);
    return previous;
}

}  // namespace rt
