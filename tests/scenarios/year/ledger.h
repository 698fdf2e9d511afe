// What the four balance views must show, kept apart from the program: the table of what each kind
// of document posts, in whole fen and thousandths, and nothing of the program's own arithmetic.
#pragma once

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace year {

using Fen = long long;    // money, in fen
using Milli = long long;  // a quantity or a unit price, in thousandths

enum class Kind {
    sale,
    sale_return,
    purchase,
    purchase_return,
    transfer,
    opening_stock,
    finished_goods,
    material_issue,
    gain_loss,
    price_adjust,
    income,
    outlay,
    repair,
    opening_cash,
    opening_receivable,
    opening_payable,
};

// One goods line as the operator typed it. Returns hold magnitudes; a gain or loss holds its
// quantity signed (+ is found, - is lost); a transfer moves from `warehouse` to `to`; a price
// adjustment revalues `quantity` from `price` to `new_price`.
struct Line {
    std::string goods;
    std::string warehouse;
    std::string to;
    Milli price = 0;
    Milli quantity = 0;
    Milli new_price = 0;
    // The category, code, colour and specification the line took from the catalogue when it was
    // typed; its save writes them back.
    std::array<std::string, 4> attributes;
    // A sale's unit cost as its goods name was typed: the value, in millionths of a yuan, of the
    // goods' stock in every warehouse over that stock, in thousandths; no stock leaves it unchecked.
    long long cost_value = 0;
    Milli cost_stock = 0;
    // A transfer line's own date-time, which its moves take; other lines move at the document's.
    std::string rq;
};

struct Document {
    Kind kind{};
    std::string number;
    std::string partner;
    std::string category;  // a cash document's category
    std::vector<Line> lines;
    Fen due = 0;     // a cash document's amount due (D)
    Fen paid = 0;    // P: paid, received or refunded; a magnitude for returns
    std::string rq;  // the date-time its last save gave it, `yyyy-mm-dd hh:mm:ss`
};

// Σ price × quantity over the lines, rounded half away from zero to the fen: the total V.
Fen total(const std::vector<Line>& lines);
// Σ quantity × (new price − old price), exact: a price adjustment's difference to the supplier.
Fen revaluation(const std::vector<Line>& lines);

class Ledger {
  public:
    // Adds the document's postings (sign +1), or takes them away again (sign −1).
    void post(const Document& document, int sign);
    // A warehouse renamed in every stored document: its stock joins the new name's.
    void rename_warehouse(const std::string& from, const std::string& to);

    // The rows that the balance views must list, zero balances left out, sorted by name.
    std::vector<std::vector<std::string>> stock_rows() const;
    std::vector<std::vector<std::string>> receivable_rows() const;
    std::vector<std::vector<std::string>> payable_rows() const;
    Fen cash() const { return cash_; }
    Milli stock(const std::string& goods, const std::string& warehouse) const;
    // What the stock statistics must show as the value of the goods' stock in the warehouse, in
    // millionths of a yuan: the stock taken from the newest batches of the goods' name in that
    // warehouse, the transfers in among them.
    long long value(const std::string& goods, const std::string& warehouse) const;
    // The goods' stock in every warehouse together, and its value taken from the newest batches
    // of its name in every warehouse, transfers not counting: what a sale's unit cost is made of.
    Milli stock_everywhere(const std::string& goods) const;
    long long value_everywhere(const std::string& goods) const;
    // The goods and warehouses with stock other than 0.
    std::vector<std::pair<std::string, std::string>> stocked() const;

  private:
    // One stock move, in the order of posting.
    struct Move {
        std::string number, rq, goods, warehouse;
        Milli quantity = 0, price = 0;
        bool batch = false;     // a kind whose incoming moves are batches
        bool transfer = false;  // a transfer's move
        long long order = 0;
    };
    void move(const std::string& goods, const std::string& warehouse, Milli quantity);
    // `rest` taken from the newest of the goods' incoming moves that `counts`.
    template <typename Counts>
    long long newest_value(const std::string& goods, Milli rest, Counts counts) const;
    void record(const Document& d, const Line& line, const std::string& warehouse, Milli quantity, Milli price,
                bool batch);
    std::map<std::pair<std::string, std::string>, Milli> stock_;
    std::vector<Move> moves_;
    long long posted_ = 0;
    std::map<std::string, Fen> receivable_;
    std::map<std::string, Fen> payable_;
    Fen cash_ = 0;
};

// Plain text of a number of fen or thousandths: no grouping, no trailing zeros, no "-0".
std::string fen_text(Fen amount);
std::string milli_text(Milli amount);
std::string millionths_text(long long amount);

}  // namespace year
