// What the documents that move or revalue stock without a sale or a purchase do to the books: a
// transfer, the opening stock, a gain or loss, a price adjustment, a material issue and a
// finished-goods receipt. Each replaces whatever is stored under its number with the document,
// posts its stock moves (and an adjustment its payable), and keeps the catalogue and the option
// lists up to date with its own lines. Each call belongs to the caller's unit of work.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/books/tables.h"
#include "runtime/values/datetime.h"
#include "runtime/values/decimal.h"

namespace rt::sql {
class Transaction;
}

namespace books {

// How a kind moves the stock.
enum class Flow {
    in,       // +q at the line's warehouse (a gain or loss stores q signed already)
    out,      // −q at the line's warehouse
    across,   // −q at the line's warehouse, +q at its target
    revalue,  // −q at the old price and +q at the new, in the line's warehouse
};

// Which of a line's prices the catalogue takes as its purchase price: always, or only for goods
// that the line brings into the catalogue, whose row is made from the line.
enum class PriceUpkeep { new_goods, price, new_price };

// Where a kind of stock document lives and how it posts.
struct StockBooks {
    Document document;
    std::string_view kind;  // `types` of its lines and moves
    std::string_view head_table = {}, head_number = {};
    std::string_view line_table, line_number;
    // The line's price, quantity and amount columns; an adjustment also has its new price and amount.
    std::string_view price, quantity, amount, new_price = {}, new_amount = {};
    Flow flow;
    PriceUpkeep price_upkeep;
    bool flag_column = false;  // the tables are shared with another kind, told apart by `flag`
    bool types_column = true;  // the lines carry `types`
};

extern const StockBooks transfer, opening_stock, gain_loss, price_adjust, material_issue, finished_goods;

// The opening stock is one set of lines, stored under this number: every save replaces the set.
inline constexpr std::string_view opening_stock_number = "期初库存";

using Text = std::optional<std::string>;

struct StockLine {
    long idbh = 0;
    Text spmc, spbh, sptm, splb, ggdw, ggxh, spys, mdmc;
    Text target;  // a transfer's receiving warehouse
    Text flag;    // a gain or loss: "增加库存" or another direction
    rt::Num price, quantity, amount, new_price, new_amount;
    std::optional<rt::DateTime> rq;  // the line's own date; none: the document's
};

struct StockRecord {
    std::string bh;
    rt::DateTime rq;  // the document's date, and that of every line without one of its own
    std::string empname;
    // The header's operator, where it is not `empname`: whoever saved the document first.
    std::optional<Text> first_empname = {};
    Text demo;
    Text khmc, ywy;  // an adjustment's supplier and handler
    std::vector<StockLine> lines;
};

// Removes what is stored under the number for the kind, then stores, posts and keeps up.
void replace(rt::sql::Transaction& books, const StockBooks& stock, const StockRecord& record);

// The steps of `replace`, for a test to take apart.
void store(rt::sql::Transaction& books, const StockBooks& stock, const StockRecord& record);
void post(rt::sql::Transaction& books, const StockBooks& stock, const StockRecord& record);
void upkeep(rt::sql::Transaction& books, const StockBooks& stock, const StockRecord& record);

// Whether a document of this kind is stored under the number: an amendment saves only over one,
// and a deletion reports success only for one.
bool stored(rt::sql::Transaction& books, const StockBooks& stock, const std::string& bh);

// The operator on the stored header of the document under the number; none when no header is stored.
std::optional<Text> first_operator(rt::sql::Transaction& books, const StockBooks& stock, const std::string& bh);

// Removes the document and all it posted; false when none of the kind was stored under the number.
bool remove(rt::sql::Transaction& books, const StockBooks& stock, const std::string& bh);

// The read of one goods name's (?1) incoming batches and transfers, newest first or oldest first:
// each move's warehouse key (of `move_warehouses`), whether it is a transfer, its quantity and its
// price. It reads the index of batches alone, which holds just these kinds, so a walk that stops
// early reads no further; whether a move brought stock in (`sl` above 0) is the walk's to tell.
enum class From { newest, oldest };
[[gnu::visibility("default")]] const std::string& batches_read(From from = From::newest);

// The walk that values stock at the batches that came in last, when the batches it may take hold
// `quantity` worth `value` together (what `stock_totals` keeps). Stock that needs all of them is
// their value at once; otherwise the walk goes from the newest batch for the stock, or from the
// oldest for what the stock leaves of them, whichever is the shorter way. Both give the same exact
// figure: each batch in full until the one that completes the stock, and that one in part.
struct BatchWalk {
    From from = From::newest;
    rt::Decimal rest;   // what the walk has still to pass
    rt::Decimal value;  // so far: from the newest what it took, from the oldest what it left
    bool done() const { return rest.sign() <= 0; }
    // Passes a batch of `size` (above 0) at `price`.
    void take(const rt::Decimal& size, const rt::Decimal& price);
};
[[gnu::visibility("default")]] BatchWalk walk_for(const rt::Decimal& stock, const rt::Decimal& quantity,
                                                  const rt::Decimal& value);

// A gain-or-loss line's stored quantity from the quantity the operator entered: a raise keeps it
// as entered, a lowering is never positive, however often this runs.
rt::Num signed_quantity(const Text& flag, const rt::Num& entered);

// What an adjustment takes off the supplier's payable: Σ old value − Σ new value (negative for a rise).
rt::Decimal payable_relief(const StockRecord& record);

}  // namespace books
