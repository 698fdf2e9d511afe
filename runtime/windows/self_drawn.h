// A control that paints its own face and reads the mouse and the keys itself, as an owner-drawn
// button does. The view hands it every press, move and release with the pointer's position and
// every key going down and up, and paints it whenever it asks; the control keeps the capture of
// the mouse, the keys held and its size, so the same rules run with or without a screen.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "runtime/services/drawing.h"
#include "runtime/windows/window.h"

namespace rt {

// The keys that such a control tells apart, by the platform's numbers for them.
inline constexpr int key_code_enter = 13;
inline constexpr int key_code_space = 32;
inline constexpr int key_code_tab = 9;
inline constexpr int key_code_escape = 27;
// Tab with Shift, which the platform tells by the Shift key alone.
inline constexpr int key_code_back_tab = 0x109;

class SelfDrawn : public Control {
  public:
    SelfDrawn(Container& parent, std::string name) : Control(parent, std::move(name), ControlKind::self_drawn) {}

    // Size in pixels, as the view lays it out.
    int width() const { return width_; }
    int height() const { return height_; }
    // What the view asks of its layout.
    Size preferred_size{75, 25};

    // Draws the whole face; the view calls it whenever it paints.
    virtual void paint(draw::Canvas& canvas) const = 0;
    // How often the control has asked to be painted.
    int paints_asked() const { return paints_asked_; }

    // The control holds the mouse: it hears of moves outside itself too, until it lets go.
    bool has_capture() const { return capture_; }
    // The left mouse button is down, as the last press, move or release told.
    bool left_button_down() const { return left_down_; }
    // The key (by its number) is down at this moment.
    bool key_held(int code) const { return held_.contains(code); }

    // The operator's input, each in a dispatch. Positions are relative to the control.
    void user_resize(int width, int height);
    void user_mouse_down(int x, int y);
    void user_mouse_move(int x, int y, bool left_down);
    void user_mouse_up(int x, int y);
    // `repeat`: the key is held and repeats; it is already down.
    void user_key_down(int code, bool repeat = false);
    void user_key_up(int code);

  protected:
    // Asks the view to paint the face anew.
    void invalidate();
    void take_capture() { capture_ = true; }
    void release_capture() { capture_ = false; }
    // Raises the event by name once the input being handled is done, as the platform's PostEvent.
    void post(std::string event);

    virtual void on_resize() {}
    virtual void on_mouse_down(int /*x*/, int /*y*/) {}
    virtual void on_mouse_move(int /*x*/, int /*y*/) {}
    virtual void on_mouse_up(int /*x*/, int /*y*/) {}
    // Answers true when the control took the key; otherwise Tab, Enter and Escape go on to the
    // window as for any control.
    virtual bool on_key_down(int /*code*/, bool /*repeat*/) { return false; }
    virtual void on_key_up(int /*code*/) {}
    // A key pressed and let go at once, as the window hands it on.
    void on_key(Key key) override;
    // Keys held while the focus goes elsewhere are not this control's any more.
    void on_losefocus() override { held_.clear(); }
    // A click that is no mouse's (a script's): a press and a release at the middle.
    void on_click() override;

  private:
    void input(const std::function<void()>& action);
    void run_posted();
    // Inside a dispatch: the key goes down (answers whether the control took it) or up.
    bool key_goes_down(int code, bool repeat);
    void key_goes_up(int code);
    int width_ = 0;
    int height_ = 0;
    int paints_asked_ = 0;
    bool capture_ = false;
    bool left_down_ = false;
    std::set<int> held_;
    std::vector<std::string> posted_;
};

}  // namespace rt
