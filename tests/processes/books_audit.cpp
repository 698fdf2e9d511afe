/*
 * Opens a set of books and checks that what its documents say agrees with what they left behind in
 * the stock moves, the ledgers and the running totals. Disagreements are not thrown: they are
 * collected as lines of text in one audit record, beside the count of documents met and the
 * numbers they bear. The checks compute their expectation with SQL over the document tables and
 * compare it with the stored rows through exact decimals. One entry point runs the full set, which
 * expects documents of a fixed shape, and the other only those checks that hold for documents of
 * whatever shape. The counter check reads the numbers gathered by the checks before it, so it has
 * to follow them.
 */
#include "books_audit.h"

#include <optional>
#include <set>
#include <tuple>
#include <utility>

#include "host/books/books_file.h"
#include "runtime/sql/transaction.h"
#include "runtime/values/decimal.h"

namespace processes {
namespace {

using rt::Decimal;

// An amount that is missing or no number reads as one no document holds, so it shows as a fault.
Decimal number(const rt::Value& value) {
    // A value without text and a text that does not parse both end as an empty optional, so one
    // fallback serves the two cases.
    auto text = value.as_text();
    auto parsed = text ? Decimal::parse(*text) : std::nullopt;
    return parsed.value_or(Decimal::parse("-999999999").value());
}

// A trade document: its header and lines, how its lines move the stock, and which balance the
// unpaid part lands in.
struct TradeKind {
    // Apart from types, which is matched against the types column of the moves and ledgers, these
    // are table and column names that get joined into the SQL text.
    std::string types, head, lines, quantity, amount;
    int stock_sign;  // stock moves by stock_sign × the stored quantity
    // The table that must hold total minus paid, when that is not zero.
    std::string balance;
    // The exact number of lines expected of a document of this kind; another number is a fault
    // even if the document is otherwise consistent.
    long line_count;
};

// The sign applies to the quantity as stored. A sale line of 4 must have moved -4; a sales return
// has the same -1, so a stored quantity of -3 must have moved +3.
const std::vector<TradeKind> trade_kinds{
    {"销售", "sales_head", "sales_lines", "xssl", "xsje", -1, "receivables", 2},
    {"进货", "purchase_head", "purchase_lines", "jhsl", "ysje", +1, "payables", 2},
    {"销售退货", "sales_reback_head", "sales_reback_lines", "xssl", "xsje", -1, "receivables", 1},
};

// A stock document of one line: its header and lines, and how its lines move the stock.
struct StockKind {
    // The document number may have a different column name in the header and in the lines, so
    // number names the first and line_number the second.
    std::string types, head, number, lines, line_number, quantity;
    int stock_sign;
    std::string only;  // the header's condition, where two kinds share the tables
};

// A gain or loss carries its own sign, so a stored -1 must move -1. The two kinds that share
// tables differ in direction: a quantity of 5 must move -5 under the first flag and +5 under the
// second.
const std::vector<StockKind> stock_kinds{
    {"库存损益", "gain_loss_head", "djbh", "gain_loss_lines", "djbh", "tzsl", +1, ""},
    {"领料出库", "ware_stock_struct_head", "bh", "ware_stock_struct_line", "bh", "jhsl", -1, "flag = '领料出库'"},
    {"成品入库", "ware_stock_struct_head", "bh", "ware_stock_struct_line", "bh", "jhsl", +1, "flag = '成品入库'"},
};

// Keeps references only, so the transaction and the audit record must outlive it. Checks append to
// the record and go on, so one run can report many faults.
class Auditor {
  public:
    explicit Auditor(rt::sql::Transaction& books, Audit& audit) : books_(books), audit_(audit) {}

    // These checks make no assumption about how many lines a document has. None of them records
    // documents or numbers, so the counter check would have nothing to compare and is left out.
    void whole() {
        sound();
        orphans();
        stock_totals();
    }

    // The order matters for counter(), which needs the numbers that the document checks above it
    // hand to found(). The others read the books directly.
    void run() {
        sound();
        for (const auto& kind : trade_kinds) trade(kind);
        transfers();
        for (const auto& kind : stock_kinds) stock(kind);
        opening_stock();
        revaluations();
        repairs();
        incomes();
        catalogue();
        warehouses();
        orphans();
        counter();
        stock_totals();
    }

  private:
    rt::sql::Transaction& books_;
    Audit& audit_;

    void fault(const std::string& text) { audit_.faults.push_back(text); }

    // Only numbered documents come through here. Opening stock and goods raise the document count
    // by themselves, so that count can exceed the list of numbers.
    void found(const std::string& bh) {
        ++audit_.documents;
        audit_.numbers.push_back(bh);
    }

    // The query must be an aggregate without grouping, which yields one row even when nothing
    // matches, because the row is used unchecked. A result that is no integer becomes -1, which
    // equals no expected count.
    long count(const std::string& sql, const std::string& bh, const std::string& types = "") {
        return books_.select_one(sql, arguments(bh, types))->front().as_integer().value_or(-1);
    }

    // A sum that is null, or has no row, reads as zero here, unlike an amount read straight
    // through number(). Callers therefore check the row count as well, since missing rows would
    // look like a sum of zero.
    Decimal sum(const std::string& sql, const std::string& bh, const std::string& types = "") {
        auto row = books_.select_one(sql, arguments(bh, types));
        return row && !row->front().is_null() ? number(row->front()) : Decimal();
    }

    // An empty kind means the query has no ?2, so only the number is bound. The count of values
    // has to match the parameters in the text.
    static std::vector<rt::Value> arguments(const std::string& bh, const std::string& types) {
        if (types.empty()) return {rt::Value(bh)};
        return {rt::Value(bh), rt::Value(types)};
    }

    // SQLite answers a sound database with the single row "ok" and otherwise with rows describing
    // problems, of which the first goes into the fault.
    void sound() {
        auto result = books_.query("pragma integrity_check");
        if (result.rows.size() != 1 || result.rows[0][0].as_text() != "ok")
            fault("integrity_check: " + result.rows[0][0].as_text().value_or("?"));
    }

    // Exactly one row in `table` for the document, its `column` of `amount`; none when `amount` is 0
    // and `zero_writes_none`.
    void posting(const std::string& table, const std::string& types, const std::string& bh, const Decimal& amount,
                 bool zero_writes_none, const std::string& column = "ready_money") {
        // Table and column are joined into the text because SQL parameters cannot stand for names;
        // the number and the kind are bound as values.
        auto rows = books_.query("select " + column + " from " + table + " where bh = ?1 and types = ?2",
                                 {rt::Value(bh), rt::Value(types)});
        // A sale of 100 with 100 paid leaves 0, so its balance table must have no row. The cash
        // journal is asked without this exemption: a sale with nothing paid still needs a row of
        // 0.
        const std::size_t want = zero_writes_none && amount == Decimal() ? 0 : 1;
        // The row count is judged first, so a doubled posting is reported as such, and the amount
        // is read only when there is exactly one row.
        if (rows.rows.size() != want) {
            fault(bh + " " + types + ": " + std::to_string(rows.rows.size()) + " rows in " + table);
        } else if (want == 1 && !(number(rows.rows[0][0]) == amount)) {
            fault(bh + " " + types + ": " + table + " holds " + rows.rows[0][0].as_text().value_or("null") +
                  ", the document " + amount.text());
        }
    }

    // Follows a trade document from its header to its lines, then to the stock moves, the ledger,
    // the cash journal and the balance of the partner.
    void trade(const TradeKind& kind) {
        auto heads = books_.query("select bh, account_rec, ready_money from " + kind.head);
        for (const auto& head : heads.rows) {
            const std::string bh = head[0].as_text().value_or("");
            // In the headers account_rec is the document's total and ready_money the part paid at
            // once.
            const Decimal total = number(head[1]), paid = number(head[2]);
            const std::string what = bh + " " + kind.types;
            const long lines = count("select count(*) from " + kind.lines + " where bh = ?1", bh);
            if (lines != kind.line_count) fault(what + ": " + std::to_string(lines) + " lines");
            const Decimal amounts =
                sum("select decimal_sum(" + kind.amount + ") from " + kind.lines + " where bh = ?1", bh);
            // The exact sum is rounded once, after adding: lines of 3.333 and 6.666 give 9.999 and
            // match a total of 10.00. Rounding line by line would give 3.33 + 6.67, which can
            // drift from the total in longer documents.
            if (!(amounts.round(2) == total))
                fault(what + ": lines sum to " + amounts.text() + ", total " + total.text());
            // Moves are compared with the lines actually found, not with the expected count, so a
            // missing line does not also show up as a missing move.
            const long moves = count("select count(*) from stock_moves where bh = ?1 and types = ?2", bh, kind.types);
            if (moves != lines) fault(what + ": " + std::to_string(moves) + " stock moves");
            const Decimal quantity =
                sum("select decimal_sum(" + kind.quantity + ") from " + kind.lines + " where bh = ?1", bh);
            const Decimal moved =
                sum("select decimal_sum(sl) from stock_moves where bh = ?1 and types = ?2", bh, kind.types);
            if (!(moved == (kind.stock_sign > 0 ? quantity : -quantity)))
                fault(what + ": stock moved " + moved.text() + " for " + quantity.text());
            // The ledger has one row per document with both amounts, so it is asked twice, once
            // for the total and once for the paid part.
            posting("doc_ledger", kind.types, bh, total, false, "account_rec");
            posting("doc_ledger", kind.types, bh, paid, false);
            posting("cash_journal", kind.types, bh, paid, false);
            // With a total of 100 and 30 paid, the balance table must hold one row of 70.
            posting(kind.balance, kind.types, bh, total - paid, true);
            found(bh);
        }
    }

    void transfers() {
        // A transfer is read without a header table: grouping its lines by number gives the
        // documents.
        auto documents = books_.query("select bh, count(*) from transfer_lines group by bh");
        for (const auto& document : documents.rows) {
            const std::string bh = document[0].as_text().value_or("");
            if (document[1].as_integer() != 1) fault(bh + " 库存调拨: " + *document[1].as_text() + " lines");
            // One move takes the goods out of a warehouse and the other brings them into the next.
            // The count is needed beside the sum below, because no moves at all would also sum to
            // zero.
            if (count("select count(*) from stock_moves where bh = ?1 and types = '库存调拨'", bh) != 2)
                fault(bh + " 库存调拨: not two stock moves");
            // A transfer of 3 is stored as -3 and +3, so the goods' overall quantity stays as it
            // was.
            if (!(sum("select decimal_sum(sl) from stock_moves where bh = ?1 and types = '库存调拨'", bh) == Decimal()))
                fault(bh + " 库存调拨: the moves do not cancel");
            found(bh);
        }
    }

    // The stock moves of a document's lines: one a line, together its quantity with the sign.
    void moves(const std::string& what, const std::string& bh, const std::string& types, long lines,
               const Decimal& quantity) {
        // The caller passes the quantity already signed, and the number of moves it expects, which
        // need not be the number of lines: a revaluation passes twice as many.
        const long moves = count("select count(*) from stock_moves where bh = ?1 and types = ?2", bh, types);
        if (moves != lines) fault(what + ": " + std::to_string(moves) + " stock moves for " + std::to_string(lines));
        const Decimal moved = sum("select decimal_sum(sl) from stock_moves where bh = ?1 and types = ?2", bh, types);
        if (!(moved == quantity)) fault(what + ": stock moved " + moved.text() + " for " + quantity.text());
    }

    void stock(const StockKind& kind) {
        // The condition on the header keeps a kind from claiming the documents of the other kind
        // in the same tables, whose moves bear another name and sign.
        auto heads = books_.query("select " + kind.number + " from " + kind.head +
                                  (kind.only.empty() ? "" : " where " + kind.only));
        for (const auto& head : heads.rows) {
            const std::string bh = head[0].as_text().value_or("");
            const std::string what = bh + " " + kind.types;
            // Shared by the count and the sum, so both are certain to read the same lines.
            const std::string of_it = " from " + kind.lines + " where " + kind.line_number + " = ?1";
            const long lines = count("select count(*)" + of_it, bh);
            if (lines != 1) fault(what + ": " + std::to_string(lines) + " lines");
            const Decimal quantity = sum("select decimal_sum(" + kind.quantity + ")" + of_it, bh);
            moves(what, bh, kind.types, lines, kind.stock_sign > 0 ? quantity : -quantity);
            found(bh);
        }
    }

    // One set of lines that every save replaces: each line has its move, and no move is without one.
    void opening_stock() {
        // Goods, warehouse and quantity are joined into one text and sorted, so the two lists can
        // be compared row by row. Quantities are compared as written: 5 and 5.0 would count as
        // different.
        const std::string lines = "select spmc || '|' || mdmc || '|' || jhsl from opening_stock_lines order by 1";
        const std::string moves =
            "select spmc || '|' || mdmc || '|' || sl from stock_moves where types = '期初库存' order by 1";
        auto typed = books_.query(lines).rows;
        if (typed != books_.query(moves).rows) fault("期初库存: the moves are not the lines");
        // The whole set counts as one document however many lines it has, and no number is
        // recorded for it.
        if (!typed.empty()) ++audit_.documents;
    }

    // A revaluation moves each line out at the old price and in at the new, and the difference of
    // its amounts lands in the supplier's payable.
    void revaluations() {
        for (const auto& head : books_.query("select djbh from price_adjust_head").rows) {
            const std::string bh = head[0].as_text().value_or("");
            const std::string what = bh + " 库存调价";
            const long lines = count("select count(*) from price_adjust_lines where bh = ?1", bh);
            if (lines != 1) fault(what + ": " + std::to_string(lines) + " lines");
            // A line for 10 pieces gives moves of -10 and +10: two moves a line, with a sum of
            // zero.
            moves(what, bh, "库存调价", 2 * lines, Decimal());
            // New amount minus old: je1 of 20 and je2 of 25 must leave 5 in the payables, and a
            // fall in price leaves a negative amount. The row is required even when the difference
            // is 0.
            const Decimal difference =
                sum("select decimal_sub(decimal_sum(je2), decimal_sum(je1)) from price_adjust_lines where bh = ?1", bh);
            posting("payables", "库存调价", bh, difference, false);
            found(bh);
        }
    }

    // A repair's totals are its lines', empty where a line's cell is, and a collected repair has
    // its lines' worth booked once as income, an empty cell adding nothing.
    void repairs() {
        for (const auto& head : books_.query("select djbh, djflag, je_stuff, je_man, je_sum from repair_head").rows) {
            const std::string bh = head[0].as_text().value_or("");
            const std::string what = bh + " 维修";
            if (count("select count(*) from repair_parts where djbh = ?1", bh) != 1 ||
                count("select count(*) from repair_labour where djbh = ?1", bh) != 1)
                fault(what + ": not one part and one labour line");
            // Empty cells count as zero here, so this sum is the worth that is booked as income,
            // whether or not the stored total is empty.
            const Decimal parts =
                sum("select decimal_sum(decimal_mul(coalesce(je, '0'), coalesce(sl, '0'))) from repair_parts where "
                    "djbh = ?1",
                    bh);
            const Decimal labour = sum("select decimal_sum(coalesce(je, '0')) from repair_labour where djbh = ?1", bh);
            // The sums above hide empty cells, so emptiness is asked for separately; it decides
            // whether the stored total must be null.
            const bool parts_empty =
                count("select count(*) from repair_parts where djbh = ?1 and (je is null or sl is null)", bh) > 0;
            const bool labour_empty =
                count("select count(*) from repair_labour where djbh = ?1 and je is null", bh) > 0;
            // With a part of 50 × 2 and an empty labour cell, je_stuff must be 100 while je_man
            // and je_sum must both be null. The income of a collected repair is still 100.
            const auto holds = [](bool empty, const Decimal& total, const rt::Value& stored) {
                return empty ? stored.is_null() : total == number(stored);
            };
            if (!holds(parts_empty, parts, head[2]) || !holds(labour_empty, labour, head[3]) ||
                !holds(parts_empty || labour_empty, parts + labour, head[4]))
                fault(what + ": the totals are not the lines'");
            const bool collected = head[1].as_text() == "取机";
            // Before collection the expected income is zero with no row allowed. After it a row is
            // required, even when the lines are worth 0, which is why the flag is passed on
            // negated.
            const Decimal income = collected ? parts + labour : Decimal();
            posting("cash_journal", "营业收入", bh, income, !collected);
            posting("doc_ledger", "营业收入", bh, income, !collected);
            found(bh);
        }
    }

    void incomes() {
        // Incomes whose number belongs to a repair are left out, as repairs() has compared them
        // with their lines already and would otherwise have them counted twice.
        auto documents = books_.query(
            "select bh, account_rec, ready_money from doc_ledger where types = '营业收入' and bh not in (select djbh "
            "from repair_head)");
        for (const auto& document : documents.rows) {
            const std::string bh = document[0].as_text().value_or("");
            posting("cash_journal", "营业收入", bh, number(document[2]), false);
            // An income of 200 with 150 received must leave one row of 50 in the receivables; one
            // received in full must leave none.
            posting("receivables", "营业收入", bh, number(document[1]) - number(document[2]), true);
            found(bh);
        }
    }

    // A goods item saved in the catalogue has its category and unit in their lists: upkeep is part
    // of its save.
    void catalogue() {
        // An empty text and "--" both stand for no choice, so neither has to appear in the lists.
        auto goods = books_.query(
            "select spmc from commod where (splb not in ('', '--') and splb not in (select splb from splb_ml)) or "
            "(spdw not in ('', '--') and spdw not in (select ggdw from ggdw_ml))");
        for (const auto& item : goods.rows)
            fault(item[0].as_text().value_or("null") + ": upkeep of its lists is missing");
        // Goods with a real category are counted as documents too, but have no number for the
        // counter check.
        auto entered = books_.select_one("select count(*) from commod where splb not in ('', '--')");
        audit_.documents += entered->front().as_integer().value_or(0);
    }

    // A rename reaches every document and the list together, so no document names a warehouse that
    // the list has lost.
    void warehouses() {
        // The loop variable is a std::string so that it can be joined with the literals around it;
        // two plain character pointers could not be added.
        for (const std::string table :
             {"stock_moves", "opening_stock_lines", "gain_loss_lines", "ware_stock_struct_line"}) {
            auto rows =
                books_.query("select distinct mdmc from " + table + " where mdmc not in (select mdmc from mdmc_ml)");
            for (const auto& row : rows.rows)
                fault(table + " names " + row[0].as_text().value_or("null") + ", no warehouse");
        }
    }

    // A line or a posting whose document is not stored is a save cut in half. A cash document is a
    // row of the ledger itself, and the opening balances are rows of their own ledgers.
    void orphans() {
        // The numbers that may stand behind a stock move. A new kind of document that moves stock
        // has to be added here, or its moves are reported as belonging to nothing.
        const std::string stock_documents =
            "select bh from sales_head union select bh from purchase_head union select bh from sales_reback_head "
            "union select bh from stock_reback_head union select bh from transfer_lines union select djbh from "
            "gain_loss_head union select djbh from price_adjust_head union select bh from ware_stock_struct_head "
            "union select bh from opening_stock_lines";
        // For these kinds the ledger row is the document, so their numbers are accepted as owners
        // of themselves. Ledger rows of other kinds must find a header or a transfer's like
        // elsewhere.
        const std::string cash_documents =
            "select bh from doc_ledger where types in ('营业收入', '其他收入', '收回欠款', '预收货款', '借入款项', "
            "'营业费用', '其他费用', '支付欠款', '预付货款', '借出款项')";
        // Each entry gives a table, its number column and a query for the numbers allowed there.
        // Opening receivables and payables are let through by selecting their own rows, and
        // opening cash by its fixed number.
        const std::vector<std::tuple<std::string, std::string, std::string>> checks{
            {"sales_lines", "bh", "select bh from sales_head"},
            {"purchase_lines", "bh", "select bh from purchase_head"},
            {"sales_reback_lines", "bh", "select bh from sales_reback_head"},
            {"stock_reback_lines", "bh", "select bh from stock_reback_head"},
            {"gain_loss_lines", "djbh", "select djbh from gain_loss_head"},
            {"price_adjust_lines", "bh", "select djbh from price_adjust_head"},
            {"ware_stock_struct_line", "bh", "select bh from ware_stock_struct_head"},
            {"repair_parts", "djbh", "select djbh from repair_head"},
            {"repair_labour", "djbh", "select djbh from repair_head"},
            {"stock_moves", "bh", stock_documents},
            {"cash_journal", "bh", "select bh from doc_ledger union select '期初现金'"},
            {"receivables", "bh",
             "select bh from doc_ledger union select bh from receivables where types = '期初应收款'"},
            {"payables", "bh",
             "select bh from doc_ledger union select djbh from price_adjust_head union select bh from payables where "
             "types = '期初应付款'"},
            {"doc_ledger", "bh",
             "select bh from sales_head union select bh from purchase_head union select bh from sales_reback_head "
             "union select bh from stock_reback_head union select djbh from repair_head union " +
                 cash_documents},
        };
        // Reading distinct numbers gives one fault per table and number, however many rows are
        // left over.
        for (const auto& [table, column, owners] : checks) {
            auto rows = books_.query("select distinct " + column + " from " + table + " where " + column + " not in (" +
                                     owners + ")");
            for (const auto& row : rows.rows)
                fault(table + " holds " + row[0].as_text().value_or("null") + " of no document");
        }
    }

    // The stock totals are what their moves come to, row for row.
    void stock_totals() {
        // Only quantities above zero make a batch: a gain of 3 counts and a loss of -1 does not,
        // and of a revaluation's two moves only the incoming one does.
        const std::string batch =
            "types in ('进货', '期初库存', '成品入库', '库存损益', '库存调价') and decimal_cmp(sl, '0') > 0";
        // The receiving half of a transfer is summed apart from the batches; the sending half is
        // negative and falls out.
        const std::string transfer = "types = '库存调拨' and decimal_cmp(sl, '0') > 0";
        // A move without a price adds its quantity to the batches but nothing to their value.
        const std::string worth = "decimal_mul(sl, coalesce(spjj, '0'))";
        // The columns must stand in the same order as in the query below, since EXCEPT compares
        // rows by position. Changing what the totals keep means changing both.
        const std::string sums = "select spmc, mdmc, decimal_sum(sl), count(*), max(rq), decimal_sum(case when " +
                                 batch + " then sl end), decimal_sum(case when " + batch + " then " + worth +
                                 " end), decimal_sum(case when " + transfer + " then sl end), decimal_sum(case when " +
                                 transfer + " then " + worth + " end) from stock_moves group by spmc, mdmc";
        const std::string kept =
            "select spmc, mdmc, sl, moves, last_move, batches, batch_value, transfers_in, transfer_value"
            " from stock_totals";
        // EXCEPT works one way only, so it runs twice: first for sums the totals lack, then for
        // totals the moves do not support. A wrong total thus shows up in both directions. EXCEPT
        // treats nulls as equal, so goods without a warehouse can still match.
        for (const auto& [from, missing_in] : {std::pair{sums, kept}, std::pair{kept, sums}}) {
            auto rows = books_.query("select * from (" + from + ") except select * from (" + missing_in + ")");
            for (const auto& row : rows.rows)
                fault("the stock total of " + row[0].as_text().value_or("null") + " in " +
                      row[1].as_text().value_or("null") + " is out of step with its moves");
        }
        // A rename sets the triggers that keep them aside for a moment: they must be back, whatever
        // stopped it, or the next save would leave the totals behind.
        auto triggers = books_.query(
            "select group_concat(name, ' ') from (select name from sqlite_master where type = 'trigger' and tbl_name"
            " in ('stock_moves', 'stock_move_rows') order by name)");
        // With no triggers at all group_concat gives null, which becomes an empty text and fails
        // the comparison.
        const std::string names = triggers.rows.at(0).at(0).as_text().value_or("");
        // The names are compared as one text in sorted order, so a trigger that is added, dropped
        // or renamed must be changed here too.
        if (names !=
            "stock_moves_added stock_moves_changed stock_moves_delete stock_moves_insert stock_moves_removed"
            " stock_moves_update")
            fault("the triggers of the stock moves are \"" + names + "\"");
    }

    // Every stored number was drawn, so the counter is at it or past it.
    void counter() {
        auto row = books_.select_one("select day, counter from doc_counter");
        if (!row) return fault("no counter");
        // Day and counter are joined in the form of a document number and compared as text. That
        // follows the order of drawing only while both parts keep a fixed width, since "10" sorts
        // before "9".
        const std::string drawn = row->at(0).as_text().value_or("") + "-" + row->at(1).as_text().value_or("");
        for (const auto& bh : audit_.numbers)
            if (bh > drawn) fault(bh + " is stored but the counter stands at " + drawn);
        // The numbers of the different kinds lie in one list, so two documents of different kinds
        // sharing a number are caught as well.
        std::set<std::string> unique(audit_.numbers.begin(), audit_.numbers.end());
        if (unique.size() != audit_.numbers.size()) fault("a number is stored twice");
    }
};

}  // namespace

namespace {
// The checks come as a pointer to a member function, so opening the file and handling failures are
// the same for both entry points.
Audit audit_with(const std::filesystem::path& file, void (Auditor::*checks)()) {
    Audit audit;
    rt::sql::Transaction books;
    auto opened = books::open_books(books, file);
    // Books that cannot be opened are reported as a fault, so a caller who looks only at the
    // faults does not take them for an audit without findings.
    if (!opened.ok()) {
        audit.faults.push_back("the books do not open: " + opened.message);
        return audit;
    }
    // The audit record lives outside the try block: when a read throws, the faults found so far
    // are kept, the failure is added and the remaining checks are skipped.
    try {
        Auditor auditor(books, audit);
        (auditor.*checks)();
    } catch (const std::exception& e) {
        audit.faults.push_back(std::string("reading the books failed: ") + e.what());
    }
    return audit;
}
}  // namespace

// Suits books whose documents have the line counts expected above; a sale with three lines would
// be reported.
Audit audit_books(const std::filesystem::path& file) { return audit_with(file, &Auditor::run); }

// Suits books with documents of varying length; the count of documents and the list of numbers are
// not filled in.
Audit audit_whole(const std::filesystem::path& file) { return audit_with(file, &Auditor::whole); }

}  // namespace processes
