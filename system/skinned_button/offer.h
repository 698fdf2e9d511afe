// What the skinned button offers by name: the button as a control that a window places, and the
// window that shows every style.
#pragma once

namespace rt {
class Registry;
}

void offer_skinned_button(rt::Registry& registry);
