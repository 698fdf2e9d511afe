// A transfer moves goods from one warehouse to another; it has no partner and no total.
#pragma once

namespace rt {
class Registry;
}

void offer_transfer(rt::Registry& registry);
