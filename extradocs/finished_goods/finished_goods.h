// Finished goods put into stock from production.
#pragma once

namespace rt {
class Registry;
}

void offer_finished_goods(rt::Registry& registry);
