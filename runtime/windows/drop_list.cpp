/*
 * Moves a highlight by position alone: the entries stay with the caller, who passes their current
 * count each time.
 */
#include "runtime/windows/drop_list.h"

#include <algorithm>

namespace rt {

void DropList::open_on(int held, int count) {
    open_ = true;
    choice_ = held >= 1 && held <= count ? held : 0;
}

bool DropList::move(Key key, int count) {
    switch (key) {
        case Key::up:
        case Key::down:
            choice_ = next_entry(choice_, key, count);
            break;
        case Key::page_up:
        case Key::home:
            // With no entries the highlight stays put, yet the key still counts as handled.
            if (count > 0) choice_ = 1;
            break;
        case Key::page_down:
        case Key::end:
            if (count > 0) choice_ = count;
            break;
        default:
            return false;
    }
    return true;
}

void DropList::point(int position, int count) {
    if (!open_ || position < 1 || position > count) return;
    choice_ = position;
}

void DropList::close() {
    open_ = false;
    choice_ = 0;
}

int next_entry(int held, Key key, int count) {
    // Must come first: std::clamp needs its lower bound no greater than its upper.
    if (count < 1) return 0;
    if (held < 1 || held > count) return 1;
    // No wrapping: down from 5 of 5 gives 6, clamped to 5.
    return std::clamp(held + (key == Key::up ? -1 : 1), 1, count);
}

}  // namespace rt
