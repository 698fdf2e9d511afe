// Offers the repair order windows by class name.
#pragma once

namespace rt {
class Registry;
}

void offer_repair_orders(rt::Registry& registry);
