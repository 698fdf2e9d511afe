// `uo_tooltip`: tips over controls through one tooltip window, made when the first tool is added.
// Its owner registers controls as tools with their texts and passes its mouse moves on; the window
// decides by itself when a tip shows and when it goes.
#pragma once

#include <memory>
#include <string>

#include "runtime/windows/tooltips.h"

class __attribute__((visibility("default"))) uo_tooltip {
  public:
    // 1: the window is a balloon; anything else: a rectangle. Read only when the window is made.
    int ii_balloon = 0;
    long il_toolid = 1;                              // the id the next tool receives
    rt::Colour il_bkcolor = rt::rgb(255, 255, 225);  // the tips' background
    rt::Colour il_textcolor = rt::rgb(0, 0, 0);

    // Registers the control as a further tool with the text; answers its id. Flags are kept with
    // the tool; the platform's tooltip takes none of them.
    long of_add_tool(rt::Control& control, const std::string& text, int flags);
    // Gives a tool that this object added a new text; false for an id it never gave.
    bool of_set_tool_text(long id, const std::string& text);
    // The owner saw the mouse move over the control.
    void of_relay_msg(rt::Control& control);

    // The tooltip window, null until the first tool.
    const rt::ToolTips* window() const { return window_.get(); }

    // A tip holds at most this many GBK bytes, in whole characters.
    static constexpr std::size_t longest_tip = 79;

  private:
    std::unique_ptr<rt::ToolTips> window_;
};
