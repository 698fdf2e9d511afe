/*
 * Holds the expected balances against the books' views and returns one text for each mismatch, so
 * an empty result means agreement. Both sides are first brought to the same form, a map from a
 * text key to an amount, and compare() then walks them in both directions. Cash is a single figure
 * and is checked directly. Everything here only selects from the books.
 */
#include "bench/shop/balances.h"

#include "runtime/sql/transaction.h"

namespace shop {
namespace {

using Keyed = std::map<std::string, rt::Decimal>;

rt::Decimal amount(const rt::Value& value) { return value.as_num().or_zero(); }

// A missing name gets a visible key, so that its balance can still be reported.
std::string key_text(const rt::Value& value) { return value.as_text().value_or("(null)"); }

// Both sides of one balance list: a name on one side only must stand at 0 on the other.
void compare(const std::string& what, const Keyed& expected, const Keyed& found, std::vector<std::string>& out) {
    for (const auto& [key, value] : expected) {
        const auto seen = found.find(key);
        const rt::Decimal got = seen == found.end() ? rt::Decimal() : seen->second;
        if (got != value) out.push_back(what + " " + key + ": expected " + value.text() + ", got " + got.text());
    }
    // Names on both sides were dealt with above, so none is reported twice. With A at 5 on both
    // sides and B at 2 only in the books, just B is added.
    for (const auto& [key, value] : found)
        if (!expected.contains(key) && !value.is_zero())
            out.push_back(what + " " + key + ": expected 0, got " + value.text());
}

// The statement must give the name first and the amount second, with one row per name, since a
// repeated name keeps only its last row.
Keyed read(rt::sql::Transaction& books, const std::string& statement) {
    Keyed found;
    for (const rt::sql::Row& row : books.query(statement).rows) found[key_text(row[0])] = amount(row[1]);
    return found;
}

}  // namespace

std::vector<std::string> differences(rt::sql::Transaction& books, const Balances& expected) {
    std::vector<std::string> out;
    Keyed stock;
    for (const auto& [key, value] : expected.stock) stock[key.first + " @ " + key.second] = value;
    Keyed found;
    for (const rt::sql::Row& row : books.query("select spmc, mdmc, sl from stock_on_hand").rows)
        found[key_text(row[0]) + " @ " + key_text(row[1])] = amount(row[2]);
    compare("stock", stock, found, out);
    compare("receivable", expected.receivable, read(books, "select khmc, je from receivable_balance"), out);
    compare("payable", expected.payable, read(books, "select khmc, je from payable_balance"), out);
    const auto cash = books.select_one("select je from cash_balance");
    const rt::Decimal in_hand = cash ? amount((*cash)[0]) : rt::Decimal();
    if (in_hand != expected.cash) out.push_back("cash: expected " + expected.cash.text() + ", got " + in_hand.text());
    return out;
}

}  // namespace shop
