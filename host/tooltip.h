// `guo_tooltip`: the tip that a control shows over itself, with a title, a width and colours that
// hold for every later tip. A new tip for a control replaces its text; "\r\n" breaks the line.
#pragma once

#include <string>

#include "runtime/windows/control.h"

namespace host {

class Tooltip {
  public:
    void of_set_tipwidth(long width) { width_ = width; }
    void of_set_tipbkcolor(rt::Colour colour) { background_ = colour; }
    void of_set_tiptextcolor(rt::Colour colour) { text_colour_ = colour; }
    void of_set_tiptitle(int icon, std::string title);
    // Gives the control its tip (the title above the text); answers the tip's id.
    int of_add_tip(rt::Control& control, const std::string& text, int flags);
    // Shows the control's tip now.
    void of_show_tip(rt::Control& control);

    long width() const { return width_; }
    rt::Colour background() const { return background_; }
    rt::Colour text_colour() const { return text_colour_; }
    const std::string& title() const { return title_; }

  private:
    long width_ = 0;
    rt::Colour background_ = rt::default_colour;
    rt::Colour text_colour_ = rt::default_colour;
    std::string title_;
    int next_id_ = 1;
};

}  // namespace host
