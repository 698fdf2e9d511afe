/*
 * Keeps the tools of each tooltip window and finds the tip for a control by searching the windows
 * alive, which enter and leave a shared list as they are built and destroyed.
 */
#include "runtime/windows/tooltips.h"

#include <algorithm>
#include <string_view>

namespace rt {
namespace {
// The tooltip windows alive, for the views to find their tools.
std::vector<ToolTips*>& live() {
    static std::vector<ToolTips*> windows;
    return windows;
}

// Cuts the text at the first tab and drops each single `&`, while a doubled one shows once:
// "&Save\tCtrl+S" gives "Save", "A && B" gives "A & B".
std::string without_prefixes(std::string_view text) {
    text = text.substr(0, text.find('\t'));
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Steps past the `&` to take the next character as it is; a lone `&` at the end is
        // dropped.
        if (text[i] == '&' && ++i == text.size()) break;
        shown += text[i];
    }
    return shown;
}
}  // namespace

ToolTips::ToolTips(bool balloon, bool prefixes) : balloon_(balloon), prefixes_(prefixes) { live().push_back(this); }
ToolTips::~ToolTips() { std::erase(live(), this); }

void ToolTips::add_tool(Tool tool) { tools_.push_back(std::move(tool)); }

bool ToolTips::update_text(long id, std::string text) {
    for (auto& tool : tools_)
        if (tool.id == id) {
            tool.text = std::move(text);
            return true;
        }
    return false;
}

void ToolTips::relay_mouse_move(const Control&) { ++moves_; }

std::optional<ToolTips::Tip> ToolTips::tip_for(const Control& control) {
    for (const ToolTips* window : live()) {
        // Searched backwards, so the tool added last for a control wins within its window; between
        // windows, the oldest wins.
        auto it = std::find_if(window->tools_.rbegin(), window->tools_.rend(),
                               [&](const Tool& tool) { return tool.control == &control; });
        if (it != window->tools_.rend())
            return Tip{window->prefixes_ ? without_prefixes(it->text) : it->text, window->text_colour_,
                       window->background_, window->balloon_};
    }
    return std::nullopt;
}

}  // namespace rt
