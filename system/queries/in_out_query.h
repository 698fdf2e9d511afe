// The income and expense query: the documents that brought money in or sent it out over a date
// range, cash items and goods documents together, from which one is opened for change or deleted.
#pragma once

namespace rt {
class Registry;
}

void offer_in_out_query(rt::Registry& registry);
