#include "runtime/windows/tooltips.h"

#include <algorithm>

namespace rt {
namespace {
// The tooltip windows alive, for the views to find their tools.
std::vector<ToolTips*>& live() {
    static std::vector<ToolTips*> windows;
    return windows;
}
}  // namespace

ToolTips::ToolTips(bool balloon) : balloon_(balloon) { live().push_back(this); }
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
        auto it = std::find_if(window->tools_.rbegin(), window->tools_.rend(),
                               [&](const Tool& tool) { return tool.control == &control; });
        if (it != window->tools_.rend())
            return Tip{it->text, window->text_colour_, window->background_, window->balloon_};
    }
    return std::nullopt;
}

}  // namespace rt
