// A window: its class name, title and type, its controls in creation order, the layout of them,
// the focus among them, a timer, whether it stays on top, the parameter it was opened with, and its
// closing. A window class derives from this, makes its controls in its constructor and attaches their
// handlers:
//
//     class w_ware_sales : public rt::Window {
//     public:
//         w_ware_sales() : Window("w_ware_sales") { cb_3.on("clicked", [this] { save(); }); }
//         rt::Button cb_3{*this, "cb_3"};
//     };
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runtime/windows/control.h"
#include "runtime/windows/layout.h"

namespace rt {

namespace detail {
class Hold;
}

// A sheet is a tab of the frame; a response window is modal (opening it returns when it closes);
// a popup floats beside the others and blocks nothing (the wait window).
enum class WindowType { sheet, response, popup };

struct Size {
    int width = 0;
    int height = 0;
};

class Window : public EventTarget, public Container {
  public:
    enum class State { created, opening, open, closing, closed };

    explicit Window(std::string class_name, WindowType type = WindowType::sheet);
    ~Window() override;

    const std::string& class_name() const { return class_name_; }
    WindowType type() const { return type_; }
    void set_type(WindowType type) { type_ = type; }  // in the constructor
    const std::string& title() const { return title_; }
    void set_title(std::string title);
    Size preferred_size{800, 560};

    void layout(LayoutNode root);
    const std::optional<LayoutNode>& layout_tree() const { return layout_; }

    // The text it was opened with (Message.StringParm at its open); empty for an open without one.
    const std::string& parameter() const { return parameter_; }

    // The control with the focus, or null.
    Control* focused() const { return focused_; }
    // A reachable button marked as the default, which Enter clicks.
    bool has_default_button() const;
    // Tab order: creation order of the controls that take the focus and are reachable, the order
    // in which the layout shows them, top to bottom and left to right, once `tab_as_laid_out` is set,
    // or the road the window states with `tab_road`.
    Control* next_in_tab_order(const Control* from, bool backwards = false) const;
    // For a window whose controls were made in an order that reads backwards on the screen (the
    // close button first): Tab then goes as the eye does, and the window opens in its first box.
    void tab_as_laid_out() { tab_as_laid_out_ = true; }
    // For a window whose controls are made in an order that is not the one Tab takes: Tab goes
    // through these, in this order, skipping those that cannot take the focus now.
    void tab_road(std::vector<Control*> road) { tab_road_ = std::move(road); }

    // The list that the frame's print and export take while the keyboard stands on no grid, for a
    // window whose main list is not its `dw_1`; set in the constructor.
    void set_main_list(Control& grid) { main_list_ = &grid; }
    Control* main_list() const { return main_list_; }

    // A tick every `seconds` raises `timer`; 0 stops it. The view or the event loop ticks it.
    void start_timer(double seconds);
    double timer_interval() const { return timer_; }

    // A top-most window stays above every window that is not top-most too, its program's and the
    // desktop's (the clock); the view carries it out.
    void set_topmost(bool topmost);
    bool topmost() const { return topmost_; }

    // Asks `closequery` (a code of 1 keeps the window open), then closes: raises `close` and lets the
    // window go once its handlers have unwound. A text that a control refused is dropped first. A
    // close while one is under way joins it without asking again. Answers whether the window is
    // closed or closing.
    bool close();
    // Closes a response window and hands the text back to the one that opened it (Message.StringParm).
    bool close_with_return(std::string value);
    State state() const { return state_; }
    bool is_open() const { return state_ == State::opening || state_ == State::open || state_ == State::closing; }
    // How many of its handlers are running; it is destroyed only at 0.
    int busy() const { return busy_; }

    // Views listen here for the title, the focus, the timer and the closing.
    int observe(Control::Observer observer);
    void forget(int token);

    // The operator: the close box, a key with no control focused, a timer tick.
    void user_close();
    void user_key(Key key);
    void user_tick();

    Window& owner() override { return *this; }
    Window& window() override { return *this; }

  private:
    friend class Control;
    friend class detail::Hold;
    friend struct WindowAccess;
    // Moves the focus; raises `losefocus` and `getfocus` when it moves between two controls.
    bool move_focus(Control* to);
    void forget_control(Control& control);
    // What a key does that the focused control leaves alone: Tab and Ctrl+Tab move the focus, Enter
    // clicks the default button, Escape the cancel button, Ctrl+Page Down and Up turn the pages of
    // the tab control around it; any other raises the window's `key`.
    void key_default(Control* from, Key key);
    bool turn_page(Control* from, int step);
    // The controls that Tab reaches, in its order.
    std::vector<Control*> tab_order() const;
    void finish_close();
    void changed(Change what);

    std::string class_name_;
    WindowType type_;
    std::string title_;
    std::optional<LayoutNode> layout_;
    bool tab_as_laid_out_ = false;
    std::vector<Control*> tab_road_;
    std::string parameter_;
    Control* focused_ = nullptr;
    Control* main_list_ = nullptr;
    double timer_ = 0;
    bool topmost_ = false;
    State state_ = State::created;
    int busy_ = 0;
    std::optional<std::string> return_value_;
    Observers observers_;
};

}  // namespace rt
