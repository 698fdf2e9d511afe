#include "runtime/windows/self_drawn.h"

#include "runtime/windows/detail.h"

namespace rt {
namespace {
Key window_key(int code) {
    switch (code) {
        case key_code_enter:
            return Key::enter;
        case key_code_tab:
            return Key::tab;
        case key_code_back_tab:
            return Key::back_tab;
        case key_code_escape:
            return Key::escape;
        default:
            return Key::none;
    }
}
}  // namespace

void SelfDrawn::invalidate() {
    ++paints_asked_;
    changed(Change::other);
}

void SelfDrawn::post(std::string event) { posted_.push_back(std::move(event)); }

// What was posted runs after the input's own handling, inside the same hold on the window, so a
// handler that closes the window still finds this control.
void SelfDrawn::input(const std::function<void()>& action) {
    dispatch([&] {
        detail::Hold hold(owner());
        action();
        run_posted();
    });
}

void SelfDrawn::run_posted() {
    auto posted = std::move(posted_);
    posted_.clear();
    for (const auto& event : posted) trigger(event);
}

void SelfDrawn::on_click() {
    const int x = width_ / 2, y = height_ / 2;
    left_down_ = true;
    on_mouse_down(x, y);
    left_down_ = false;
    on_mouse_up(x, y);
    run_posted();
}

void SelfDrawn::user_resize(int width, int height) {
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    input([this] { on_resize(); });
}

// A disabled control hears nothing of the mouse or the keys.
void SelfDrawn::user_mouse_down(int x, int y) {
    if (!enabled()) return;
    left_down_ = true;
    input([&] { on_mouse_down(x, y); });
}

void SelfDrawn::user_mouse_move(int x, int y, bool left_down) {
    if (!enabled()) return;
    left_down_ = left_down;
    input([&] { on_mouse_move(x, y); });
}

void SelfDrawn::user_mouse_up(int x, int y) {
    left_down_ = false;
    if (!enabled()) return;
    input([&] { on_mouse_up(x, y); });
}

void SelfDrawn::user_key_down(int code, bool repeat) {
    if (!enabled()) return;
    held_.insert(code);
    bool taken = false;
    input([&] { taken = on_key_down(code, repeat); });
    if (!taken && !repeat && window_key(code) != Key::none) user_key(window_key(code));
}

void SelfDrawn::user_key_up(int code) {
    held_.erase(code);
    if (!enabled()) return;
    input([&] { on_key_up(code); });
}

}  // namespace rt
