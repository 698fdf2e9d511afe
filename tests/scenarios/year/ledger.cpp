/*
 * Keeps running stock, cash and partner balances beside a list of dated stock moves, both fed by
 * post. Quantities and debts are read straight from the balances, while a stock's value is worked
 * out on demand by walking the moves from newest to oldest. Taking a document away needs the same
 * contents that were posted, since balances are undone by arithmetic and moves by document number.
 * To amend one, post it with -1, change it, then post it with +1.
 */
#include "ledger.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace year {
namespace {

// `units` of 1/10^places of a unit, as text.
std::string decimal_text(long long units, int places) {
    long long scale = 1;
    for (int i = 0; i < places; ++i) scale *= 10;
    // The sign is taken from the whole number, because dividing loses it below one unit: -50 fen
    // gives -50 / 100 = 0, yet must read "-0.5".
    std::string sign = units < 0 ? "-" : "";
    long long magnitude = std::llabs(units);
    std::string text = sign + std::to_string(magnitude / scale);
    std::string fraction = std::to_string(magnitude % scale);
    // Puts back the leading zeros that to_string drops: 105 fen leaves "5", padded to "05" for
    // "1.05". `places` must be at least 1, or the subtraction wraps around.
    fraction.insert(0, static_cast<size_t>(places) - fraction.size(), '0');
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    return fraction.empty() ? text : text + "." + fraction;
}

// A price in thousandths times a quantity in thousandths is in millionths of a yuan.
constexpr long long millionths_per_fen = 10000;

// Works on the magnitude so that both signs round alike: 15000 gives 2 and -15000 gives -2, while
// 14999 gives 1.
Fen round_to_fen(long long millionths) {
    long long half = millionths_per_fen / 2;
    long long magnitude = (std::llabs(millionths) + half) / millionths_per_fen;
    return millionths < 0 ? -magnitude : magnitude;
}

// Rows come out in the map's byte order of names, which is the order the balance queries ask for
// with `collate binary`.
template <typename Map>
std::vector<std::vector<std::string>> balance_rows(const Map& balances) {
    std::vector<std::vector<std::string>> rows;
    for (const auto& [name, amount] : balances)
        if (amount != 0) rows.push_back({name, fen_text(amount)});
    return rows;
}

}  // namespace

std::string fen_text(Fen amount) { return decimal_text(amount, 2); }
std::string milli_text(Milli amount) { return decimal_text(amount, 3); }
std::string millionths_text(long long amount) { return decimal_text(amount, 6); }

// Rounds once, after summing: two lines of 5 × 1000 make 10000 millionths, 1 fen, where rounding
// each line would give 2.
Fen total(const std::vector<Line>& lines) {
    long long sum = 0;
    for (const Line& line : lines) sum += line.price * line.quantity;
    return round_to_fen(sum);
}

Fen revaluation(const std::vector<Line>& lines) {
    long long sum = 0;
    for (const Line& line : lines) sum += (line.new_price - line.price) * line.quantity;
    if (sum % millionths_per_fen != 0) throw std::logic_error("a price adjustment the ledger cannot hold in fen");
    return sum / millionths_per_fen;
}

// An entry that falls back to 0 stays in the map, so the listing methods filter zeros themselves.
// Stock may go below 0.
void Ledger::move(const std::string& goods, const std::string& warehouse, Milli quantity) {
    stock_[{goods, warehouse}] += quantity;
}

Milli Ledger::stock(const std::string& goods, const std::string& warehouse) const {
    auto found = stock_.find({goods, warehouse});
    return found == stock_.end() ? 0 : found->second;
}

// `quantity` is signed, negative for goods going out. The date-times are later compared as text,
// which follows time because their fields run from year to second at fixed width.
void Ledger::record(const Document& d, const Line& line, const std::string& warehouse, Milli quantity, Milli price,
                    bool batch) {
    // A gain or loss moves its stock on the day of its save, at the start of that day; a transfer
    // line at its own date-time.
    const std::string rq = !line.rq.empty()            ? line.rq
                           : d.kind == Kind::gain_loss ? d.rq.substr(0, 10) + " 00:00:00"
                                                       : d.rq;
    moves_.push_back(Move{.number = d.number,
                          .rq = rq,
                          .goods = line.goods,
                          .warehouse = warehouse,
                          .quantity = quantity,
                          .price = price,
                          .batch = batch,
                          .transfer = d.kind == Kind::transfer,
                          .order = ++posted_});
}

// One row of the table of what each kind does, for each kind.
void Ledger::post(const Document& d, int sign) {
    const Fen v = total(d.lines);
    const Fen p = d.paid;
    // The moves themselves, for the batches: a document taken away takes its moves, and its new
    // save posts them anew, after every move already posted.
    if (sign < 0) {
        // Document numbers must be unique among documents that move stock, as every move under
        // this number goes.
        std::erase_if(moves_, [&](const Move& m) { return m.number == d.number; });
    } else {
        // Customers' returns are left out of `incoming`: they raise the stock but are no batch to
        // value it from.
        const bool incoming = d.kind == Kind::purchase || d.kind == Kind::opening_stock ||
                              d.kind == Kind::finished_goods || d.kind == Kind::gain_loss;
        const bool outgoing = d.kind == Kind::sale || d.kind == Kind::purchase_return || d.kind == Kind::material_issue;
        for (const Line& line : d.lines) {
            if (incoming || d.kind == Kind::sale_return) {
                record(d, line, line.warehouse, line.quantity, line.price, incoming);
            } else if (outgoing) {
                record(d, line, line.warehouse, -line.quantity, line.price, false);
            } else if (d.kind == Kind::transfer) {
                record(d, line, line.warehouse, -line.quantity, line.price, false);
                record(d, line, line.to, line.quantity, line.price, false);
            } else if (d.kind == Kind::price_adjust) {
                // The pair leaves the quantity as it was. Only the second move, being positive,
                // can serve as a batch, so the adjusted quantity counts as a fresh batch at the
                // new price.
                record(d, line, line.warehouse, -line.quantity, line.price, true);
                record(d, line, line.warehouse, line.quantity, line.new_price, true);
            }
        }
    }
    auto stock_by = [&](int direction) {
        // The two signs multiply: taking a sale away is -1 × -1, which puts the goods back.
        for (const Line& line : d.lines) move(line.goods, line.warehouse, sign * direction * line.quantity);
    };
    switch (d.kind) {
        case Kind::sale:
            stock_by(-1);
            cash_ += sign * p;
            // Overpaying makes this negative: 10000 fen sold and 12000 paid lowers what the
            // partner owes by 2000.
            receivable_[d.partner] += sign * (v - p);
            break;
        case Kind::sale_return:
            stock_by(+1);
            cash_ -= sign * p;
            receivable_[d.partner] -= sign * (v - p);
            break;
        case Kind::purchase:
            stock_by(+1);
            cash_ -= sign * p;
            payable_[d.partner] += sign * (v - p);
            break;
        case Kind::purchase_return:
            stock_by(-1);
            cash_ += sign * p;
            payable_[d.partner] -= sign * (v - p);
            break;
        case Kind::transfer:
            for (const Line& line : d.lines) {
                move(line.goods, line.warehouse, -sign * line.quantity);
                move(line.goods, line.to, sign * line.quantity);
            }
            break;
        case Kind::opening_stock:
        case Kind::finished_goods:
        case Kind::gain_loss:
            stock_by(+1);
            break;
        case Kind::material_issue:
            stock_by(-1);
            break;
        case Kind::price_adjust:
            // No stock moves here; 5 units going from 10 to 12 yuan add 1000 fen to what is owed.
            payable_[d.partner] += sign * revaluation(d.lines);
            break;
        case Kind::income:
            cash_ += sign * p;
            // Only these categories compare due with paid: 500 due and 300 received leaves 200
            // owed. The categories below post the cash amount alone and ignore `due`.
            if (d.category == "营业收入" || d.category == "其他收入") receivable_[d.partner] += sign * (d.due - p);
            if (d.category == "收回欠款" || d.category == "预收货款") receivable_[d.partner] -= sign * p;
            if (d.category == "借入款项") payable_[d.partner] += sign * p;
            break;
        case Kind::outlay:
            cash_ -= sign * p;
            if (d.category == "营业费用" || d.category == "其他费用") payable_[d.partner] += sign * (d.due - p);
            if (d.category == "支付欠款" || d.category == "预付货款") payable_[d.partner] -= sign * p;
            if (d.category == "借出款项") receivable_[d.partner] += sign * p;
            break;
        // A repair's lines record no moves and touch no stock; `paid` alone counts.
        case Kind::repair:
        case Kind::opening_cash:
            cash_ += sign * p;
            break;
        case Kind::opening_receivable:
            receivable_[d.partner] += sign * p;
            break;
        case Kind::opening_payable:
            payable_[d.partner] += sign * p;
            break;
    }
}

void Ledger::rename_warehouse(const std::string& from, const std::string& to) {
    std::map<std::pair<std::string, std::string>, Milli> renamed;
    // Adds rather than assigns, since both names may hold the same goods: 3000 and 2000 become
    // 5000.
    for (const auto& [key, quantity] : stock_) renamed[{key.first, key.second == from ? to : key.second}] += quantity;
    stock_ = std::move(renamed);
    // The moves must follow the stock, or value would find no batches under the new name. They
    // keep their dates and order.
    for (Move& m : moves_)
        if (m.warehouse == from) m.warehouse = to;
}

// With 7000 in stock, a newest batch of 5000 at 2000 and an older one of 4000 at 1500, the value
// is 5000 × 2000 + 2000 × 1500 = 13000000, or 13 yuan. Stock beyond what the batches cover adds
// nothing.
template <typename Counts>
long long Ledger::newest_value(const std::string& goods, Milli rest, Counts counts) const {
    if (rest <= 0) return 0;
    std::vector<const Move*> batches;
    for (const Move& m : moves_)
        if (m.goods == goods && m.quantity > 0 && counts(m)) batches.push_back(&m);
    // Newest first: by date-time, then the later posting first.
    std::sort(batches.begin(), batches.end(),
              [](const Move* a, const Move* b) { return a->rq != b->rq ? a->rq > b->rq : a->order > b->order; });
    long long value = 0;
    for (const Move* batch : batches) {
        value += (rest >= batch->quantity ? batch->quantity : rest) * batch->price;
        rest -= batch->quantity;
        if (rest <= 0) break;
    }
    return value;
}

// A transfer's outgoing half also passes this test, but newest_value drops it for its negative
// quantity.
long long Ledger::value(const std::string& goods, const std::string& warehouse) const {
    return newest_value(goods, stock(goods, warehouse),
                        [&](const Move& m) { return m.warehouse == warehouse && (m.batch || m.transfer); });
}

// Warehouses below 0 offset the others: 5000 and -2000 give 3000.
Milli Ledger::stock_everywhere(const std::string& goods) const {
    Milli sum = 0;
    for (const auto& [key, quantity] : stock_)
        if (key.first == goods) sum += quantity;
    return sum;
}

// A transfer only shifts goods between warehouses, so counting its incoming half here would let
// the same goods serve as a batch twice.
long long Ledger::value_everywhere(const std::string& goods) const {
    return newest_value(goods, stock_everywhere(goods), [](const Move& m) { return m.batch; });
}

// Negative stock is listed too, though value gives 0 for it.
std::vector<std::pair<std::string, std::string>> Ledger::stocked() const {
    std::vector<std::pair<std::string, std::string>> keys;
    for (const auto& [key, quantity] : stock_)
        if (quantity != 0) keys.push_back(key);
    return keys;
}

std::vector<std::vector<std::string>> Ledger::stock_rows() const {
    std::vector<std::vector<std::string>> rows;
    for (const auto& [key, quantity] : stock_)
        if (quantity != 0) rows.push_back({key.first, key.second, milli_text(quantity)});
    return rows;
}

std::vector<std::vector<std::string>> Ledger::receivable_rows() const { return balance_rows(receivable_); }
std::vector<std::vector<std::string>> Ledger::payable_rows() const { return balance_rows(payable_); }

}  // namespace year
