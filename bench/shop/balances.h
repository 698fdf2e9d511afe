// What the books of a made-up shop must show, kept apart from the program's postings: the stock of
// every goods item in every warehouse, the cash in hand, and what each partner owes or is owed, each
// moved by the rules of the books' table of kinds. The shop's views are then held against it.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "runtime/values/decimal.h"

namespace rt::sql {
class Transaction;
}

namespace shop {

struct Balances {
    std::map<std::pair<std::string, std::string>, rt::Decimal> stock;  // (spmc, mdmc)
    rt::Decimal cash;
    std::map<std::string, rt::Decimal> receivable, payable;

    void move_stock(const std::string& spmc, const std::string& mdmc, const rt::Decimal& quantity) {
        stock[{spmc, mdmc}] = stock[{spmc, mdmc}] + quantity;
    }
    void owe_us(const std::string& khmc, const rt::Decimal& amount) { receivable[khmc] = receivable[khmc] + amount; }
    void we_owe(const std::string& khmc, const rt::Decimal& amount) { payable[khmc] = payable[khmc] + amount; }
};

// Every difference between the model and the views `stock_on_hand`, `cash_balance`,
// `receivable_balance` and `payable_balance`, one text each; a balance of 0 may be missing from a view.
std::vector<std::string> differences(rt::sql::Transaction& books, const Balances& expected);

}  // namespace shop
