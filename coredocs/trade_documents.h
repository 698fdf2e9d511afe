// The eight windows of the trade documents: sales, purchases, both returns and their amendments.
#pragma once

namespace rt {
class Registry;
}

void offer_trade_documents(rt::Registry& registry);
