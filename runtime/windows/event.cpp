#include "runtime/windows/event.h"

#include <exception>
#include <utility>

#include "runtime/windows/application.h"
#include "runtime/windows/detail.h"
#include "runtime/windows/message_box.h"
#include "runtime/windows/window.h"

namespace rt {
namespace {
thread_local int depth = 0;
thread_local Key pressed = Key::none;
FaultListener fault_listener;

// Sets the depth for a stretch of code and puts it back on every road.
class Depth {
  public:
    explicit Depth(int value) : saved_(depth) { depth = value; }
    ~Depth() { depth = saved_; }
    Depth(const Depth&) = delete;
    Depth& operator=(const Depth&) = delete;

  private:
    int saved_;
};
}  // namespace

namespace detail {
int handler_depth() { return depth; }

Pressed::Pressed(Key key) : previous_(pressed) { pressed = key; }
Pressed::~Pressed() { pressed = previous_; }

void report(const char* what) {
    if (fault_listener) fault_listener(what ? what : "");
    message_box(MessageRequest{.title = "错误", .text = what ? what : "未知错误", .icon = Icon::stop});
}
}  // namespace detail

FaultListener set_fault_listener(FaultListener listener) { return std::exchange(fault_listener, std::move(listener)); }

bool key_down(Key key) { return key != Key::none && pressed == key; }

long EventTarget::trigger(std::string_view event, const EventArgs& args) {
    auto it = handlers_.find(std::string(event));
    if (it == handlers_.end()) return 0;
    // A copy, so that a handler may replace itself while it runs.
    Handler handler = it->second;
    if (depth > 0) {
        detail::Hold hold(owner());
        Depth inner(depth + 1);
        return handler(args);
    }
    long code = handler_failed;
    dispatch([&] {
        detail::Hold hold(owner());
        code = handler(args);
    });
    return code;
}

void dispatch(const std::function<void()>& work) {
    {
        // A nested loop's input is a dispatch of its own: what escapes it stops here, not in the
        // handler that waits for the modal window or the message box.
        Depth inner(1);
        try {
            work();
        } catch (const std::exception& e) {
            Depth showing(0);
            detail::report(e.what());
        }
    }
    if (depth == 0) collect_windows();
}

}  // namespace rt
