// What a goods line is filled in from: the catalogue and its barcodes, the latest sales and the
// latest move of the goods, and the goods on hand. Every read is served by an index, since they
// run while the operator types.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "common/books/trade.h"
#include "common/trade/trade_document.h"
#include "runtime/sql/transaction.h"

namespace trade {

// A catalogue row of a goods item, and the goods' first real barcode ("--" only when it has no
// other; empty when it has none).
struct Goods {
    books::Text spmc, spbh, splb, spdw, spys, ggxh;
    rt::Num purchase_price, sale_price;
    std::string barcode;
};

// The one catalogue row of that name or code; none when there is no such row, or several.
std::optional<Goods> goods_by_name(rt::sql::Transaction& books, const books::Text& spmc);
std::optional<Goods> goods_by_code(rt::sql::Transaction& books, const books::Text& spbh);

// The latest sale lines of one goods item (their price and unit cost), to anyone and to the
// partner of the document, each read at most once while a line of the goods is filled in.
class LatestSales {
  public:
    LatestSales(rt::sql::Transaction& books, books::Text spmc, books::Text partner)
        : books_(books), spmc_(std::move(spmc)), partner_(std::move(partner)) {}
    const std::optional<rt::sql::Row>& to_anyone();
    const std::optional<rt::sql::Row>& to_partner();

  private:
    rt::sql::Transaction& books_;
    books::Text spmc_, partner_;
    std::optional<std::optional<rt::sql::Row>> to_anyone_, to_partner_;  // outer: read yet
};

// The warehouse of the goods' latest move of any kind (by date, then number, then line; a
// transfer's into its destination), else the default warehouse: where the goods were last put or
// taken from.
std::string warehouse_of(rt::sql::Transaction& books, const books::Text& spmc);

// The price (and for the sales family the unit cost) a new line of the goods starts with.
struct Priced {
    rt::Num price, cost;
};
Priced price_of(LatestSales& sales, PriceSource source, const Goods& goods);

// How many catalogue names match the pattern ("%" and "_" are wildcards).
long goods_matching(rt::sql::Transaction& books, const std::string& pattern);

// The quantity on hand over all warehouses, the goods' minimum stock and their latest purchase
// price in the catalogue, read together; 0 for what is not there.
struct OnHand {
    rt::Decimal quantity, minimum, purchase_price;
};
OnHand on_hand(rt::sql::Transaction& books, const books::Text& spmc);

}  // namespace trade
