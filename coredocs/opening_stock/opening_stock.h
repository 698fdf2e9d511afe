// The stock on hand when the books begin: one set of lines, which every save replaces.
#pragma once

namespace rt {
class Registry;
}

void offer_opening_stock(rt::Registry& registry);
