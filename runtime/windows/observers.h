// The views that listen to a control, a window or the frame: each told what changed, and free to
// stop listening, even while it is being told.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace rt {

// What changed, for the views.
enum class Change { text, visible, enabled, colour, items, checked, focus, cells, current, page, other };

class Observers {
  public:
    using Observer = std::function<void(Change)>;

    // Answers the token to stop listening with.
    int add(Observer observer) {
        list_.emplace_back(next_, std::move(observer));
        return next_++;
    }
    void remove(int token) {
        std::erase_if(list_, [token](const auto& entry) { return entry.first == token; });
    }
    void notify(Change what) const {
        auto listeners = list_;  // a copy: a view may stop listening while it is told
        for (auto& [token, observer] : listeners) observer(what);
    }

  private:
    std::vector<std::pair<int, Observer>> list_;
    int next_ = 1;
};

}  // namespace rt
