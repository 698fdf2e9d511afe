/*
 * Saves a trade document and all that follows from it. A TradeBooks value, made by sales_family or
 * purchase_family, names the tables, columns and stock direction, so the same statements serve
 * both families. The path runs through replace: it removes what the number held, stores head and
 * lines, posts ledger, stock, cash and balance, then updates catalogue and lists. No state is kept
 * between calls; everything goes through the caller's transaction.
 */
#include "common/books/trade.h"

#include <set>

#include "common/books/partners.h"
#include "common/books/upkeep.h"
#include "common/vocabulary.h"
#include "runtime/sql/transaction.h"

namespace books {
namespace {

using rt::Value;

// Gives a string that can be joined with + in the statements below. Only table and column names
// from TradeBooks pass through it; the values of a document are bound.
std::string name(std::string_view text) { return std::string(text); }

void store_head(rt::sql::Transaction& books, const TradeBooks& trade, const TradeRecord& r) {
    std::string columns = "bh, rq, khmc, account_rec, ready_money, ywy, empname, demo, money_char";
    std::string marks = "?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9";
    std::vector<Value> args{r.bh, r.rq, r.khmc, r.total, r.paid, r.ywy, r.empname, r.demo, r.money_char};
    // Column, mark and argument have to be added together. The purchase heads have no
    // `client_info2`, so naming it for them would make the insert fail.
    if (trade.client_info) {
        columns += ", client_info2";
        marks += ", ?10";
        args.emplace_back(r.client_info2);
    }
    books.execute("insert into " + name(trade.head_table) + " (" + columns + ") values (" + marks + ")", args);
}

void store_lines(rt::sql::Transaction& books, const TradeBooks& trade, const TradeRecord& r) {
    // The last three names come from the family: `spsj`, `xssl`, `xsje` for sales, `spjj`, `jhsl`,
    // `ysje` for purchases. Their order must match price, quantity, amount at the end of the
    // arguments.
    std::string columns = "bh, idbh, spmc, spbh, sptm, splb, ggdw, ggxh, spys, mdmc, spdemo, " + name(trade.price) +
                          ", " + name(trade.quantity) + ", " + name(trade.amount);
    std::string marks = "?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14";
    // An empty cost name means the line table has no such column; the same test below decides on
    // the fifteenth argument, so the two must agree.
    if (!trade.cost.empty()) {
        columns += ", " + name(trade.cost);
        marks += ", ?15";
    }
    const std::string statement = "insert into " + name(trade.line_table) + " (" + columns + ") values (" + marks + ")";
    for (const TradeLine& l : r.lines) {
        std::vector<Value> args{r.bh,   l.idbh, l.spmc, l.spbh,   l.sptm,  l.splb,     l.ggdw,
                                l.ggxh, l.spys, l.mdmc, l.spdemo, l.price, l.quantity, l.amount};
        if (!trade.cost.empty()) args.emplace_back(l.cost);
        books.execute(statement, args);
    }
}

// One row per document, with total and paid side by side. `types` takes the kind of document and
// `flag` the kind of partner.
void post_ledger(rt::sql::Transaction& books, const TradeBooks& trade, const TradeRecord& r) {
    books.execute(
        "insert into doc_ledger (bh, rq, types, flag, khmc, account_rec, ready_money, ywy, empname, demo)"
        " values (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)",
        {r.bh, r.rq, trade.kind, trade.partner_kind, r.khmc, r.total, r.paid, r.ywy, r.empname, r.demo});
}

// Inserts through the view `stock_moves`, which takes the warehouse by name, while the rows
// beneath hold a key. The sign is quantity times direction: a sale of 5 moves -5, and a customer
// return, stored as -2, moves +2. The line's price goes to `spjj` in both families.
void post_stock(rt::sql::Transaction& books, const TradeBooks& trade, const TradeRecord& r) {
    for (const TradeLine& l : r.lines)
        books.execute(
            "insert into stock_moves (bh, idbh, types, rq, khmc, spmc, spbh, sptm, splb, ggdw, ggxh, spys, mdmc, sl,"
            " spjj, empname) values (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16)",
            {r.bh, l.idbh, trade.kind, r.rq, r.khmc, l.spmc, l.spbh, l.sptm, l.splb, l.ggdw, l.ggxh, l.spys, l.mdmc,
             l.quantity * rt::Num(trade.stock_direction), l.price, r.empname});
}

// The cash book keeps the paid amount as the document stores it; its kind gives the direction. The
// amount in words stays with the header: it is the document's total, not the cash that moved.
void post_cash(rt::sql::Transaction& books, const TradeBooks& trade, const TradeRecord& r) {
    // The paid amount fills both money columns, unlike the ledger, which has the total in the
    // first. A row is written even when nothing was paid.
    books.execute(
        "insert into cash_journal (bh, rq, types, khmc, account_rec, ready_money, ywy, empname, demo)"
        " values (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)",
        {r.bh, r.rq, trade.kind, r.khmc, r.paid, r.paid, r.ywy, r.empname, r.demo});
}

// What is left unpaid is owed; a document paid in full writes no entry.
void post_balance(rt::sql::Transaction& books, const TradeBooks& trade, const TradeRecord& r) {
    // The sign is kept: a total of 100 with 30 paid enters 70, with 120 paid it enters -20, and a
    // return of -50 paid with -50 enters nothing.
    if (r.balance().is_zero()) return;
    books.execute("insert into " + name(trade.partner_ledger) +
                      " (bh, rq, types, khmc, ready_money, ywy, empname, demo) values (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)",
                  {r.bh, r.rq, trade.kind, r.khmc, r.balance(), r.ywy, r.empname, r.demo});
}

// Expects a line with a goods name, which upkeep ensures. Known goods are updated in every
// catalogue row of that name, leaving barcode and unit alone. When two lines name the same known
// goods at 10 and then 12, a purchase leaves `spjj` at 12.
void keep_goods(rt::sql::Transaction& books, const TradeBooks& trade, const TradeLine& l) {
    if (exists(books, "select 1 from commod where spmc = ?1 limit 1", {l.spmc})) {
        if (trade.purchase_price_upkeep)
            books.execute("update commod set spbh = ?2, spys = ?3, ggxh = ?4, splb = ?5, spjj = ?6 where spmc = ?1",
                          {l.spmc, l.spbh, l.spys, l.ggxh, l.splb, l.price});
        else
            books.execute("update commod set spbh = ?2, spys = ?3, ggxh = ?4, splb = ?5 where spmc = ?1",
                          {l.spmc, l.spbh, l.spys, l.ggxh, l.splb});
        return;
    }
    // Reached only for goods the catalogue lacks. The line's `ggdw` becomes `spdw` here, and the
    // price goes to `spjj` or `spsj1` by family, so a sale does not fill `spjj`.
    add_goods(books, {{"spmc", l.spmc},
                      {"spbh", l.spbh},
                      {"sptm", l.sptm},
                      {"splb", l.splb},
                      {"spdw", l.ggdw},
                      {"ggxh", l.ggxh},
                      {"spys", l.spys},
                      {trade.purchase_price_upkeep ? "spjj" : "spsj1", l.price},
                      {"idbh", l.idbh}});
}

// Reads all lines, also those without a goods name that upkeep skips for the catalogue.
ListNames list_names(const TradeRecord& r) {
    ListNames names;
    for (const TradeLine& l : r.lines) {
        ListNames::add(names.units, l.ggdw);
        ListNames::add(names.warehouses, l.mdmc);
        ListNames::add(names.categories, l.splb);
        ListNames::add(names.colours, l.spys);
    }
    return names;
}

}  // namespace

// Fields not named keep their defaults, here no purchase price upkeep. The result holds views of
// the arguments, so their text must outlive it.
TradeBooks sales_family(Document document, std::string_view kind, std::string_view head_table,
                        std::string_view line_table) {
    return {.document = document,
            .kind = kind,
            .partner_kind = partners::customer,
            .head_table = head_table,
            .line_table = line_table,
            .price = "spsj",
            .quantity = "xssl",
            .amount = "xsje",
            .cost = "xscb",
            .partner_ledger = "receivables",
            .stock_direction = -1,
            .client_info = true};
}

TradeBooks purchase_family(Document document, std::string_view kind, std::string_view head_table,
                           std::string_view line_table) {
    // `cost` and `client_info` stay at their defaults, which is what makes store_lines and
    // store_head leave out those columns.
    return {.document = document,
            .kind = kind,
            .partner_kind = partners::supplier,
            .head_table = head_table,
            .line_table = line_table,
            .price = "spjj",
            .quantity = "jhsl",
            .amount = "ysje",
            .partner_ledger = "payables",
            .stock_direction = 1,
            .purchase_price_upkeep = true};
}

void replace(rt::sql::Transaction& books, const TradeBooks& trade, const TradeRecord& record) {
    // Has to come first, as the steps after it only insert and would otherwise add a second set of
    // rows. Removal goes by `document` and the postings by `kind`, so both must describe the same
    // sort of document.
    remove_document(books, trade.document, record.bh);
    store(books, trade, record);
    post(books, trade, record);
    upkeep(books, trade, record);
}

void store(rt::sql::Transaction& books, const TradeBooks& trade, const TradeRecord& record) {
    store_head(books, trade, record);
    store_lines(books, trade, record);
}

void post(rt::sql::Transaction& books, const TradeBooks& trade, const TradeRecord& record) {
    post_ledger(books, trade, record);
    post_stock(books, trade, record);
    post_cash(books, trade, record);
    post_balance(books, trade, record);
}

void upkeep(rt::sql::Transaction& books, const TradeBooks& trade, const TradeRecord& record) {
    for (const TradeLine& line : record.lines) {
        // Such a line is still stored and posted, but catalogue and barcodes are kept by goods
        // name, so there is nothing to file it under.
        if (!has_text(line.spmc)) continue;
        keep_goods(books, trade, line);
        keep_barcode(books, line.spmc, line.sptm, line.idbh);
    }
    keep_lists(books, list_names(record));
    keep_partner(books, record.khmc, trade.partner_kind);
}

}  // namespace books
