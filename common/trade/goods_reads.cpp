#include "common/trade/goods_reads.h"

#include "common/functions.h"
#include "common/vocabulary.h"
#include "runtime/sql/transaction.h"

namespace trade {
namespace {

using rt::Value;

// The goods' first real barcode by its row, "--" only when it has no other, is read with the row:
// both from the barcodes' index of names, in the order of their rows, so nothing is sorted.
constexpr std::string_view goods_columns =
    "select spmc, spbh, splb, spdw, spys, ggxh, spjj, spsj1, coalesce("
    "(select b.sptm from commod_sptm b where b.spmc = commod.spmc and b.sptm <> '' and b.sptm <> '--'"
    " order by b.id limit 1),"
    " (select b.sptm from commod_sptm b where b.spmc = commod.spmc and b.sptm = '--' limit 1))"
    " from commod where ";

Goods goods_of(const rt::sql::Row& row) {
    return Goods{row[0].as_text(), row[1].as_text(), row[2].as_text(),
                 row[3].as_text(), row[4].as_text(), row[5].as_text(),
                 row[6].as_num(),  row[7].as_num(),  row[8].is_null() ? std::string() : row[8].display()};
}

// `where` is one of this file's column names, never outside text.
std::optional<Goods> one_goods(rt::sql::Transaction& books, std::string_view where, const books::Text& key) {
    if (!key) return std::nullopt;
    auto row = books.select_one(std::string(goods_columns) + std::string(where) + " = ?1", {Value(key)});
    if (!row) return std::nullopt;
    return goods_of(*row);
}

// How many of the newest sales are looked through for the goods before all its sales are read.
constexpr int newest_sales = 128;

// The latest sale line of the goods, by date, then by number, then by line: to the customer when
// one is named. Its price and cost come from the index of the goods' lines.
std::optional<rt::sql::Row> latest_sale(rt::sql::Transaction& books, const books::Text& spmc,
                                        const books::Text* customer) {
    std::string statement =
        "select l.spsj, l.xscb from sales_lines l join sales_head h on h.bh = l.bh where l.spmc = ?1";
    std::vector<Value> args{Value(spmc)};
    if (customer) {
        // The customer's sales are fewer than the lines of an item that sells every day.
        statement =
            "select l.spsj, l.xscb from sales_head h cross join sales_lines l on l.spmc = ?1 and l.bh = h.bh"
            " where h.khmc = ?2";
        args.emplace_back(*customer);
    }
    statement += " order by h.rq desc, h.bh desc, l.idbh desc limit 1";
    return books.select_one(statement, args);
}

// A goods item that sells every day has thousands of lines, so its latest sale is looked for among
// the newest sales first: the first of them to hold the goods is the answer, since every older sale
// comes after it in the same order.
//
// Each sale looked through costs a look-up, as each line of the goods costs one when all its lines
// are read. Goods with n lines among S sales stand in about one sale in S / n, so the newest sales
// looked through seldom hold goods with fewer lines than S / newest_sales: their lines are read at
// once. The highest row id of the sales stands for S.
bool seldom_among_newest(rt::sql::Transaction& books, const books::Text& spmc) {
    constexpr long long most_lines = 4096;
    // The number of sales is read twice in the one statement: naming it once would make SQLite
    // keep it in a table of its own, which costs more than the read.
    const auto seldom = books.select_one(
        "select count(*) <= max(?2, min(?3, (select coalesce(max(id), 0) from sales_head) / ?2))"
        " from (select 1 from sales_lines where spmc = ?1"
        " limit max(?2, min(?3, (select coalesce(max(id), 0) from sales_head) / ?2)) + 1)",
        {Value(spmc), Value(static_cast<long long>(newest_sales)), Value(most_lines)});
    return seldom && seldom->front().as_integer() == 1;
}

std::optional<rt::sql::Row> among_newest_sales(rt::sql::Transaction& books, const books::Text& spmc) {
    return books.select_one(
        "select l.spsj, l.xscb from (select bh, rq from sales_head"
        " order by rq desc, bh desc limit ?2) h cross join sales_lines l"
        " on l.spmc = ?1 and l.bh = h.bh order by h.rq desc, h.bh desc, l.idbh desc"
        " limit 1",
        {Value(spmc), Value(newest_sales)});
}

}  // namespace

std::optional<Goods> goods_by_name(rt::sql::Transaction& books, const books::Text& spmc) {
    return one_goods(books, "spmc", spmc);
}

std::optional<Goods> goods_by_code(rt::sql::Transaction& books, const books::Text& spbh) {
    return one_goods(books, "spbh", spbh);
}

// Goods that none of the newest sales holds read all their lines once, for the latest sale to
// anyone and the latest to the partner together.
const std::optional<rt::sql::Row>& LatestSales::to_anyone() {
    if (to_anyone_) return *to_anyone_;
    if (!seldom_among_newest(books_, spmc_)) {
        to_anyone_ = among_newest_sales(books_, spmc_);
        if (*to_anyone_) return *to_anyone_;
    } else {
        to_anyone_.emplace();
    }
    if (to_partner_) {
        to_anyone_ = latest_sale(books_, spmc_, nullptr);
        return *to_anyone_;
    }
    // Newest first: the first line is the latest to anyone, the first of the partner's the latest to them.
    to_partner_.emplace();
    // Most lines are looked at only for whether they are the partner's.
    books_.walk(
        "select h.khmc = ?2, l.spsj, l.xscb from sales_lines l cross join sales_head h on h.bh = l.bh"
        " where l.spmc = ?1 order by h.rq desc, h.bh desc, l.idbh desc",
        {Value(spmc_), Value(partner_)}, [&](const rt::sql::RowReader& row) {
            const bool partners = row[0].as_integer() == 1;
            if (!*to_anyone_ || partners) {
                rt::sql::Row sale{row[1], row[2]};
                if (partners) *to_partner_ = sale;
                if (!*to_anyone_) *to_anyone_ = std::move(sale);
            }
            return partner_ && !partners;  // no partner named: none of the lines is theirs
        });
    return *to_anyone_;
}

const std::optional<rt::sql::Row>& LatestSales::to_partner() {
    if (!to_partner_) to_partner_ = latest_sale(books_, spmc_, &partner_);
    return *to_partner_;
}

std::string warehouse_of(rt::sql::Transaction& books, const books::Text& spmc) {
    // The latest move decides alone: one at the warehouse of no name (null), or whose key lost its
    // row, leaves the default.
    const auto move = books.select_one(
        "select w.mdmc from stock_move_rows m left join move_warehouses w on w.id = m.warehouse where m.spmc = ?1"
        " order by m.rq desc, m.bh desc, m.idbh desc, m.id desc limit 1",
        {Value(spmc)});
    if (move) {
        if (auto warehouse = move->front().as_text()) return *warehouse;
    }
    return std::string(defaults::warehouse);
}

Priced price_of(LatestSales& sales, PriceSource source, const Goods& goods) {
    switch (source) {
        case PriceSource::earlier_sale: {
            // The latest sale to anyone first: of goods that seldom sell, the one walk of their
            // lines finds the partner's latest too.
            const auto& anyone = sales.to_anyone();
            const auto& sale = sales.to_partner() ? sales.to_partner() : anyone;
            const rt::Num price = sale ? (*sale)[0].as_num().value_or(0) : rt::Num(0);
            return {price, fn::f_cbj_info(goods.spmc.value_or(""))};
        }
        case PriceSource::earlier_sale_return: {
            if (const auto& sale = sales.to_partner()) return {(*sale)[0].as_num(), (*sale)[1].as_num()};
            // A price the catalogue lacks is 0, so that a cost hidden from the operator never stops the save.
            return {goods.sale_price.or_zero(), goods.purchase_price.or_zero()};
        }
        case PriceSource::catalogue:
            return {goods.purchase_price, {}};
        case PriceSource::customer_sale: {
            const auto& sale = sales.to_partner();
            return {sale ? (*sale)[0].as_num().value_or(0) : rt::Num(0), {}};
        }
    }
    return {};
}

long goods_matching(rt::sql::Transaction& books, const std::string& pattern) {
    auto row = books.select_one("select count(*) from commod where spmc like ?1", {Value(pattern)});
    return row ? row->front().as_integer().value_or(0) : 0;
}

OnHand on_hand(rt::sql::Transaction& books, const books::Text& spmc) {
    // One row whether or not the catalogue has the goods: its first row by name, as a read of the
    // name alone finds it.
    const auto row = books.select_one(
        "select (select decimal_sum(sl) from stock_on_hand where spmc = ?1), c.kcslmin, c.spjj"
        " from (select 1) left join commod c on c.spmc = ?1 limit 1",
        {Value(spmc)});
    if (!row) return {};
    return {(*row)[0].as_num().or_zero(), (*row)[1].as_num().or_zero(), (*row)[2].as_num().or_zero()};
}

}  // namespace trade
