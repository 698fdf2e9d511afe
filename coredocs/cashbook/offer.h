// The cash book's windows, offered by name.
#pragma once

namespace rt {
class Registry;
}

void offer_cashbook(rt::Registry& registry);
