// What the four balance views must show, kept apart from the program: the table of what each kind
// of document posts, in whole fen and thousandths, and nothing of the program's own arithmetic.
#pragma once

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
};

struct Document {
    Kind kind{};
    std::string number;
    std::string partner;
    std::string category;  // a cash document's category
    std::vector<Line> lines;
    Fen due = 0;   // a cash document's amount due (D)
    Fen paid = 0;  // P: paid, received or refunded; a magnitude for returns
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

  private:
    void move(const std::string& goods, const std::string& warehouse, Milli quantity);
    std::map<std::pair<std::string, std::string>, Milli> stock_;
    std::map<std::string, Fen> receivable_;
    std::map<std::string, Fen> payable_;
    Fen cash_ = 0;
};

// Plain text of a number of fen or thousandths: no grouping, no trailing zeros, no "-0".
std::string fen_text(Fen amount);
std::string milli_text(Milli amount);

}  // namespace year
