#include "runtime/windows/window.h"

#include <algorithm>

#include "runtime/windows/application.h"
#include "runtime/windows/backend.h"
#include "runtime/windows/controls.h"
#include "runtime/windows/detail.h"
#include "runtime/windows/frame.h"

namespace rt {

namespace detail {
Hold::Hold(Window& window) : window_(window) { ++window_.busy_; }
Hold::~Hold() { --window_.busy_; }
}  // namespace detail

Window::Window(std::string class_name, WindowType type) : class_name_(std::move(class_name)), type_(type) {
    title_ = class_name_;
}

Window::~Window() {
    focused_ = nullptr;
    drop_owned();
}

void Window::set_title(std::string title) {
    title_ = std::move(title);
    changed(Change::text);
}

void Window::layout(LayoutNode root) {
    layout_ = std::move(root);
    changed(Change::other);
}

namespace {

void add_contents(const Container& container, const std::optional<LayoutNode>& tree, std::vector<Control*>& order);

// A control, and after it what it holds: a tab its pages, a page its controls.
void add_control(Control* control, std::vector<Control*>& order) {
    if (std::find(order.begin(), order.end(), control) != order.end()) return;
    order.push_back(control);
    if (auto* tab = dynamic_cast<Tab*>(control)) add_contents(*tab, std::nullopt, order);
    if (auto* page = dynamic_cast<TabPage*>(control)) add_contents(*page, page->layout_tree(), order);
}

void add_laid_out(const LayoutNode& node, std::vector<Control*>& order) {
    if (node.control) add_control(node.control, order);
    for (const LayoutNode& child : node.children) add_laid_out(child, order);
}

// A container's controls as its layout shows them, then those it does not show in creation order.
void add_contents(const Container& container, const std::optional<LayoutNode>& tree, std::vector<Control*>& order) {
    if (tree) add_laid_out(*tree, order);
    for (Control* control : container.controls()) add_control(control, order);
}

}  // namespace

std::vector<Control*> Window::tab_order() const {
    std::vector<Control*> all;
    if (!tab_road_.empty()) {
        all = tab_road_;
    } else if (tab_as_laid_out_) {
        add_contents(*this, layout_, all);
    } else {
        all = all_controls();
    }
    std::vector<Control*> order;
    for (Control* control : all)
        if (control->takes_focus() && control->reachable()) order.push_back(control);
    return order;
}

Control* Window::next_in_tab_order(const Control* from, bool backwards) const {
    std::vector<Control*> order = tab_order();
    if (order.empty()) return nullptr;
    if (backwards) std::reverse(order.begin(), order.end());
    auto at = std::find(order.begin(), order.end(), from);
    if (at == order.end() || ++at == order.end()) return order.front();
    return *at;
}

bool Window::has_default_button() const {
    for (Control* control : all_controls())
        if (auto* button = dynamic_cast<Button*>(control); button && button->is_default && button->reachable())
            return true;
    return false;
}

bool Window::move_focus(Control* to) {
    if (to == focused_) return true;
    if (to && (!to->takes_focus() || !to->reachable())) return false;
    detail::Hold hold(*this);
    Control* from = focused_;
    focused_ = to;
    if (from) {
        from->on_losefocus();
        from->trigger("losefocus");
        from->changed(Change::focus);
        // A handler of the one left may have sent the focus elsewhere; that move stands.
        if (focused_ != to) return focused_ == to;
    }
    if (to) {
        backend().focus_shown(*to);
        to->on_getfocus();
        to->trigger("getfocus");
        to->changed(Change::focus);
    }
    changed(Change::focus);
    return true;
}

void Window::forget_control(Control& control) {
    if (focused_ == &control) focused_ = nullptr;
    if (main_list_ == &control) main_list_ = nullptr;
}

void Window::key_default(Control* from, Key key) {
    auto press = [&](auto is_it) {
        for (Control* control : all_controls()) {
            auto* button = dynamic_cast<Button*>(control);
            if (button && is_it(*button) && button->reachable()) {
                button->trigger("clicked");
                return true;
            }
        }
        return false;
    };
    switch (key) {
        case Key::tab:
        case Key::back_tab:
        case Key::ctrl_tab:
        case Key::ctrl_back_tab:
            if (Control* next = next_in_tab_order(from, key == Key::back_tab || key == Key::ctrl_back_tab))
                move_focus(next);
            return;
        case Key::ctrl_page_down:
        case Key::ctrl_page_up:
            if (turn_page(from, key == Key::ctrl_page_down ? 1 : -1)) return;
            break;
        case Key::enter:
            if (press([](const Button& b) { return b.is_default; })) return;
            break;
        case Key::escape:
            if (press([](const Button& b) { return b.is_cancel; })) return;
            break;
        default:
            break;
    }
    trigger("key", EventArgs{.key = key});
}

namespace {
bool holds(const Control& holder, const Control& control) {
    for (Control* up = control.parent().as_control(); up; up = up->parent().as_control())
        if (up == &holder) return true;
    return false;
}
}  // namespace

// The tab control that holds `from` shows its next or previous shown page, and the focus goes to
// the first control there that takes it. Answers whether there is such a tab control.
bool Window::turn_page(Control* from, int step) {
    Tab* tab = nullptr;
    for (Container* holder = from ? &from->parent() : nullptr; holder && !tab;) {
        Control* as = holder->as_control();
        if (!as) break;
        tab = dynamic_cast<Tab*>(as);
        holder = &as->parent();
    }
    if (!tab) return false;
    const auto pages = tab->pages();
    const int count = static_cast<int>(pages.size());
    for (int index = tab->selected_index() + step; index >= 1 && index <= count; index += step) {
        TabPage* page = pages[static_cast<std::size_t>(index - 1)];
        if (!page->visible()) continue;
        tab->select_tab(index);
        // The first control of the page that Tab would reach.
        for (Control* control : tab_order())
            if (holds(*page, *control)) {
                move_focus(control);
                break;
            }
        break;
    }
    return true;
}

void Window::start_timer(double seconds) {
    timer_ = seconds > 0 ? seconds : 0;
    backend().timer_started(*this, timer_);
    changed(Change::other);
}

void Window::set_topmost(bool topmost) {
    if (topmost == topmost_) return;
    topmost_ = topmost;
    backend().topmost_changed(*this);
}

bool Window::close() {
    switch (state_) {
        case State::closing:  // joins the close under way
        case State::closed:
            return true;
        case State::created:
            state_ = State::closed;
            return true;
        default:
            break;
    }
    detail::Hold hold(*this);
    State before = state_;
    state_ = State::closing;
    // A text refused and told holds the window no longer: the clerk who closes it has given it up.
    for (Control* control : all_controls()) control->drop_refused();
    long code = 0;
    try {
        code = trigger("closequery");
    } catch (...) {
        // A fault inside a handler that called close: the window stays as it was, open to try again.
        if (state_ == State::closing) state_ = before;
        throw;
    }
    if (state_ == State::closed) return true;
    if (code != 0) {
        // Kept open (a failing closequery keeps it too: the input is not thrown away on a fault).
        state_ = before;
        return_value_.reset();
        return false;
    }
    finish_close();
    return true;
}

bool Window::close_with_return(std::string value) {
    return_value_ = std::move(value);
    return close();
}

void Window::finish_close() {
    detail::Hold hold(*this);
    state_ = State::closed;
    if (return_value_) message().string_parm = *return_value_;
    if (timer_ > 0) start_timer(0);
    focused_ = nullptr;
    // The frame and the views let go of the window first, so that a fault in its `close` handler
    // leaves nothing that points at a window about to go.
    if (type_ == WindowType::sheet) frame().sheet_closed(*this);
    backend().window_closed(*this);
    changed(Change::visible);
    trigger("close");
}

int Window::observe(Control::Observer observer) { return observers_.add(std::move(observer)); }
void Window::forget(int token) { observers_.remove(token); }

void Window::changed(Change what) { observers_.notify(what); }

void Window::user_close() {
    dispatch([&] { close(); });
}

void Window::user_key(Key key) {
    dispatch([&] {
        detail::Hold hold(*this);
        detail::Pressed pressed(key);
        if (focused_)
            focused_->on_key(key);
        else
            key_default(nullptr, key);
    });
}

void Window::user_tick() {
    dispatch([&] {
        if (state_ == State::open && timer_ > 0) trigger("timer");
    });
}

}  // namespace rt
