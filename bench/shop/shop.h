// A made-up shop of some years: a catalogue, customers and suppliers, and documents of every kind
// spread over the days in the shares a small trading shop has, each written by the books' own save
// code, all in one unit of work. What the documents must leave in the books is kept beside them.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "bench/shop/balances.h"

namespace rt::sql {
class Transaction;
}

namespace shop {

struct Size {
    long documents = 200000;
    long goods = 5000;
    long partners = 500;
    int years = 10;
    std::uint64_t seed = 1;
};

struct Made {
    std::map<std::string, long> documents;  // by kind
    long lines = 0;
    std::string best_seller;          // the goods item on most sales lines
    std::string typical;              // an item of middling sales
    std::string customer;             // a customer with a long history
    std::vector<std::string> others;  // goods of middling and slow sales, for lines of their own
    Balances balances;
};

// Fills new books (the host's seed only) with the shop; the clock's today is the day after its last.
Made make(rt::sql::Transaction& books, const Size& size);

}  // namespace shop
