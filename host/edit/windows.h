// The host's edit forms and list tool, offered to the registry by class name.
#pragma once

namespace rt {
class Registry;
}

namespace host {

void offer_edit_windows(rt::Registry& registry);

}  // namespace host
