// A supplier's price change on goods in stock: the stock is revalued and the difference comes
// off the payable.
#pragma once

namespace rt {
class Registry;
}

void offer_price_adjustment(rt::Registry& registry);
