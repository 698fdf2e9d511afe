// Events by name. A window and each of its controls is an event target: a handler is attached by
// name with `on`, code raises it with `trigger` and gets its return code, as the platform's
// TriggerEvent does. Handlers may take nothing or the event's arguments, and may answer a code.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "runtime/windows/keys.h"

namespace rt {

class Window;

// What an event carries: the row and column of a grid event, the new text of `itemchanged`, the key.
struct EventArgs {
    long row = 0;
    std::string column;
    std::string data;
    Key key = Key::none;
};

class EventTarget {
  public:
    using Handler = std::function<long(const EventArgs&)>;

    EventTarget() = default;
    EventTarget(const EventTarget&) = delete;
    EventTarget& operator=(const EventTarget&) = delete;
    virtual ~EventTarget() = default;

    // Attaches the handler of an event, replacing an earlier one. Any callable: `void()`, `long()`,
    // or either taking `const rt::EventArgs&`; a handler that answers nothing answers 0.
    template <class F>
    void on(std::string event, F&& handler) {
        handlers_[std::move(event)] = wrap(std::forward<F>(handler));
    }
    bool has_handler(std::string_view event) const { return handlers_.contains(std::string(event)); }

    // Runs the handler of that name and answers its code; 0 when there is none. An exception that
    // escapes a handler which the operator (or the event loop) set off is shown in a message box and
    // answers -1; inside a handler, an exception goes on up to that first one.
    long trigger(std::string_view event, const EventArgs& args = {});

    // The window this target belongs to (itself for a window).
    virtual Window& owner() = 0;

  private:
    template <class F>
    static Handler wrap(F&& f) {
        using Fn = std::decay_t<F>;
        if constexpr (std::is_invocable_v<Fn&, const EventArgs&>) {
            return [fn = Fn(std::forward<F>(f))](const EventArgs& args) mutable -> long {
                if constexpr (std::is_void_v<std::invoke_result_t<Fn&, const EventArgs&>>) {
                    fn(args);
                    return 0;
                } else {
                    return static_cast<long>(fn(args));
                }
            };
        } else {
            static_assert(std::is_invocable_v<Fn&>, "an event handler takes nothing or const rt::EventArgs&");
            return [fn = Fn(std::forward<F>(f))](const EventArgs&) mutable -> long {
                if constexpr (std::is_void_v<std::invoke_result_t<Fn&>>) {
                    fn();
                    return 0;
                } else {
                    return static_cast<long>(fn());
                }
            };
        }
    }

    std::unordered_map<std::string, Handler> handlers_;
};

// The code of a handler that failed with an exception.
inline constexpr long handler_failed = -1;

// Runs work that the operator or the event loop set off (a key, a click, a timer tick): an exception
// that escapes it is shown in a message box, and the windows it touched are destroyed once no
// handler of theirs is running. Views and the scenario driver call the controls' input functions,
// which go through here; they need not call it themselves.
void dispatch(const std::function<void()>& work);

// Hears of every exception that escapes to the dispatch, before its box shows: what the operator
// then sees is a fault, never an answer of the program. Tests that drive the windows listen here.
// Answers the listener it replaces.
using FaultListener = std::function<void(const std::string& what)>;
FaultListener set_fault_listener(FaultListener listener);

}  // namespace rt
