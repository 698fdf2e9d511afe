// `uo_xpbutton`: a push button that paints its own face from a skin, one frame of a bitmap for
// each state (normal, pressed, disabled, under the mouse, default; a toolbar skin has its own
// three), or flat with a thin bevel. A small picture may stand left of the label, and the button
// can show its `tag` as a tip.
//
// The owner sets it up in "ue_init" (style, tip mode, picture, colours, label) and handles its
// "clicked", which comes once the press or key that made it has been handled. "ue_restyle" builds
// skin and picture anew after a change of style, picture or background; "ue_refresh" repaints
// after a change of label, enabling or `is_default`.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runtime/services/bitmap.h"
#include "runtime/windows/self_drawn.h"
#include "system/skinned_button/tooltip.h"

// Seen by the tests as well as by the library's own windows.
class __attribute__((visibility("default"))) uo_xpbutton : public rt::SelfDrawn {
  public:
    uo_xpbutton(rt::Container& parent, std::string name);
    ~uo_xpbutton() override;

    // Settings, chosen by the owner.
    int ii_style = 9;     // 0-4 built-in skins, 5-8, 10 and 11 skin files, 9 none
    int ii_tipstyle = 0;  // 1 a rectangular tip, 2 a balloon, else none
    bool ib_showfocus = true;
    rt::Colour il_backcolor = rt::draw::button_face;
    std::string is_picturename;  // an .ico or .bmp file, or a stock picture ("Save!"); empty for none
    int ii_picturesize = 16;
    bool is_default = false;  // the window's default button: its own frame

    // State, written only by the button.
    std::vector<int> ii_cornerx, ii_cornery;
    bool ib_mouseover = false;
    bool ib_pressed = false;
    bool ib_checked = false;
    std::string is_skinname = "none";
    int ii_frameheight = 0, ii_framewidth = 0, ii_edgesize = 0;
    rt::draw::Rect istr_rect;
    uo_tooltip iuo_tooltip;

    // The skin and the picture as loaded; none while the style has no skin or the name no picture.
    const std::optional<rt::draw::Bitmap>& skin() const { return skin_; }
    const std::optional<rt::draw::Bitmap>& picture() const { return picture_; }

    // The set-up: the background colour, the owner's "ue_init", the first style. Runs once, when
    // the button is first laid out or first hears of the operator.
    void constructor();
    void of_setchecked(bool checked);
    void of_release();
    void ue_restyle();
    void ue_refresh() { of_paint(); }

    void paint(rt::draw::Canvas& canvas) const override;

    // Styles (skins.cpp).
    void of_setstyle();
    void of_loadskin();
    void of_paintcorners();
    // Pictures (pictures.cpp).
    static std::optional<rt::draw::Bitmap> of_loadpicture(const std::string& name, int size);

  protected:
    void on_resize() override;
    void on_mouse_down(int, int) override { ue_lbuttondown(); }
    void on_mouse_move(int x, int y) override { ue_mousemove(x, y); }
    void on_mouse_up(int, int) override { ue_lbuttonup(); }
    bool on_key_down(int code, bool) override { return ue_keydown(code); }
    void on_key_up(int) override { ue_keyup(); }
    void on_getfocus() override;
    void on_losefocus() override;

  private:
    void ue_lbuttondown();
    void ue_mousemove(int x, int y);
    void ue_lbuttonup();
    bool ue_keydown(int code);
    void ue_keyup();
    // The face is painted whole, never erased first (so `ue_erasebkgnd` has nothing to do): a
    // repaint asks the view, whose `ue_paint` is `paint`.
    void of_paint() { invalidate(); }
    void tooltip_step();
    void drop_press();
    // Painting (painting.cpp).
    void of_drawbackground(rt::draw::Canvas& canvas) const;
    void of_drawfocusrect(rt::draw::Canvas& canvas) const;
    void draw_skin(rt::draw::Canvas& canvas, int sx) const;
    void draw_flat(rt::draw::Canvas& canvas) const;
    // The frame to draw, as its offset in the skin; none for the flat face.
    std::optional<int> frame_offset() const;

    bool constructed_ = false;
    std::optional<rt::draw::Bitmap> skin_;
    std::optional<rt::draw::Bitmap> picture_;
    long tool_id_ = 0;  // the one tool this button registered, 0 before the first
    std::string tool_text_;
    int watch_ = 0;
};

// Where the skin files are looked for: the current folder, then beside the program. A test
// may name other folders; an empty list puts back those two.
__attribute__((visibility("default"))) void search_skins_in(std::vector<std::filesystem::path> folders);
