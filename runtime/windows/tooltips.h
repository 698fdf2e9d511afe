// A tooltip window, as the platform has one: controls are registered with it as tools, each with
// an id, a text and an area; it shows a tool's text near the pointer after the pointer has rested
// over the tool, in its colours, rectangular or as a balloon, and hides it again by itself. The
// view of a control asks here for the tip to show over it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runtime/services/drawing.h"
#include "runtime/windows/control.h"

namespace rt {

class ToolTips {
  public:
    struct Tool {
        const Control* control = nullptr;
        long id = 0;
        std::string text;
        draw::Rect area;
    };
    // What a view needs to show a tip.
    struct Tip {
        std::string text;
        Colour text_colour = default_colour;
        Colour background = default_colour;
        bool balloon = false;
    };

    // `prefixes`: the window reads "&" as a mark, as the platform's does unless told not to: a lone
    // one is not shown, "&&" shows one, and a tip ends at its first tab.
    ToolTips(bool balloon, bool prefixes);
    ~ToolTips();
    ToolTips(const ToolTips&) = delete;
    ToolTips& operator=(const ToolTips&) = delete;

    bool balloon() const { return balloon_; }
    void set_text_colour(Colour colour) { text_colour_ = colour; }
    void set_background(Colour colour) { background_ = colour; }
    // Registers a tool; a control may be registered more than once.
    void add_tool(Tool tool);
    // A tool's text changes in place; false for an id it does not have.
    bool update_text(long id, std::string text);
    const std::vector<Tool>& tools() const { return tools_; }
    // A mouse move over the control, relayed by its owner; the window counts it, the view shows.
    void relay_mouse_move(const Control& control);
    int moves_relayed() const { return moves_; }

    // The tip to show over the control, from the first tooltip window that has it as a tool;
    // nothing when none has. A control's latest registration holds. Its text is as shown.
    static std::optional<Tip> tip_for(const Control& control);

  private:
    bool balloon_;
    bool prefixes_;
    Colour text_colour_ = default_colour;
    Colour background_ = default_colour;
    std::vector<Tool> tools_;
    int moves_ = 0;
};

}  // namespace rt
