#include "host/tooltip.h"

namespace host {

void Tooltip::of_set_tiptitle(int, std::string title) { title_ = std::move(title); }

// A tool registered with no text shows no tip at all, not its title over nothing.
int Tooltip::of_add_tip(rt::Control& control, const std::string& text, int) {
    control.set_tip(title_.empty() || text.empty() ? text : title_ + "\r\n" + text);
    return next_id_++;
}

// Setting the tip again is what tells the view to show it.
void Tooltip::of_show_tip(rt::Control& control) { control.set_tip(control.tip()); }

}  // namespace host
