/*
 * Keeps the program's windows from opening to destruction. The desk owns each window and has a
 * second list of plain pointers in order of activation. Opening enters a window in both lists,
 * runs its "open" handler and, for a response window, waits in the backend's nested loop. A closed
 * window stays owned until collect_windows finds it no longer busy, so a handler can still return
 * into a window that it closed. Wait scopes share one count, and so one window.
 */
#include "runtime/windows/application.h"

#include <algorithm>
#include <stdexcept>

#include "runtime/objects/registry.h"
#include "runtime/windows/backend.h"
#include "runtime/windows/detail.h"
#include "runtime/windows/frame.h"

namespace rt {

// What opening and dropping do to a window's inner state.
struct WindowAccess {
    static void begin_open(Window& window, std::string parameter) {
        window.parameter_ = std::move(parameter);
        window.state_ = Window::State::opening;
    }
    static void opened(Window& window) {
        // A handler may have closed the window during "open"; only one still opening becomes open,
        // so a closed window is not revived.
        if (window.state_ == Window::State::opening) window.state_ = Window::State::open;
    }
    static void drop(Window& window) {
        if (window.state_ == Window::State::closed) return;
        // A dropped window leaves no return value behind, and a window already closed is left
        // alone above.
        window.return_value_.reset();
        window.finish_close();
    }
};

namespace {
struct Desk {
    std::vector<std::unique_ptr<Window>> windows;  // in the order they were opened
    std::vector<Window*> order;                    // least recently activated first
};

Desk& desk() {
    static Desk instance;
    return instance;
}

// Moves the focus to the first control, the first time a window opens without one.
void first_focus(Window& window) {
    if (window.focused() || !window.is_open()) return;
    if (Control* first = window.next_in_tab_order(nullptr)) first->set_focus();
}
}  // namespace

Message& message() {
    static Message instance;
    return instance;
}

Window* find_window(std::string_view class_name) {
    // Closed windows may still be on the desk, waiting to be collected, so the class name alone is
    // not enough.
    for (auto& window : desk().windows)
        if (window->is_open() && window->class_name() == class_name) return window.get();
    return nullptr;
}

std::vector<Window*> open_windows() {
    std::vector<Window*> open;
    for (auto& window : desk().windows)
        if (window->is_open()) open.push_back(window.get());
    return open;
}

Window* front_window() {
    // A response window stands above the frame while it is open; otherwise the frame's current tab.
    auto& order = desk().order;
    // Walks from the most recently activated window back, so of several open response windows the
    // one activated last wins.
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if ((*it)->is_open() && (*it)->type() == WindowType::response) return *it;
    Window* sheet = frame().current_sheet();
    return sheet && sheet->is_open() ? sheet : nullptr;
}

void activate(Window& window) {
    auto& order = desk().order;
    // Taking the window out before adding it keeps it in the list once, with the newest at the
    // end.
    std::erase(order, &window);
    order.push_back(&window);
    if (window.type() == WindowType::sheet) frame().sheet_activated(window);
    backend().window_activated(window);
}

Window* open(std::string_view class_name, std::string parameter) {
    if (Window* existing = find_window(class_name)) {
        if (existing->parameter() == parameter) {
            activate(*existing);
            return existing;
        }
        // The window may refuse to close. It then comes to the front with its old parameter, and
        // the new parameter is not used.
        if (!existing->close()) {
            activate(*existing);
            return existing;
        }
    }
    auto made = Registry::instance().create_window(class_name);
    if (!made) throw std::runtime_error("没有找到窗口 " + std::string(class_name));
    return open(std::move(made), std::move(parameter));
}

Window* open(std::unique_ptr<Window> made, std::string parameter) {
    if (!made) return nullptr;
    if (Window* existing = find_window(made->class_name())) {
        // When the open window stays, `made` is destroyed on return without having been opened.
        if (existing->parameter() == parameter || !existing->close()) {
            activate(*existing);
            return existing;
        }
    }
    Window& window = *made;
    desk().windows.push_back(std::move(made));
    {
        // Holds the window through its handlers and the modal loop, so that a collection in
        // between does not destroy it under this function.
        detail::Hold hold(window);
        // The parameter is copied here because the next line moves it away. Both places must be
        // set before "open" is triggered, as the handler may read either.
        message().string_parm = parameter;
        WindowAccess::begin_open(window, std::move(parameter));
        desk().order.push_back(&window);
        if (window.type() == WindowType::sheet) frame().sheet_opened(window);
        backend().window_opened(window);
        window.trigger("open");
        WindowAccess::opened(window);
        if (window.is_open()) {
            first_focus(window);
            activate(window);
        }
        if (window.is_open() && window.type() == WindowType::response) {
            backend().run_modal(window);
            // If the backend comes back with the window still open, it is closed without asking: a
            // response window does not outlive this call.
            if (window.is_open()) WindowAccess::drop(window);
        }
    }
    // Read before collecting, which may destroy the window and leave the reference dangling.
    // Inside a handler the collection is left to the outer dispatch.
    bool stays = window.is_open();
    if (detail::handler_depth() == 0) collect_windows();
    return stays ? &window : nullptr;
}

bool close_all() {
    auto windows = open_windows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        bool closed = true;
        dispatch([&] { closed = (*it)->close(); });
        if (!closed) return false;
    }
    return true;
}

void drop_all() {
    // Walks a copy of the list, so closing windows does not disturb the loop.
    for (Window* window : open_windows()) {
        detail::Hold hold(*window);
        WindowAccess::drop(*window);
    }
    if (detail::handler_depth() == 0) collect_windows();
}

void collect_windows() {
    auto& d = desk();
    // Destroying one window may close or open others; go round until nothing is left to do.
    for (bool again = true; again;) {
        again = false;
        for (auto it = d.windows.begin(); it != d.windows.end(); ++it) {
            Window& window = **it;
            if (window.state() != Window::State::closed || window.busy() > 0) continue;
            // The pointer leaves the activation list before the window is destroyed, so code run
            // by the destructor does not find it there.
            std::erase(d.order, &window);
            // The window is moved out and its slot erased before it is destroyed, so a destructor
            // that comes back to the desk finds the list whole. The erase invalidates the
            // iterator, hence the fresh start.
            auto gone = std::move(*it);
            d.windows.erase(it);
            gone.reset();
            again = true;
            break;
        }
    }
}

namespace {
int waits = 0;
}

void still_working(long done, long total) { backend().still_working(done, total); }

WaitWindow::WaitWindow(std::string text) {
    if (!Registry::instance().has_window("w_wait")) return;
    open_ = true;
    // Only the first scope opens the window; a nested one just raises the count, and its text is
    // not shown. With two scopes the count goes 1, 2, 1, 0, and the window closes at 0.
    if (waits++ == 0) rt::open("w_wait", std::move(text));
}

WaitWindow::~WaitWindow() {
    // It closes on every road, an exception on its way out included; its own faults stay here.
    try {
        close();
    } catch (...) {
    }
}

void WaitWindow::close() {
    if (!open_) return;
    // Cleared first, so that an explicit close followed by the destructor lowers the count once. A
    // scope that found no "w_wait" class never raised it and returns above.
    open_ = false;
    if (--waits == 0)
        if (Window* wait = find_window("w_wait")) wait->close();
}

}  // namespace rt
