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

// The platform's number for a key that the window hands on whole; 0 for one the control does not
// tell apart.
int code_of(Key key) {
    switch (key) {
        case Key::enter:
            return key_code_enter;
        case Key::space:
            return key_code_space;
        case Key::tab:
            return key_code_tab;
        case Key::back_tab:
            return key_code_back_tab;
        case Key::escape:
            return key_code_escape;
        default:
            return 0;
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

bool SelfDrawn::key_goes_down(int code, bool repeat) {
    held_.insert(code);
    const bool taken = on_key_down(code, repeat);
    run_posted();
    return taken;
}

void SelfDrawn::key_goes_up(int code) {
    held_.erase(code);
    on_key_up(code);
    run_posted();
}

void SelfDrawn::user_key_down(int code, bool repeat) {
    if (!enabled()) return;
    dispatch([&] {
        detail::Hold hold(owner());
        const Key key = window_key(code);
        if (key_goes_down(code, repeat) || repeat || key == Key::none) return;
        detail::Pressed pressed(key);
        Control::on_key(key);
    });
}

void SelfDrawn::user_key_up(int code) {
    held_.erase(code);
    if (!enabled()) return;
    input([&] { on_key_up(code); });
}

// A key that the window hands on whole, pressed and let go at once, goes down and then up as the
// platform's own keys do, so that one rule decides what Space and Enter do with or without a
// screen. It goes up where the keyboard then stands, as a real key does after a Tab.
void SelfDrawn::on_key(Key key) {
    const int code = code_of(key);
    if (code == 0 || !enabled()) return Control::on_key(key);
    if (!key_goes_down(code, false)) Control::on_key(key);
    auto* now = dynamic_cast<SelfDrawn*>(owner().focused());
    if (now && now->enabled()) now->key_goes_up(code);
}

}  // namespace rt
