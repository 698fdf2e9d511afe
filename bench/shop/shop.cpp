/*
 * Fills a shop's books with a made-up trading history and returns a tally of what went in. make()
 * builds a Maker, whose run() writes the goods and partners first, then the opening stock, then a
 * stream of randomly drawn documents spread over whole years up to today, inside one unit of work.
 * The lists must come first because every document picks its goods or names from them. Beside the
 * rows it writes, Maker keeps its own running cash, stock and partner balances in made_, so a
 * change to what a document stores needs the matching change there. Draws come from a single
 * seeded generator, so their order is part of the result.
 */
#include "bench/shop/shop.h"

#include <algorithm>
#include <array>
#include <deque>
#include <random>
#include <set>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "common/books/cash.h"
#include "common/books/partners.h"
#include "common/books/stock.h"
#include "common/books/tables.h"
#include "common/books/trade.h"
#include "common/books/upkeep.h"
#include "common/functions.h"
#include "common/vocabulary.h"
#include "runtime/sql/transaction.h"
#include "runtime/values/clock.h"

namespace shop {
namespace {

using rt::Decimal;
using rt::Num;
using rt::Value;

// One goods item as kept in memory. Its position in goods_ is its identity here, and its idbh in
// commod is that position plus one. The price is fixed by catalogue(), while the cost moves with
// purchases and price adjustments, so later documents see the cost as it stands then.
struct Goods {
    std::string spmc, spbh, sptm, splb, spdw, ggxh, spys;
    Decimal cost, price;
};

const std::array<std::string_view, 3> warehouses{"仓库", "门市部", "二号仓库"};
const std::array<std::string_view, 4> salespeople{"张伟", "李娜", "王强", "刘洋"};

// The kinds a day's documents are drawn from, per thousand.
using Kind = books::Document;
struct Share {
    Kind kind;
    int per_mille;
    std::string_view name;
};
// The parts add up to 1000, matching the draw from 1 to 1000 in run(). If they fell short, the
// leftover draws would still write a sale, but one that made_.documents does not count. Raising
// one share therefore means lowering another.
const std::array<Share, 14> shares{{{Kind::sales, 560, "销售"},
                                    {Kind::sales_return, 20, "销售退货"},
                                    {Kind::purchase, 110, "进货"},
                                    {Kind::purchase_return, 10, "库存退货"},
                                    {Kind::transfer, 20, "库存调拨"},
                                    {Kind::gain_loss, 5, "库存损益"},
                                    {Kind::price_adjust, 3, "库存调价"},
                                    {Kind::material_issue, 10, "领料出库"},
                                    {Kind::finished_goods, 10, "成品入库"},
                                    {Kind::quotation, 20, "报价单"},
                                    {Kind::order, 20, "订货单"},
                                    {Kind::repair, 12, "维修单"},
                                    {Kind::cash_income, 120, "现金收入"},
                                    {Kind::cash_outlay, 80, "现金支出"}}};

// Cash categories within their window, per thousand of that window's documents.
const std::array<std::pair<std::string_view, int>, 5> income_shares{{{cash::business_income, 210},
                                                                     {cash::other_income, 40},
                                                                     {cash::debt_collected, 625},
                                                                     {cash::advance_received, 65},
                                                                     {cash::loan_taken, 60}}};
// Both cash tables add up to 1000, here 560 + 60 + 310 + 40 + 30. cash_document() gives any
// shortfall to the last entry, so the order matters if the parts change.
const std::array<std::pair<std::string_view, int>, 5> outlay_shares{{{cash::business_expense, 560},
                                                                     {cash::other_expense, 60},
                                                                     {cash::debt_paid, 310},
                                                                     {cash::advance_paid, 40},
                                                                     {cash::loan_given, 30}}};

class Maker {
  public:
    // The transaction is held by reference and must outlive the Maker. The seed alone fixes the
    // generator's starting point.
    Maker(rt::sql::Transaction& books, const Size& size) : books_(books), size_(size), random_(size.seed) {}
    Made run();

  private:
    // The lists.
    void catalogue();
    void partners();
    std::string goods_name(long i);
    // Documents.
    void document(Kind kind);
    void sale(bool refund);
    void purchase(bool refund);
    void stock_document(const books::StockBooks& kind);
    void opening_stock();
    void offer(bool order);
    void repair();
    void cash_document(bool income);
    // Drawing.
    long pick_goods();
    // The list must not be empty, since the upper bound would become -1. customers_ ends with the
    // default customer, so it has at least one name; suppliers_ needs at least one partner in the
    // requested size.
    const std::string& pick(const std::vector<std::string>& names);
    // Both ends are included, so between(1, 3) can give 1, 2 or 3.
    long between(long low, long high) { return std::uniform_int_distribution<long>(low, high)(random_); }
    bool chance(int per_hundred) { return between(1, 100) <= per_hundred; }
    // Draws whole hundredths and then divides, so the amount has at most two decimals: a draw of
    // 1234 becomes 12.34.
    Decimal money(long low_fen, long high_fen) { return Decimal(between(low_fen, high_fen)) / Decimal(100); }
    std::string next_number();
    std::string words(const Decimal& amount) { return fn::f_numberchange(amount.text()); }
    books::TradeLine trade_line(long idbh, long goods, const Decimal& price, const Decimal& quantity);
    books::StockLine stock_line(long idbh, long goods, const std::string& mdmc);
    void add_lines(long count) { made_.lines += count; }

    rt::sql::Transaction& books_;
    Size size_;
    // Shared by all the drawing methods. Adding, dropping or moving one draw shifts the values of
    // every draw after it, and so changes the rest of the history for the same seed.
    std::mt19937_64 random_;
    std::vector<Goods> goods_;
    // Running sums of the goods' weights, in the same order as goods_. They must rise steadily for
    // the binary search in pick_goods().
    std::vector<double> popularity_;  // cumulative
    std::vector<std::string> customers_, suppliers_;
    // First in, first out: sale() appends a goods position with its warehouse, and purchase()
    // takes from the front.
    std::deque<std::pair<long, std::string>> reorder_;  // goods run low, and where
    // The same pairs as in reorder_, kept as a set so that an item already waiting is not queued
    // twice. The two must be changed together.
    std::set<std::pair<long, std::string>> queued_;
    // Working stock count by goods position and warehouse, used to decide when and how much to
    // reorder. A pair not seen before starts at zero, and sales can take it below zero because no
    // sale is held back for lack of stock.
    std::map<std::pair<long, std::string>, long> on_hand_;
    // Sales lines per goods position, not pieces sold; returns are not taken off. run() reads the
    // best seller from it.
    std::vector<long> sold_lines_;
    rt::Date day_;
    // Last number given out on day_. run() sets it back to zero when the day changes.
    int counter_ = 0;
    Made made_;
};

// Items change with every step and makes with every twentieth, so the words repeat after 200
// goods; the number at the end keeps names distinct. For i = 25 the make is index 1 and the item
// index 5, giving 金鹰电线-1025.
std::string Maker::goods_name(long i) {
    static const std::array<std::string_view, 20> items{"螺丝", "螺母", "垫片", "扳手", "钳子", "电线", "开关",
                                                        "插座", "灯泡", "水管", "阀门", "胶带", "油漆", "刷子",
                                                        "锁具", "合页", "钻头", "锯条", "手套", "轴承"};
    static const std::array<std::string_view, 10> makes{"永固", "金鹰", "长城", "华光", "东方",
                                                        "利达", "宏发", "恒通", "新星", "顺达"};
    return std::string(makes[(i / 20) % makes.size()]) + std::string(items[i % items.size()]) + "-" +
           std::to_string(1000 + i);
}

void Maker::catalogue() {
    static const std::array<std::string_view, 5> categories{"五金", "电工", "水暖", "工具", "劳保"};
    static const std::array<std::string_view, 5> units{"个", "盒", "米", "把", "箱"};
    static const std::array<std::string_view, 4> colours{"--", "黑色", "白色", "银色"};
    books::ListNames names;
    for (long i = 0; i < size_.goods; ++i) {
        Goods g;
        g.spmc = goods_name(i);
        g.spbh = "SP" + std::to_string(100000 + i);
        // Gives 13 digits: the prefix 69 and an 11-digit number. The product is reduced before the
        // addition, so i = 1 yields 6920000007919. The multiplier shares no factor with the
        // modulus, so codes do not repeat within the first 10000000000 goods.
        g.sptm = "69" + std::to_string(20000000000L + i * 7919 % 10000000000L);
        g.splb = categories[i % categories.size()];
        // Dividing by five before taking the remainder keeps units out of step with categories:
        // goods 0 to 4 cover all five categories with the first unit, goods 5 to 9 with the
        // second.
        g.spdw = units[(i / 5) % units.size()];
        g.ggxh = "M" + std::to_string(3 + i % 12) + "×" + std::to_string(10 + (i % 7) * 5);
        g.spys = colours[(i / 3) % colours.size()];
        g.cost = money(50, 20000);
        // A markup of 20 to 80 per cent, rounded to one decimal: a cost of 12.34 at 150 gives
        // 18.51, stored as 18.5.
        g.price = (g.cost * Decimal(between(120, 180)) / Decimal(100)).round(1);
        // The second and third sale prices are 95 and 90 per cent of the first. The 5 bound to
        // kcslmin is the same limit below which sale() queues an item for restocking.
        books_.execute(
            "insert into commod (spmc, spbh, sptm, splb, spdw, ggxh, spys, spjj, hsjj, spsj1, spsj2, spsj3, kcslmin,"
            " idbh) values (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14)",
            {g.spmc, g.spbh, g.sptm, g.splb, g.spdw, g.ggxh, g.spys, g.cost, g.cost, g.price,
             (g.price * Decimal(95) / Decimal(100)).round(1), (g.price * Decimal(9) / Decimal(10)).round(1), Decimal(5),
             i + 1});
        books::keep_barcode(books_, Value(g.spmc), g.sptm, i + 1);
        names.categories.insert(g.splb);
        names.units.insert(g.spdw);
        names.colours.insert(g.spys);
        // The move comes last because the insert, the barcode and the name lists above still read
        // g.
        goods_.push_back(std::move(g));
    }
    for (std::string_view w : warehouses) names.warehouses.insert(std::string(w));
    books::keep_lists(books_, names);
    // A few goods sell every day, most now and then: the best seller is on about one sale in ten.
    double sum = 0;
    // The weight of item i is 1 / (i + 10), so the first sums are 0.1, about 0.191 and about
    // 0.274. The 10 flattens the head of the curve; without it the first item's weight would be
    // infinite.
    for (long i = 0; i < size_.goods; ++i) popularity_.push_back(sum += 1.0 / double(i + 10));
    sold_lines_.assign(size_.goods, 0);
}

void Maker::partners() {
    static const std::array<std::string_view, 8> places{"城东", "城西", "开发区", "南关",
                                                        "北街", "新区", "老街",   "河口"};
    static const std::array<std::string_view, 6> trades{"装饰公司", "五金店", "建材部", "物业公司", "机电行", "工程队"};
    for (long i = 0; i < size_.partners; ++i) {
        // Every fifth partner, starting with the first, is a supplier. Ten partners give two
        // suppliers and eight customers.
        const bool supplier = i % 5 == 0;
        // The running number keeps names distinct once places and trades repeat. For i = 10 the
        // result is 开发区五金店11厂, with the ending that marks a supplier.
        std::string name = std::string(places[i % places.size()]) + std::string(trades[(i / 8) % trades.size()]) +
                           std::to_string(i + 1) + (supplier ? "厂" : "");
        // substr counts bytes, and a Chinese character takes three in UTF-8, so the contact is the
        // salesperson's surname followed by 经理.
        books_.execute(
            "insert into clientml (khmc, flag, address, tel, linkman) values (?1, ?2, ?3, ?4, ?5)",
            {name, supplier ? partners::supplier : partners::customer,
             std::string(places[i % places.size()]) + std::to_string(i + 1) + "号",
             "0571-8" + std::to_string(1000000 + i * 37), std::string(salespeople[i % 4]).substr(0, 3) + "经理"});
        (supplier ? suppliers_ : customers_).push_back(std::move(name));
    }
    // Added last, so that customers_.front() in run() is a listed partner whenever there is a
    // customer among them. Because it is in the list, documents other than retail sales can draw
    // this name too.
    customers_.push_back(std::string(defaults::customer));
}

// Picks goods in proportion to weight by finding the first running sum not below x. With sums 0.1,
// 0.191 and 0.274, x = 0.15 lands on position 1. It needs a catalogue with at least one item.
long Maker::pick_goods() {
    const double x = std::uniform_real_distribution<double>(0, popularity_.back())(random_);
    return std::lower_bound(popularity_.begin(), popularity_.end(), x) - popularity_.begin();
}

const std::string& Maker::pick(const std::vector<std::string>& names) {
    return names[std::size_t(between(0, long(names.size()) - 1))];
}

// Pads the day's counter to four places after the compact date, so 7 becomes 0007. The padding
// assumes a counter of at most four digits, that is, up to 9999 numbers a day.
std::string Maker::next_number() {
    ++counter_;
    std::string digits = std::to_string(counter_);
    return day_.compact() + "-" + std::string(4 - digits.size(), '0') + digits;
}

// A trade line and a stock line describe their goods alike.
template <class Line>
Line describing(long idbh, const Goods& g) {
    // Warehouse, price and quantity are left to the caller. The unit is spdw on the goods but ggdw
    // on a line.
    Line l;
    l.idbh = idbh;
    l.spmc = g.spmc;
    l.spbh = g.spbh;
    l.sptm = g.sptm;
    l.splb = g.splb;
    l.ggdw = g.spdw;
    l.ggxh = g.ggxh;
    l.spys = g.spys;
    return l;
}

// The amount takes its sign from the quantity: a price of 10 and a quantity of -3 give -30. The
// price is passed in because sales use the selling price and purchases the cost.
books::TradeLine Maker::trade_line(long idbh, long goods, const Decimal& price, const Decimal& quantity) {
    books::TradeLine l = describing<books::TradeLine>(idbh, goods_[std::size_t(goods)]);
    l.price = price;
    l.quantity = quantity;
    l.amount = price * quantity;
    return l;
}

// A sale or a customer's return. A retail sale is paid in full; a regular customer pays all, part
// or nothing. A return is stored negative: quantities, amounts, unit costs, total and refund.
void Maker::sale(bool refund) {
    static const books::TradeBooks sales =
        books::sales_family(books::Document::sales, kinds::sales, "sales_head", "sales_lines");
    static const books::TradeBooks returns = books::sales_family(books::Document::sales_return, kinds::sales_return,
                                                                 "sales_reback_head", "sales_reback_lines");
    // A return is never retail, and the short circuit means it draws nothing here.
    const bool retail = !refund && chance(35);
    books::TradeRecord r{
        .bh = next_number(),
        .rq = rt::DateTime(day_, rt::Time(int(between(8, 19)), int(between(0, 59)), int(between(0, 59)))),
        .khmc = retail ? std::string(defaults::customer) : pick(customers_)};
    // Six sales in ten leave from the shop counter, the others from the main warehouse; all lines
    // of a document share one warehouse.
    const std::string mdmc(warehouses[chance(60) ? 1 : 0]);
    const long count = refund ? between(1, 3) : between(1, 12);
    const int sign = refund ? -1 : 1;
    Decimal total;
    for (long i = 1; i <= count; ++i) {
        const long g = pick_goods();
        // The 50 most popular goods sell in larger quantities, up to 10 against 4.
        const Decimal quantity(sign * between(1, g < 50 ? 10 : 4));
        const Decimal price = chance(80) ? goods_[std::size_t(g)].price
                                         : (goods_[std::size_t(g)].price * Decimal(9) / Decimal(10)).round(2);
        books::TradeLine l = trade_line(i, g, price, quantity);
        l.mdmc = mdmc;
        l.cost = Decimal(sign) * goods_[std::size_t(g)].cost;
        total = total + l.amount.value();
        // The quantity already carries the sign, so one negation serves both cases: a sale of 3
        // lowers stock by 3, and a return of -3 raises it by 3.
        made_.balances.move_stock(*l.spmc, mdmc, -quantity);
        on_hand_[{g, mdmc}] -= *quantity.to_integer();
        if (!refund) {
            ++sold_lines_[std::size_t(g)];
            // insert() reports whether the pair was new, so an item that keeps selling below 5
            // stays in the queue once until a purchase takes it out.
            if (on_hand_[{g, mdmc}] < 5 && queued_.insert({g, mdmc}).second) {
                reorder_.emplace_back(g, mdmc);
            }
        }
        r.lines.push_back(std::move(l));
    }
    r.total = total.round(2);
    // Of the documents that are not retail, 60 per cent are paid in full, about 20 per cent in
    // part, from one to nine tenths in whole units, and the remaining 20 per cent leave r.paid as
    // it was created.
    if (retail || chance(60))
        r.paid = r.total;
    else if (chance(50))
        r.paid = (r.total * Decimal(between(1, 9)) / Decimal(10)).round(0);
    r.ywy = std::string(salespeople[std::size_t(between(0, 3))]);
    r.empname = std::string(operators::administrator);
    r.money_char = words(r.total.abs());
    r.client_info2 = retail ? std::string() : "0571-8" + std::to_string(between(1000000, 9999999));
    books::replace(books_, refund ? returns : sales, r);
    // For a return the paid amount is negative, so the same addition takes the refund out of cash.
    made_.balances.cash = made_.balances.cash + r.paid;
    made_.balances.owe_us(r.khmc, r.balance());
    add_lines(count);
}

// A purchase restocks what has run low, else what sells; a return to a supplier is stored negative.
void Maker::purchase(bool refund) {
    static const books::TradeBooks purchases =
        books::purchase_family(books::Document::purchase, kinds::purchase, "purchase_head", "purchase_lines");
    static const books::TradeBooks returns = books::purchase_family(
        books::Document::purchase_return, kinds::purchase_return, "stock_reback_head", "stock_reback_lines");
    books::TradeRecord r{.bh = next_number(),
                         .rq = rt::DateTime(day_, rt::Time(int(between(8, 19)), int(between(0, 59)), 0)),
                         .khmc = pick(suppliers_)};
    const long count = refund ? between(1, 3) : between(1, 12);
    const int sign = refund ? -1 : 1;
    Decimal total;
    for (long i = 1; i <= count; ++i) {
        // The item and warehouse are drawn even when a queued pair replaces them just below, so
        // the number of draws here does not depend on the queue.
        long g = pick_goods();
        std::string mdmc(warehouses[chance(85) ? 0 : 2]);
        if (!refund && !reorder_.empty()) {
            std::tie(g, mdmc) = reorder_.front();
            reorder_.pop_front();
            // Must follow the removal from reorder_; otherwise the pair would count as still
            // waiting and sale() could never queue it again.
            queued_.erase({g, mdmc});
        }
        // A restock brings what ran low back to a hundred or more.
        const long wanted = std::max(between(60, 160), 100 - on_hand_[{g, mdmc}]);
        const Decimal quantity(sign * (refund ? between(1, 5) : wanted));
        // Prices drift a little from one purchase to the next.
        Goods& goods = goods_[std::size_t(g)];
        // Changes the shared goods item, so later sales, returns and stock documents use the new
        // cost: 10.00 at 103 becomes 10.30. The selling price stays as it was.
        if (!refund && chance(10)) goods.cost = (goods.cost * Decimal(between(97, 105)) / Decimal(100)).round(2);
        books::TradeLine l = trade_line(i, g, goods.cost, quantity);
        l.mdmc = mdmc;
        total = total + l.amount.value();
        made_.balances.move_stock(*l.spmc, mdmc, quantity);
        on_hand_[{g, mdmc}] += *quantity.to_integer();
        r.lines.push_back(std::move(l));
    }
    r.total = total.round(2);
    if (chance(50))
        r.paid = r.total;
    else if (chance(50))
        r.paid = (r.total / Decimal(2)).round(0);
    r.ywy = std::string(salespeople[std::size_t(between(0, 3))]);
    r.empname = std::string(operators::administrator);
    r.money_char = words(r.total.abs());
    books::replace(books_, refund ? returns : purchases, r);
    // The mirror of sale(): a purchase takes money out, while a return has a negative r.paid and
    // so brings money in.
    made_.balances.cash = made_.balances.cash - r.paid;
    made_.balances.we_owe(r.khmc, r.balance());
    add_lines(count);
}

// Stock lines are valued at the present cost, copied here, so a later change of cost leaves the
// line alone.
books::StockLine Maker::stock_line(long idbh, long goods, const std::string& mdmc) {
    books::StockLine l = describing<books::StockLine>(idbh, goods_[std::size_t(goods)]);
    l.mdmc = mdmc;
    l.price = goods_[std::size_t(goods)].cost;
    return l;
}

// Transfers to the counter, counts that gain or lose, revaluations, material issued to the workshop
// and what it makes.
void Maker::stock_document(const books::StockBooks& kind) {
    books::StockRecord r{.bh = next_number(),
                         .rq = rt::DateTime(day_, rt::Time(int(between(8, 19)), 0, 0)),
                         .empname = std::string(operators::administrator)};
    // Kinds are told apart by address, so callers must pass the objects in books themselves and
    // not copies. A kind matching none of the tests below is handled as finished goods coming in.
    const bool adjust = &kind == &books::price_adjust;
    if (adjust) {
        r.khmc = pick(suppliers_);
        r.ywy = std::string(salespeople[0]);
    }
    const long count = between(1, 12);
    for (long i = 1; i <= count; ++i) {
        const long g = pick_goods();
        const std::string mdmc(warehouses[0]);
        books::StockLine l = stock_line(i, g, mdmc);
        const Decimal entered(between(1, 30));
        l.quantity = entered;
        if (&kind == &books::transfer) {
            l.target = std::string(warehouses[1]);
            // A transfer is two moves of the same size, out of the main warehouse and into the
            // counter, so total stock stays equal.
            made_.balances.move_stock(*l.spmc, mdmc, -entered);
            made_.balances.move_stock(*l.spmc, *l.target, entered);
            on_hand_[{g, mdmc}] -= *entered.to_integer();
            on_hand_[{g, *l.target}] += *entered.to_integer();
        } else if (&kind == &books::gain_loss) {
            l.flag = std::string(chance(40) ? "增加库存" : "减少库存");
            l.quantity = books::signed_quantity(l.flag, entered);
            made_.balances.move_stock(*l.spmc, mdmc, l.quantity.value());
        } else if (adjust) {
            // Revalues by up to 10 per cent either way without moving stock: 20.00 at 95 becomes
            // 19.00. If the same item is drawn twice in one document, the second line starts from
            // the cost the first one set.
            l.new_price = (l.price * Num(Decimal(between(90, 110))) / Num(Decimal(100))).round(2);
            l.new_amount = l.new_price * l.quantity;
            goods_[std::size_t(g)].cost = l.new_price.value();
        } else if (&kind == &books::material_issue) {
            made_.balances.move_stock(*l.spmc, mdmc, -entered);
            on_hand_[{g, mdmc}] -= *entered.to_integer();
        } else {
            made_.balances.move_stock(*l.spmc, mdmc, entered);
            on_hand_[{g, mdmc}] += *entered.to_integer();
        }
        // Worked out after the branches because a gain or loss count replaces the entered quantity
        // with its signed form.
        l.amount = l.price * l.quantity;
        r.lines.push_back(std::move(l));
    }
    // Needs the finished lines, so it waits until after the loop. Only a price adjustment has a
    // partner name to read here.
    if (adjust) made_.balances.we_owe(*r.khmc, -books::payable_relief(r));
    books::replace(books_, kind, r);
    add_lines(count);
}

// The shop's first day: every goods item counted into the main warehouse, one set of lines.
void Maker::opening_stock() {
    // The number is a fixed one from books, so the day's counter is not advanced and the next
    // document on the first day still gets 0001.
    books::StockRecord r{.bh = std::string(books::opening_stock_number),
                         .rq = rt::DateTime(day_, rt::Time(8, 0, 0)),
                         .empname = std::string(operators::administrator)};
    const std::string mdmc(warehouses[0]);
    for (long g = 0; g < size_.goods; ++g) {
        books::StockLine l = stock_line(g + 1, g, mdmc);
        const long quantity = between(20, 100);
        l.quantity = Decimal(quantity);
        l.amount = l.price * l.quantity;
        made_.balances.move_stock(*l.spmc, mdmc, Decimal(quantity));
        on_hand_[{g, mdmc}] += quantity;
        r.lines.push_back(std::move(l));
    }
    books::replace(books_, books::opening_stock, r);
    add_lines(size_.goods);
    made_.documents[std::string(kinds::opening_stock)] = 1;
}

// Quotations and orders are stored as their grids store them, and post nothing.
void Maker::offer(bool order) {
    const std::string bh = next_number();
    const std::string khmc = order ? pick(suppliers_) : pick(customers_);
    const long count = between(1, 12);
    Decimal total;
    // Table and column names are chosen from fixed text here, as SQL cannot bind them; all the
    // values go in as parameters.
    const std::string lines = order ? "order_lines" : "quotation_lines";
    const std::string columns = order ? "spjj, jhsl, ysje" : "spsj, xssl, xsje";
    for (long i = 1; i <= count; ++i) {
        const Goods& g = goods_[std::size_t(pick_goods())];
        const Decimal quantity(between(1, order ? 100 : 20));
        // Orders go to suppliers at cost, quotations to customers at the selling price.
        const Decimal price = order ? g.cost : g.price;
        total = total + price * quantity;
        books_.execute("insert into " + lines + " (bh, idbh, spmc, spbh, sptm, splb, ggdw, ggxh, spys, mdmc, " +
                           columns + ") values (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13)",
                       {bh, i, g.spmc, g.spbh, g.sptm, g.splb, g.spdw, g.ggxh, g.spys, warehouses[0], price, quantity,
                        price * quantity});
    }
    books_.execute("insert into " + std::string(order ? "order_head" : "quotation_head") +
                       " (bh, rq, khmc, je, ywy, empname) values (?1, ?2, ?3, ?4, ?5, ?6)",
                   {bh, rt::DateTime(day_, rt::Time(10, 0, 0)), khmc, total, salespeople[1], operators::administrator});
    add_lines(count);
}

// A repair taken in and, mostly, collected: the collection is business income under its number.
void Maker::repair() {
    const std::string djbh = next_number();
    const std::string khmc = pick(customers_);
    const bool collected = chance(85);
    // Parts run from nothing to 300.00 and labour from 20.00 to 150.00, so the total is always
    // above zero.
    const Decimal parts = money(0, 30000), labour = money(2000, 15000), total = parts + labour;
    // Taken in up to five days before the document's day and collected on that day.
    const rt::DateTime rq_in(day_.add_days(-between(0, 5)), rt::Time(9, 0, 0)), rq_out(day_, rt::Time(16, 0, 0));
    const std::string money_char = collected ? words(total) : std::string();
    books_.execute(
        "insert into repair_head (djbh, idbh, rq_in, rq_out, khmc, tel, emp2, spmc, splb, spflag, djflag, je_dep,"
        " je_stuff, je_man, je_sum, money_char) values (?1, 1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13,"
        " ?14, ?15)",
        {djbh, rq_in, collected ? Value(rq_out) : Value(), khmc, "13800000000", salespeople[2], "电动工具", "工具",
         "保外", collected ? "取机" : "在修", Decimal(0), parts, labour, total,
         collected ? Value(money_char) : Value()});
    // Parts may come to exactly zero, and then the repair has a labour row only.
    if (!parts.is_zero())
        books_.execute("insert into repair_parts (djbh, idbh, spmc, sl, je) values (?1, 1, ?2, 1, ?3)",
                       {djbh, goods_[std::size_t(pick_goods())].spmc, parts});
    books_.execute("insert into repair_labour (djbh, idbh, spmc, je) values (?1, 1, '维修工时', ?2)", {djbh, labour});
    // An uncollected repair has brought in no money, so it must stop before the cash journal, the
    // ledger and the cash balance.
    if (!collected) return;
    const std::string source = "维修单" + djbh;
    // The same parameter fills the amount due and the money received, so a collected repair is
    // paid in full. The document number is reused, not drawn anew, which ties these rows to the
    // repair.
    books_.execute(
        "insert into cash_journal (bh, rq, types, khmc, account_rec, ready_money, money_char, ywy, empname) "
        "values (?1, ?2, ?3, ?4, ?5, ?5, ?6, ?7, ?8)",
        {djbh, rq_out, cash::business_income, source, total, money_char, salespeople[2], operators::administrator});
    books_.execute(
        "insert into doc_ledger (bh, rq, types, khmc, account_rec, ready_money, ywy, empname, flag) "
        "values (?1, ?2, ?3, ?4, ?5, ?5, ?6, ?7, ?8)",
        {djbh, rq_out, cash::business_income, source, total, salespeople[2], operators::administrator,
         cash::income_item});
    made_.balances.cash = made_.balances.cash + total;
}

// Cash in or out under one of its window's five categories, moving the partner as the books say.
void Maker::cash_document(bool income) {
    const auto& table = income ? income_shares : outlay_shares;
    // The draw is reduced by each share until it reaches zero or less. For income, 230 less 210
    // leaves 20, and 20 less 40 is below zero, so the second category is taken.
    long x = between(1, 1000);
    std::string_view types = table.back().first;
    for (const auto& [name, per_mille] : table)
        if ((x -= per_mille) <= 0) {
            types = name;
            break;
        }
    const auto document = income ? books::Document::cash_income : books::Document::cash_outlay;
    const books::CashCategory* category = books::find_category(document, types);
    // A name in the share tables that books does not know stops the run here, before anything is
    // committed.
    if (!category) throw std::logic_error("unknown cash category");
    // Categories whose balance is due_less_cash get a fixed description in place of a customer or
    // supplier.
    const bool trade_partner = category->balance != books::Balance::due_less_cash;
    books::CashRecord r{.bh = next_number(),
                        .rq = rt::DateTime(day_, rt::Time(int(between(8, 19)), 30, 0)),
                        .types = std::string(types),
                        .khmc = trade_partner ? (income ? pick(customers_) : pick(suppliers_))
                                              : std::string(income ? "杂项收入" : "房租水电")};
    const Decimal due = money(1000, 500000);
    r.account_rec = due;
    // One document in five settles only half of what is due, which leaves a difference between the
    // two amounts.
    r.ready_money = chance(80) ? due : (due / Decimal(2)).round(2);
    r.money_char = words(r.ready_money.value());
    r.ywy = std::string(salespeople[3]);
    r.empname = std::string(operators::administrator);
    books::replace_cash(books_, document, r);
    const Decimal paid = r.ready_money.value();
    made_.balances.cash = income ? made_.balances.cash + paid : made_.balances.cash - paid;
    // Cash has moved in any case; a partner balance moves only if the category yields an entry.
    // The ledger, not the direction of the cash, decides which side it goes to.
    if (const auto entry = books::partner_entry(*category, r)) {
        if (category->ledger == books::Ledger::receivables) made_.balances.owe_us(*r.khmc, *entry);
        if (category->ledger == books::Ledger::payables) made_.balances.we_owe(*r.khmc, *entry);
    }
}

void Maker::document(Kind kind) {
    switch (kind) {
        case Kind::sales:
            return sale(false);
        case Kind::sales_return:
            return sale(true);
        case Kind::purchase:
            return purchase(false);
        case Kind::purchase_return:
            return purchase(true);
        case Kind::opening_stock:
            return opening_stock();
        case Kind::transfer:
            return stock_document(books::transfer);
        case Kind::gain_loss:
            return stock_document(books::gain_loss);
        case Kind::price_adjust:
            return stock_document(books::price_adjust);
        case Kind::material_issue:
            return stock_document(books::material_issue);
        case Kind::finished_goods:
            return stock_document(books::finished_goods);
        case Kind::quotation:
            return offer(false);
        case Kind::order:
            return offer(true);
        case Kind::repair:
            return repair();
        case Kind::cash_income:
            return cash_document(true);
        case Kind::cash_outlay:
            return cash_document(false);
    }
}

Made Maker::run() {
    const rt::Date today = rt::clock::today();
    const rt::Date first = today.add_days(-365L * size_.years);
    const long days = first.days_until(today);
    // Covers the lists and all the documents, so commit() has to be reached for the history to be
    // kept as a whole.
    rt::sql::UnitOfWork work{books_};
    catalogue();
    partners();
    // Must be set before opening_stock(), which dates its document from day_.
    day_ = first;
    opening_stock();
    // Starts at 1 because the opening stock counts as the first document.
    for (long i = 1; i < size_.documents; ++i) {
        // Documents spread evenly over the days before today, in the order they were written.
        const rt::Date day = first.add_days(i * days / size_.documents);
        if (day != day_) counter_ = 0;
        day_ = day;
        long x = between(1, 1000);
        Kind kind = Kind::sales;
        for (const Share& s : shares)
            if ((x -= s.per_mille) <= 0) {
                kind = s.kind;
                ++made_.documents[std::string(s.name)];
                break;
            }
        document(kind);
    }
    // Leaves a single row with the last number and its day, padded as in next_number(), so the
    // stored counter agrees with the documents written.
    books_.execute("delete from doc_counter");
    books_.execute("insert into doc_counter (counter, day) values (?1, ?2)",
                   {std::string(4 - std::to_string(counter_).size(), '0') + std::to_string(counter_), day_.compact()});
    work.commit();
    // On a tie the item with the lower position wins.
    const auto most = std::max_element(sold_lines_.begin(), sold_lines_.end()) - sold_lines_.begin();
    made_.best_seller = goods_[std::size_t(most)].spmc;
    // Position 200 is well down the popularity curve; a smaller catalogue gives its last item.
    made_.typical = goods_[std::size_t(std::min<long>(size_.goods - 1, 200))].spmc;
    made_.customer = customers_.front();
    // Steps of 61 wrap round the catalogue, so with 1000 goods k = 16 reaches 1026 and takes
    // position 26. A small catalogue yields the same name more than once.
    for (long k = 0; k < 80; ++k) made_.others.push_back(goods_[std::size_t((50 + k * 61) % size_.goods)].spmc);
    // made_ is a member, so without the explicit move the return would copy it. The Maker's tally
    // is spent afterwards.
    return std::move(made_);
}

}  // namespace

// Each call uses a fresh Maker, since run() adds to its lists and gives away its result, and so
// suits one use only.
Made make(rt::sql::Transaction& books, const Size& size) { return Maker(books, size).run(); }

}  // namespace shop
