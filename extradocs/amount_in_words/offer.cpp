/*
 * Registers convert under the name fn::f_numberchange, through a lambda that takes the amount as a
 * std::string.
 */
#include "extradocs/amount_in_words/offer.h"

#include "common/functions.h"
#include "extradocs/amount_in_words/amount_in_words.h"

void offer_amount_in_words(rt::Registry& registry) {
    offer(registry, fn::f_numberchange, [](const std::string& amount) { return amount_in_words::convert(amount); });
}
