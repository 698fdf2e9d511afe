// The quotation: an offer of goods at sales prices to a customer, entered and amended.
#pragma once

namespace rt {
class Registry;
}

void offer_quotations(rt::Registry& registry);
