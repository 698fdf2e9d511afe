#include "books_audit.h"

#include <optional>
#include <set>

#include "host/books/books_file.h"
#include "runtime/sql/transaction.h"
#include "runtime/values/decimal.h"

namespace processes {
namespace {

using rt::Decimal;

// An amount that is missing or no number reads as one no document holds, so it shows as a fault.
Decimal number(const rt::Value& value) {
    auto text = value.as_text();
    auto parsed = text ? Decimal::parse(*text) : std::nullopt;
    return parsed.value_or(Decimal::parse("-999999999").value());
}

// A trade document: its header and lines, how its lines move the stock, and which balance the
// unpaid part lands in.
struct TradeKind {
    std::string types, head, lines, quantity, amount;
    int stock_sign;  // stock moves by stock_sign × the stored quantity
    std::string balance;
    long line_count;
};

const std::vector<TradeKind> trade_kinds{
    {"销售", "sales_head", "sales_lines", "xssl", "xsje", -1, "receivables", 2},
    {"进货", "purchase_head", "purchase_lines", "jhsl", "ysje", +1, "payables", 2},
    {"销售退货", "sales_reback_head", "sales_reback_lines", "xssl", "xsje", -1, "receivables", 1},
};

class Auditor {
  public:
    explicit Auditor(rt::sql::Transaction& books, Audit& audit) : books_(books), audit_(audit) {}

    void run() {
        sound();
        for (const auto& kind : trade_kinds) trade(kind);
        transfers();
        incomes();
        orphans();
        counter();
    }

  private:
    rt::sql::Transaction& books_;
    Audit& audit_;

    void fault(const std::string& text) { audit_.faults.push_back(text); }

    void found(const std::string& bh) {
        ++audit_.documents;
        audit_.numbers.push_back(bh);
    }

    long count(const std::string& sql, const std::string& bh, const std::string& types = "") {
        return books_.select_one(sql, arguments(bh, types))->front().as_integer().value_or(-1);
    }

    Decimal sum(const std::string& sql, const std::string& bh, const std::string& types = "") {
        auto row = books_.select_one(sql, arguments(bh, types));
        return row && !row->front().is_null() ? number(row->front()) : Decimal();
    }

    static std::vector<rt::Value> arguments(const std::string& bh, const std::string& types) {
        if (types.empty()) return {rt::Value(bh)};
        return {rt::Value(bh), rt::Value(types)};
    }

    void sound() {
        auto result = books_.query("pragma integrity_check");
        if (result.rows.size() != 1 || result.rows[0][0].as_text() != "ok")
            fault("integrity_check: " + result.rows[0][0].as_text().value_or("?"));
    }

    // Exactly one row in `table` for the document, its `column` of `amount`; none when `amount` is 0
    // and `zero_writes_none`.
    void posting(const std::string& table, const std::string& types, const std::string& bh, const Decimal& amount,
                 bool zero_writes_none, const std::string& column = "ready_money") {
        auto rows = books_.query("select " + column + " from " + table + " where bh = ?1 and types = ?2",
                                 {rt::Value(bh), rt::Value(types)});
        const std::size_t want = zero_writes_none && amount == Decimal() ? 0 : 1;
        if (rows.rows.size() != want) {
            fault(bh + " " + types + ": " + std::to_string(rows.rows.size()) + " rows in " + table);
        } else if (want == 1 && !(number(rows.rows[0][0]) == amount)) {
            fault(bh + " " + types + ": " + table + " holds " + rows.rows[0][0].as_text().value_or("null") +
                  ", the document " + amount.text());
        }
    }

    void trade(const TradeKind& kind) {
        auto heads = books_.query("select bh, account_rec, ready_money from " + kind.head);
        for (const auto& head : heads.rows) {
            const std::string bh = head[0].as_text().value_or("");
            const Decimal total = number(head[1]), paid = number(head[2]);
            const std::string what = bh + " " + kind.types;
            const long lines = count("select count(*) from " + kind.lines + " where bh = ?1", bh);
            if (lines != kind.line_count) fault(what + ": " + std::to_string(lines) + " lines");
            const Decimal amounts =
                sum("select decimal_sum(" + kind.amount + ") from " + kind.lines + " where bh = ?1", bh);
            if (!(amounts.round(2) == total))
                fault(what + ": lines sum to " + amounts.text() + ", total " + total.text());
            const long moves = count("select count(*) from stock_moves where bh = ?1 and types = ?2", bh, kind.types);
            if (moves != lines) fault(what + ": " + std::to_string(moves) + " stock moves");
            const Decimal quantity =
                sum("select decimal_sum(" + kind.quantity + ") from " + kind.lines + " where bh = ?1", bh);
            const Decimal moved =
                sum("select decimal_sum(sl) from stock_moves where bh = ?1 and types = ?2", bh, kind.types);
            if (!(moved == (kind.stock_sign > 0 ? quantity : -quantity)))
                fault(what + ": stock moved " + moved.text() + " for " + quantity.text());
            posting("doc_ledger", kind.types, bh, total, false, "account_rec");
            posting("doc_ledger", kind.types, bh, paid, false);
            posting("cash_journal", kind.types, bh, paid, false);
            posting(kind.balance, kind.types, bh, total - paid, true);
            found(bh);
        }
    }

    void transfers() {
        auto documents = books_.query("select bh, count(*) from transfer_lines group by bh");
        for (const auto& document : documents.rows) {
            const std::string bh = document[0].as_text().value_or("");
            if (document[1].as_integer() != 1) fault(bh + " 库存调拨: " + *document[1].as_text() + " lines");
            if (count("select count(*) from stock_moves where bh = ?1 and types = '库存调拨'", bh) != 2)
                fault(bh + " 库存调拨: not two stock moves");
            if (!(sum("select decimal_sum(sl) from stock_moves where bh = ?1 and types = '库存调拨'", bh) == Decimal()))
                fault(bh + " 库存调拨: the moves do not cancel");
            found(bh);
        }
    }

    void incomes() {
        auto documents = books_.query("select bh, account_rec, ready_money from doc_ledger where types = '营业收入'");
        for (const auto& document : documents.rows) {
            const std::string bh = document[0].as_text().value_or("");
            posting("cash_journal", "营业收入", bh, number(document[2]), false);
            posting("receivables", "营业收入", bh, number(document[1]) - number(document[2]), true);
            found(bh);
        }
    }

    // A line or a posting whose document is not stored is a save cut in half.
    void orphans() {
        const std::vector<std::pair<std::string, std::string>> checks{
            {"sales_lines", "select bh from sales_head"},
            {"purchase_lines", "select bh from purchase_head"},
            {"sales_reback_lines", "select bh from sales_reback_head"},
            {"stock_moves",
             "select bh from sales_head union select bh from purchase_head union select bh from "
             "sales_reback_head union select bh from transfer_lines"},
            {"cash_journal", "select bh from doc_ledger"},
            {"receivables", "select bh from doc_ledger"},
            {"payables", "select bh from doc_ledger"},
            {"doc_ledger",
             "select bh from sales_head union select bh from purchase_head union select bh from "
             "sales_reback_head union select bh from doc_ledger where types = '营业收入'"},
        };
        for (const auto& [table, owners] : checks) {
            auto rows = books_.query("select distinct bh from " + table + " where bh not in (" + owners + ")");
            for (const auto& row : rows.rows)
                fault(table + " holds " + row[0].as_text().value_or("null") + " of no document");
        }
    }

    // Every stored number was drawn, so the counter is at it or past it.
    void counter() {
        auto row = books_.select_one("select day, counter from doc_counter");
        if (!row) return fault("no counter");
        const std::string drawn = row->at(0).as_text().value_or("") + "-" + row->at(1).as_text().value_or("");
        for (const auto& bh : audit_.numbers)
            if (bh > drawn) fault(bh + " is stored but the counter stands at " + drawn);
        std::set<std::string> unique(audit_.numbers.begin(), audit_.numbers.end());
        if (unique.size() != audit_.numbers.size()) fault("a number is stored twice");
    }
};

}  // namespace

Audit audit_books(const std::filesystem::path& file) {
    Audit audit;
    rt::sql::Transaction books;
    auto opened = books::open_books(books, file);
    if (!opened.ok()) {
        audit.faults.push_back("the books do not open: " + opened.message);
        return audit;
    }
    try {
        Auditor(books, audit).run();
    } catch (const std::exception& e) {
        audit.faults.push_back(std::string("reading the books failed: ") + e.what());
    }
    return audit;
}

}  // namespace processes
