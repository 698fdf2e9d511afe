/*
 * Gives controls their state, their place in a tree of containers and the entry points for the
 * operator's actions. A user_ call runs through operate, which dispatches it, holds the window and
 * moves the focus, and then calls the matching on_ method, which changes the state or triggers an
 * event. Setters store the new value and then notify the observers, which is how a view learns of
 * it. Containers list the controls inside them, and those they own are also destroyed by them.
 */
#include "runtime/windows/control.h"

#include <algorithm>

#include "runtime/windows/controls.h"
#include "runtime/windows/detail.h"
#include "runtime/windows/window.h"

namespace rt {

Control::Control(Container& parent, std::string name, ControlKind kind)
    : parent_(parent), window_(&parent.window()), name_(std::move(name)), kind_(kind) {
    // Only the base part exists at this point, so whoever receives the control here cannot yet use
    // what the derived class overrides.
    parent.enlist(*this);
}

Control::~Control() {
    // Both the window and the parent are used here, so they must outlive the control.
    window_->forget_control(*this);
    parent_.delist(*this);
}

// Builds the dotted name that Container::find takes apart, such as "tab_1.page_2.name". The
// outermost container is not a control and adds nothing.
std::string Control::path() const {
    if (Control* holder = parent_.as_control()) return holder->path() + "." + name_;
    return name_;
}

Window& Control::owner() { return *window_; }

void Control::set_text(std::string text) {
    // An equal text notifies nobody, so a view that writes back what it was just told does not
    // start a loop.
    if (text == text_) return;
    text_ = std::move(text);
    changed(Change::text);
}

void Control::set_visible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    changed(Change::visible);
}

void Control::set_enabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    changed(Change::enabled);
}

// Asks each holder in turn up to the window, so a control whose own flags are on is still out of
// reach on a tab page that is not showing.
bool Control::reachable() const {
    if (!visible_ || !enabled_ || !window_->is_open()) return false;
    Control* holder = parent_.as_control();
    if (!holder) return true;
    if (auto* page = dynamic_cast<TabPage*>(holder); page && !page->showing()) return false;
    return holder->reachable();
}

void Control::set_text_colour(Colour colour) {
    if (colour == text_colour_) return;
    text_colour_ = colour;
    changed(Change::colour);
}

void Control::set_background_colour(Colour colour) {
    if (colour == background_colour_) return;
    background_colour_ = colour;
    changed(Change::colour);
}

void Control::set_tip(std::string tip) {
    // Observers are told even when the tip is the same as before.
    tip_ = std::move(tip);
    changed(Change::other);
}

bool Control::set_focus() { return window_->move_focus(this); }
bool Control::has_focus() const { return window_->focused() == this; }
bool Control::takes_focus() const { return true; }

int Control::observe(Observer observer) { return observers_.add(std::move(observer)); }
void Control::forget(int token) { observers_.remove(token); }
void Control::changed(Change what) { observers_.notify(what); }

namespace {
// The operator acts on a control: in a dispatch, with the window held, the focus put there first as
// the mouse or the keyboard would (where the control takes it), and nothing done if it would not go.
void operate(Control& control, bool focus_first, const std::function<void()>& action) {
    dispatch([&] {
        detail::Hold hold(control.owner());
        // A control that takes no focus still gets its action; one that takes it but is refused
        // gets nothing.
        if (focus_first && control.takes_focus() && !control.set_focus()) return;
        action();
    });
}
}  // namespace

void Control::user_focus() {
    operate(*this, true, [] {});
}
void Control::user_click() {
    operate(*this, true, [this] { on_click(); });
}
void Control::user_double_click() {
    operate(*this, true, [this] { on_double_click(); });
}
void Control::user_type(std::string text) {
    operate(*this, true, [&] {
        // Text is typed only where the focus is, so a control that takes no focus ignores it.
        if (has_focus()) on_type(std::move(text));
    });
}
void Control::user_pick(std::string item) {
    operate(*this, true, [&] { on_pick(std::move(item)); });
}
void Control::user_key(Key key) {
    // A key does not move the focus first. `pressed` lasts only while on_key runs.
    operate(*this, false, [&] {
        detail::Pressed pressed(key);
        on_key(key);
    });
}

void Control::on_click() { trigger("clicked"); }
void Control::on_double_click() { trigger("doubleclicked"); }

void Control::on_type(std::string text) {
    // The text is set before the event, so a "modified" handler reads the new one. The event comes
    // even if the text is the same.
    set_text(std::move(text));
    trigger("modified");
}

void Control::on_key(Key key) { owner().key_default(this, key); }
// Picking sets the text without triggering an event here.
void Control::on_pick(std::string item) { set_text(std::move(item)); }

Control* Container::find(std::string_view path) const {
    auto dot = path.find('.');
    // Without a dot, substr takes the whole path as the head. The first control of that name
    // decides: if it holds no others, a longer path gives null and no later namesake is tried.
    std::string_view head = path.substr(0, dot);
    for (Control* control : controls_) {
        if (control->name() != head) continue;
        if (dot == std::string_view::npos) return control;
        auto* inner = dynamic_cast<Container*>(control);
        return inner ? inner->find(path.substr(dot + 1)) : nullptr;
    }
    return nullptr;
}

// Lists each control directly before the controls inside it.
std::vector<Control*> Container::all_controls() const {
    std::vector<Control*> all;
    for (Control* control : controls_) {
        all.push_back(control);
        if (auto* inner = dynamic_cast<Container*>(control)) {
            auto more = inner->all_controls();
            all.insert(all.end(), more.begin(), more.end());
        }
    }
    return all;
}

// Destroys the last made first. Each control delists itself from this container as it goes, so
// this must run while the container's lists still exist.
void Container::drop_owned() {
    while (!owned_.empty()) owned_.pop_back();
}

bool Container::remove(const Control& control) {
    auto it = std::ranges::find_if(owned_, [&](const auto& made) { return made.get() == &control; });
    // A control that is listed here but not owned is left alone and answers false. Erasing an
    // owned one destroys it, so the reference is dead afterwards.
    if (it == owned_.end()) return false;
    owned_.erase(it);
    return true;
}

void Container::delist(Control& control) { std::erase(controls_, &control); }

}  // namespace rt
