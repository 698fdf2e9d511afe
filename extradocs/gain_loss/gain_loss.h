// A gain or loss found on counting: each line raises or lowers the stock, dated by its save.
#pragma once

namespace rt {
class Registry;
}

void offer_gain_loss(rt::Registry& registry);
