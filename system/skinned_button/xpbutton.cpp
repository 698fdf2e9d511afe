// The button's events: set-up, the mouse, the keys, the focus, "clicked" and the tip.
#include "system/skinned_button/xpbutton.h"

uo_xpbutton::uo_xpbutton(rt::Container& parent, std::string name) : SelfDrawn(parent, std::move(name)) {
    on("ue_restyle", [this] { ue_restyle(); });
    on("ue_refresh", [this] { ue_refresh(); });
    // Disabled while held (a handler greys it out), it lets go without a click.
    watch_ = observe([this](rt::Change what) {
        if (what != rt::Change::enabled || enabled()) return;
        drop_press();
        ib_mouseover = false;
        release_capture();
        of_paint();
    });
}

uo_xpbutton::~uo_xpbutton() {
    forget(watch_);
    of_release();
}

void uo_xpbutton::constructor() {
    if (constructed_) return;
    constructed_ = true;
    il_backcolor = rt::draw::button_face;
    trigger("ue_init");
    of_setstyle();
}

void uo_xpbutton::of_setchecked(bool checked) {
    ib_checked = checked;
    of_paint();
}

void uo_xpbutton::ue_restyle() {
    of_release();
    of_setstyle();
}

// A new size needs the skin's corners and the client rectangle anew: it restyles.
void uo_xpbutton::on_resize() {
    if (!constructed_) return constructor();
    ue_restyle();
}

void uo_xpbutton::ue_lbuttondown() {
    constructor();
    ib_pressed = true;
    set_focus();
    of_paint();
}

// While over the button it holds the mouse, and so hears of the move that leaves it. The right
// edge counts as outside, the bottom edge as inside.
void uo_xpbutton::ue_mousemove(int x, int y) {
    constructor();
    const bool outside = x < 0 || y < 0 || x >= width() || y > height();
    if (!outside) {
        if (!has_capture()) {
            take_capture();
            ib_mouseover = true;
            if (left_button_down()) ib_pressed = true;
            of_paint();
        }
    } else if (ib_mouseover) {
        ib_mouseover = false;
        ib_pressed = false;
        release_capture();
        of_paint();
    }
    tooltip_step();
}

// "clicked" comes after this input is handled, once, and only for a button that was held.
void uo_xpbutton::ue_lbuttonup() {
    constructor();
    if (ib_pressed) post("clicked");
    ib_pressed = false;
    ib_mouseover = false;
    release_capture();
    of_paint();
}

bool uo_xpbutton::ue_keydown(int code) {
    constructor();
    const bool space = key_held(rt::key_code_space);
    const bool enter = key_held(rt::key_code_enter);
    if (!space && !enter) return false;
    if (!ib_pressed) {
        ib_pressed = true;
        of_paint();
    } else if ((space && code != rt::key_code_space) || (enter && code != rt::key_code_enter)) {
        of_paint();
    }
    return true;
}

// Any key going up lets the button go, as the mouse button does.
void uo_xpbutton::ue_keyup() {
    ue_lbuttonup();
    ib_pressed = false;
    of_paint();
}

void uo_xpbutton::on_getfocus() { of_paint(); }

// Losing the focus while held is no click: a later key going up must not fire one.
void uo_xpbutton::on_losefocus() {
    SelfDrawn::on_losefocus();
    drop_press();
    of_paint();
}

void uo_xpbutton::drop_press() { ib_pressed = false; }

// The button is one tool of its tooltip window; a new `tag` changes that tool's text.
void uo_xpbutton::tooltip_step() {
    if (ii_tipstyle != 1 && ii_tipstyle != 2) return;
    iuo_tooltip.ii_balloon = ii_tipstyle == 2 ? 1 : 0;
    if (tool_id_ <= 0) {
        tool_id_ = iuo_tooltip.of_add_tool(*this, tag, 0);
        tool_text_ = tag;
    } else if (tag != tool_text_) {
        iuo_tooltip.of_set_tool_text(tool_id_, tag);
        tool_text_ = tag;
    }
    iuo_tooltip.of_relay_msg(*this);
}

void uo_xpbutton::of_release() {
    skin_.reset();
    picture_.reset();
}
