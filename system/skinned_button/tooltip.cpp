#include "system/skinned_button/tooltip.h"

#include "runtime/values/gbk.h"
#include "runtime/windows/self_drawn.h"

long uo_tooltip::of_add_tool(rt::Control& control, const std::string& text, int) {
    // Only the rectangular window is told to show "&" and tabs as they are.
    if (!window_) window_ = std::make_unique<rt::ToolTips>(ii_balloon == 1, ii_balloon == 1);
    // The colours go out with every tool, so a changed colour holds from the next one on.
    window_->set_text_colour(il_textcolor);
    window_->set_background(il_bkcolor);
    const long id = il_toolid++;
    rt::draw::Rect area;
    if (const auto* drawn = dynamic_cast<const rt::SelfDrawn*>(&control))
        area = {0, 0, drawn->width(), drawn->height()};
    window_->add_tool({&control, id, rt::gbk::cut(text, longest_tip), area});
    return id;
}

bool uo_tooltip::of_set_tool_text(long id, const std::string& text) {
    return window_ && window_->update_text(id, rt::gbk::cut(text, longest_tip));
}

void uo_tooltip::of_relay_msg(rt::Control& control) {
    if (window_) window_->relay_mouse_move(control);
}
