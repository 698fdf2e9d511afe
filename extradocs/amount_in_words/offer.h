// The amount in words, offered by name to the libraries that store it with their documents.
#pragma once

namespace rt {
class Registry;
}

void offer_amount_in_words(rt::Registry& registry);
