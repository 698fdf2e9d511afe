// What a sale, a purchase or a return does to the books: it replaces whatever is stored under its
// number with the document, posts its stock, cash and partner balance, and keeps the catalogue and
// the option lists up to date with its own lines. Entry and amendment both save through `replace`,
// so they cannot drift apart; each call belongs to the caller's unit of work.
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

// Where a kind of trade document lives and how it posts.
struct TradeBooks {
    Document document;
    std::string_view kind;  // `types` of its postings: "销售", "进货", ...
    std::string_view partner_kind;
    std::string_view head_table, line_table;
    // The line's price, quantity, amount and (sales family) unit cost columns.
    std::string_view price, quantity, amount, cost = {};
    std::string_view partner_ledger;     // "receivables" or "payables"
    int stock_direction = 1;             // a stored quantity of q moves the stock by q × this
    bool client_info = false;            // the header keeps the customer's telephone
    bool purchase_price_upkeep = false;  // the catalogue takes the line's price as its purchase price
};

using Text = std::optional<std::string>;

struct TradeLine {
    long idbh = 0;
    Text spmc, spbh, sptm, splb, ggdw, ggxh, spys, mdmc, spdemo;
    rt::Num price, quantity, amount, cost;
};

// As stored: a return's quantities, amounts, total and paid are negative already.
struct TradeRecord {
    std::string bh;
    rt::DateTime rq;
    std::string khmc;
    rt::Decimal total;  // rounded to two places
    rt::Decimal paid;
    Text ywy, empname, demo, client_info2;
    std::string money_char;
    std::vector<TradeLine> lines;

    // What the partner still owes or is owed by this document: the total less the paid.
    rt::Decimal balance() const { return total - paid; }
};

// The sales family (sales and customer returns) keeps receivables, moves stock out and keeps a
// unit cost and the customer's telephone; the purchase family keeps payables, moves stock in and
// keeps its price in the catalogue.
TradeBooks sales_family(Document document, std::string_view kind, std::string_view head_table,
                        std::string_view line_table);
TradeBooks purchase_family(Document document, std::string_view kind, std::string_view head_table,
                           std::string_view line_table);

// Removes what is stored under the number for the kind, then stores, posts and keeps up.
void replace(rt::sql::Transaction& books, const TradeBooks& trade, const TradeRecord& record);

// The steps of `replace`, for a test to take apart.
void store(rt::sql::Transaction& books, const TradeBooks& trade, const TradeRecord& record);
void post(rt::sql::Transaction& books, const TradeBooks& trade, const TradeRecord& record);
void upkeep(rt::sql::Transaction& books, const TradeBooks& trade, const TradeRecord& record);

}  // namespace books
