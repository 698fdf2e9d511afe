// A control of a window: its name, kind, text and state, its events, and the operator's input to
// it. The state lives here; a view on the screen only draws it, listens for changes and hands the
// operator's keys and clicks to the input functions, which run the same rules with or without a
// screen.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/windows/event.h"
#include "runtime/windows/observers.h"

namespace rt {

class Container;
class TabPage;

enum class ControlKind {
    button,
    static_text,
    edit,
    multi_line_edit,
    drop_down,
    check_box,
    radio_button,
    group_box,
    picture,
    tab,
    tab_page,
    date,
    grid,
    self_drawn,  // paints its own face (see self_drawn.h)
};

// Colours as numbers, red in the low byte (red + 256 × green + 65536 × blue).
using Colour = long;
constexpr Colour rgb(int r, int g, int b) { return r + 256L * g + 65536L * b; }
inline constexpr Colour default_colour = -1;  // the view's own

class Control : public EventTarget {
  public:
    using Observer = Observers::Observer;

    // Registers the control with its window or tab page, which lists it in creation order.
    Control(Container& parent, std::string name, ControlKind kind);
    ~Control() override;

    const std::string& name() const { return name_; }
    ControlKind kind() const { return kind_; }
    // "dw_1", or "tab_1.tabpage_1.dw_1" for a control on a tab page.
    std::string path() const;
    Container& parent() const { return parent_; }
    Window& owner() override;

    virtual std::string text() const { return text_; }
    // Text set by code raises no event.
    virtual void set_text(std::string text);

    bool visible() const { return visible_; }
    void set_visible(bool visible);
    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    // Visible and enabled, on a shown tab page of an open window: what the operator can reach.
    bool reachable() const;

    std::string tag;
    Colour text_colour() const { return text_colour_; }
    void set_text_colour(Colour colour);
    Colour background_colour() const { return background_colour_; }
    void set_background_colour(Colour colour);
    // A tip for the view to show over the control ("\r" and "\r\n" break the line).
    const std::string& tip() const { return tip_; }
    void set_tip(std::string tip);

    // Moves the focus of the window here; raises `losefocus` on the control that had it and
    // `getfocus` here. Answers false where the control takes no focus.
    bool set_focus();
    bool has_focus() const;
    virtual bool takes_focus() const;

    // Views listen here; the answer is the token to stop listening with.
    int observe(Observer observer);
    void forget(int token);

    // The operator's input. Each acts as the mouse or the keyboard does; the scenario driver and the
    // views both call these, and they run in `rt::dispatch`.
    void user_focus();                 // the mouse puts the focus here
    void user_click();                 // a click: focus (where it is taken), then `clicked`
    void user_double_click();          // focus, then `doubleclicked`
    void user_type(std::string text);  // focus, and the text replaced as if typed
    void user_key(Key key);            // a key pressed while the control has the focus
    void user_pick(std::string item);  // a choice from the control's list

  protected:
    void changed(Change what);
    // The kind's own rules, run inside the dispatch with the focus already here.
    virtual void on_click();
    virtual void on_double_click();
    virtual void on_type(std::string text);
    virtual void on_key(Key key);
    virtual void on_pick(std::string item);
    virtual void on_getfocus() {}
    // Leaving: a box that the operator changed raises `modified` here.
    virtual void on_losefocus() {}
    // The window is closing: a text that the control refused goes, so that the window's own close
    // (its question, then the close) runs as it would without it.
    virtual void drop_refused() {}
    friend class Window;

    std::string text_;

  private:
    Container& parent_;
    Window* window_;
    std::string name_;
    ControlKind kind_;
    bool visible_ = true;
    bool enabled_ = true;
    Colour text_colour_ = default_colour;
    Colour background_colour_ = default_colour;
    std::string tip_;
    Observers observers_;
};

// What holds controls: a window, or a page of a tab control.
class Container {
  public:
    virtual ~Container() = default;
    // Top-level controls in creation order.
    const std::vector<Control*>& controls() const { return controls_; }
    // By name, or by path through tab pages ("tab_1.tabpage_1.dw_1"); null when there is none.
    Control* find(std::string_view path) const;
    // Every control, pages' controls after their page, in creation order.
    std::vector<Control*> all_controls() const;
    // The window this belongs to.
    virtual Window& window() = 0;
    // The tab or tab page that this is; null for a window.
    virtual Control* as_control() { return nullptr; }

    // Makes a control owned by this container: `auto& cb = add<rt::Button>("cb_3");`
    template <class C, class... Args>
    C& add(std::string name, Args&&... args) {
        auto control = std::make_unique<C>(*this, std::move(name), std::forward<Args>(args)...);
        C& made = *control;
        owned_.push_back(std::move(control));
        return made;
    }
    // Destroys a control made with `add`; answers false, and leaves it, for any other. A control
    // added once the window is on the screen stands in no layout and has no view there.
    bool remove(const Control& control);

  protected:
    // Destroys the controls made with `add`; the owner calls it first in its destructor, while the
    // controls can still reach it.
    void drop_owned();

  private:
    friend class Control;
    void enlist(Control& control) { controls_.push_back(&control); }
    void delist(Control& control);
    std::vector<Control*> controls_;
    std::vector<std::unique_ptr<Control>> owned_;
};

}  // namespace rt
