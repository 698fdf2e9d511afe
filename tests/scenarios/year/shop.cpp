#include "shop.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <optional>
#include <sstream>
#include <string_view>
#include <vector>

#include "ledger.h"
#include "random.h"
#include "windows.h"

namespace year {
namespace {

// The program starts anew, on the same books, after so many steps.
constexpr int steps_per_part = 200;
// The stock statistics are held to the model after so many steps.
constexpr int statistics_every = 25;

std::string quoted(const std::string& text) { return "\"" + text + "\""; }
// A name as a word of a line: the empty one quoted.
std::string word(const std::string& text) { return text.empty() ? quoted(text) : text; }

class Shop {
  public:
    Shop(std::uint64_t seed, int steps, int stray_step) : random_(seed), steps_(steps), stray_step_(stray_step) {}

    std::string script(std::uint64_t seed) {
        out_ << "# A year in a shop: seed " << seed << ", " << steps_ << " steps.\n";
        out_ << "case a year in a shop, seed " << seed << "\n";
        set_up();
        for (step_ = 0; step_ < steps_; ++step_) {
            if (step_ > 0 && step_ % steps_per_part == 0)
                out_ << "case a year in a shop, seed " << seed << ", from step " << step_ + 1 << "\n";
            set_clock();
            if (step_ == steps_ / 2) {
                start_afresh();
            } else {
                one_step();
            }
            if (step_ == stray_step_)
                line(
                    "sql insert into receivables(bh, rq, types, khmc, ready_money) values ('X', '2014-01-01 00:00:00', "
                    "'期初应收款', '甲商店', '0.01')");
            check_balances();
            if (step_ % statistics_every == statistics_every - 1) check_statistics();
        }
        return out_.str();
    }

  private:
    void line(const std::string& text) { out_ << text << "\n"; }

    void set_up() {
        for (const auto& goods : goods_) {
            line("sql insert into commod(spmc, spdw, spjj, spsj1) values ('" + goods + "', '个', '1', '2')");
            catalogue_[goods] = {};
        }
        line("sql insert into commod(spmc, spdw) values ('手机', '台')");
        line("sql insert into mdmc_ml(mdmc) values ('门店'), ('二号库')");
        for (const auto& category : categories_) line("sql insert into splb_ml(splb) values ('" + category + "')");
        // The walk-in customer comes with new books.
        for (const auto& name : customers_)
            if (name != "零售客户") line("sql insert into clientml(khmc, flag) values ('" + name + "', '客户')");
        for (const auto& name : suppliers_)
            line("sql insert into clientml(khmc, flag) values ('" + name + "', '供货商')");
    }

    // The year's days are shared out evenly over the steps; every document has its own minute.
    void set_clock() {
        int day = static_cast<int>(static_cast<long long>(step_) * 365 / steps_);
        static constexpr std::array<int, 12> month_days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        int month = 0;
        int rest = day;
        while (rest >= month_days[static_cast<size_t>(month)]) rest -= month_days[static_cast<size_t>(month++)];
        char date[40];
        std::snprintf(date, sizeof date, "2014%02d%02d", month + 1, rest + 1);
        if (date != today_) {
            today_ = date;
            drawn_today_ = 0;
            minute_ = 0;
        }
        ++minute_;
        char clock[80];
        std::snprintf(clock, sizeof clock, "2014-%02d-%02d %02d:%02d:00", month + 1, rest + 1, 8 + minute_ / 60,
                      minute_ % 60);
        now_ = clock;
        line("clock " + now_);
    }

    // A new document's number: the day and its count of numbers drawn so far.
    std::string draw_number() {
        char number[64];
        std::snprintf(number, sizeof number, "%s-%04d", today_.c_str(), ++drawn_today_);
        return number;
    }

    void one_step() {
        struct Weighted {
            int weight;
            void (Shop::*step)();
        };
        static const Weighted steps[] = {
            {22, &Shop::trade_entry},   {10, &Shop::trade_amendment},
            {14, &Shop::cash_entry},    {3, &Shop::cash_amendment},
            {12, &Shop::stock_entry},   {3, &Shop::stock_amendment},
            {2, &Shop::opening_stock},  {2, &Shop::opening_balances},
            {4, &Shop::repair},         {6, &Shop::deletion},
            {2, &Shop::offer},          {1, &Shop::warehouse_rename},
            {1, &Shop::partner_rename}, {1, &Shop::goods_rename},
            {2, &Shop::goods_edit},
        };
        int sum = 0;
        for (const auto& s : steps) sum += s.weight;
        long long pick = random_.below(sum);
        for (const auto& s : steps) {
            if (pick < s.weight) return (this->*s.step)();
            pick -= s.weight;
        }
    }

    // --- amounts as a clerk types them

    Milli quantity() {
        static const std::vector<Milli> fractions{500, 250, 125, 1500, 2750, 10333};
        if (random_.chance(3)) return random_.between(1, 99999);  // metres of cable, kilograms of nails
        return random_.chance(80) ? random_.between(1, 20) * 1000 : random_.among(fractions);
    }
    // A unit price in thousandths: mostly whole fen, now and then with a third place.
    Milli price() {
        if (random_.chance(3)) return random_.between(1, 9999999);  // a machine, to the tenth of a fen
        return random_.chance(75) ? random_.between(1, 5000) * 10 : random_.between(1, 50000);
    }
    Fen paid_for(Fen total) {
        switch (random_.below(4)) {
            case 0:
                return total;
            case 1:
                return 0;
            case 2:
                return total > 0 ? random_.between(0, total) : 0;
            default:
                return total + random_.between(1, 5000);
        }
    }

    // A line takes the goods' attributes from the catalogue as the name is typed.
    Line goods_line() {
        Line l{.goods = random_.among(goods_),
               .warehouse = random_.among(warehouses_),
               .price = price(),
               .quantity = quantity()};
        l.attributes = catalogue_[l.goods];
        return l;
    }

    // A new line repeats the one above it, but in returns; the same goods name typed over it again
    // changes nothing, so the line keeps the attributes of the line above.
    static void append(Document& d, Line l) {
        const bool repeats = d.kind != Kind::sale_return && d.kind != Kind::purchase_return;
        if (repeats && !d.lines.empty() && d.lines.back().goods == l.goods) l.attributes = d.lines.back().attributes;
        d.lines.push_back(std::move(l));
    }

    std::string partner_for(Kind kind) {
        return kind == Kind::sale || kind == Kind::sale_return ? random_.among(customers_) : random_.among(suppliers_);
    }

    // --- trade documents

    // Enter on a goods name fills the line from the catalogue even when the name is the one the
    // line repeated from above.
    void enter_on_name(Line& l) {
        line("key Enter");
        l.attributes = catalogue_[l.goods];
    }

    // A sales line's goods name gives it its unit cost from the books as they stand while it is typed.
    void take_cost(const TradeWindow& w, Line& l) const {
        if (w.kind != Kind::sale) return;
        const Ledger& books = before_amendment_ ? *before_amendment_ : ledger_;
        l.cost_value = books.value_everywhere(l.goods);
        l.cost_stock = books.stock_everywhere(l.goods);
    }

    // A new line starts as a copy of the one above it, its cost included; the same name typed over
    // it changes nothing, while Enter on the name fills the line again.
    void type_trade_line(const TradeWindow& w, size_t row, Line& l, const Line* above) {
        std::string at = "type dw_1 " + std::to_string(row) + " ";
        line("click cb_1");
        line(at + "spmc " + l.goods);
        if (above && above->goods == l.goods) {
            l.cost_value = above->cost_value;
            l.cost_stock = above->cost_stock;
        } else {
            take_cost(w, l);
        }
        // Enter on the name fills the line from the books, as the clerk's habit is; what is typed next wins.
        if (random_.chance(50)) {
            enter_on_name(l);
            take_cost(w, l);
        }
        line(at + "mdmc " + l.warehouse);
        line(at + std::string(w.price) + " " + milli_text(l.price));
        if (random_.chance(30)) line("key Enter");
        line(at + std::string(w.quantity) + " " + milli_text(l.quantity));
        if (random_.chance(30)) line("key Enter");
        if ((w.kind == Kind::sale_return || w.kind == Kind::purchase_return) && random_.chance(30)) {
            // A return's sign is its own however often Enter passes over the quantity.
            line("click dw_1 " + std::to_string(row) + " " + std::string(w.quantity));
            line("key Enter");
            line("click dw_1 " + std::to_string(row) + " " + std::string(w.quantity));
            line("key Enter");
        }
    }

    void trade_notice(const TradeWindow& w, const Document& d, bool amended) {
        Fen v = total(d.lines);
        if (v > d.paid) line("box " + std::string(amended ? w.amended_unpaid : w.unpaid));
        if (v < d.paid) line("box " + std::string(w.overpaid));
    }

    // The amount paid, and the save: by its button, or by the closing question with the last
    // quantity corrected and its cell still being typed, so that the save must take the screen's word.
    void trade_save(const TradeWindow& w, Document& d, bool amended) {
        line("click sle_1");
        line("expect st_10 " + fen_text(total(d.lines)));
        line("type sle_1 " + fen_text(d.paid));
        if (random_.chance(20)) {
            // A real correction: a window whose lines are as loaded has nothing to ask about.
            Line& last = d.lines.back();
            Milli was = last.quantity;
            do last.quantity = quantity();
            while (last.quantity == was);
            const std::string cell =
                "type dw_1 " + std::to_string(d.lines.size()) + " " + std::string(w.quantity) + " ";
            line(cell + milli_text(last.quantity));
            d.paid = paid_for(total(d.lines));
            line("type sle_1 " + fen_text(d.paid));
            line(cell + milli_text(last.quantity));
            line("close");
            line("box 正在编辑的单据尚未保存，是否保存? yes");
        } else {
            line("click cb_3");
        }
        line("box 是否确认保存单据? yes");
        trade_notice(w, d, amended);
        line("box " + std::string(amended ? w.amended_print : w.print) + " no");
    }

    void trade_entry() {
        static const std::vector<Kind> kinds{Kind::sale,     Kind::sale,        Kind::sale,           Kind::purchase,
                                             Kind::purchase, Kind::sale_return, Kind::purchase_return};
        const TradeWindow& w = trade_window(random_.among(kinds));
        Document d = begin_trade(w);
        if (random_.chance(15)) {
            // Another document comes in while this one waits half entered, in its own window.
            const TradeWindow* other = &w;
            while (other->kind == w.kind) other = &trade_window(random_.among(kinds));
            Document between = begin_trade(*other);
            finish_trade(*other, between);
            line("window " + std::string(w.window));
        }
        finish_trade(w, d);
    }

    Document begin_trade(const TradeWindow& w) {
        Document d{.kind = w.kind, .partner = partner_for(w.kind)};
        for (long long n = random_.between(1, 4); n > 0; --n) append(d, goods_line());
        d.paid = paid_for(total(d.lines));
        d.number = draw_number();
        line("# " + std::string(w.window) + " " + d.number);
        line("menu " + std::string(w.window));
        line("expect st_4 " + quoted("单据编号： " + d.number));
        line("type ddlb_1 " + d.partner);
        for (size_t i = 0; i < d.lines.size(); ++i)
            type_trade_line(w, i + 1, d.lines[i], i > 0 ? &d.lines[i - 1] : nullptr);
        return d;
    }

    void finish_trade(const TradeWindow& w, Document& d) {
        trade_save(w, d, false);
        line("box 是否继续录入新单据? no");
        line("closed " + std::string(w.window));
        d.rq = now_;
        store(d);
        check_costs(d);
    }

    // Each sales line keeps the unit cost it took when its goods name was typed: the value of the
    // goods' stock over that stock, which the line's cost times the stock must give to a millionth.
    void check_costs(const Document& d) {
        if (d.kind != Kind::sale) return;
        std::string lines;
        std::vector<std::vector<std::string>> rows;
        for (size_t i = 0; i < d.lines.size(); ++i) {
            const Line& l = d.lines[i];
            if (l.cost_stock <= 0) continue;
            const std::string idbh = std::to_string(i + 1);
            const std::string times = "decimal_mul(xscb, '" + milli_text(l.cost_stock) + "')";
            lines += (lines.empty() ? "" : " or ") +
                     ("idbh = " + idbh + " and decimal_cmp(" + times + ", '" + millionths_text(l.cost_value - 1) +
                      "') > 0 and decimal_cmp(" + times + ", '" + millionths_text(l.cost_value + 1) + "') < 0");
            rows.push_back({idbh});
        }
        if (rows.empty()) return;
        expect_rows("select idbh from sales_lines where bh = '" + d.number + "' and (" + lines + ") order by idbh",
                    rows);
    }

    void trade_amendment() {
        Document* found = stored_of([](Kind k) { return is_trade(k); });
        if (!found) return trade_entry();
        Document& d = *found;
        const TradeWindow& w = trade_window(d.kind);
        const std::string window = std::string(w.window) + "_modify";
        // Until the amendment is saved the books hold the document as it was.
        before_amendment_ = ledger_;
        ledger_.post(d, -1);
        line("# amends " + d.number);
        line("open " + window + " " + d.number);
        line("rows dw_1 " + std::to_string(d.lines.size()));
        line("expect ddlb_1 " + d.partner);
        if (random_.chance(20)) {
            // Changed to another partner: what the old one owed goes with the document.
            d.partner = partner_for(d.kind);
            line("type ddlb_1 " + d.partner);
        }
        for (int changes = static_cast<int>(random_.between(1, 3)); changes > 0; --changes) {
            size_t row = static_cast<size_t>(random_.below(static_cast<long long>(d.lines.size())));
            std::string at = "type dw_1 " + std::to_string(row + 1) + " ";
            switch (random_.below(4)) {
                case 0:
                    d.lines[row].quantity = quantity();
                    line(at + std::string(w.quantity) + " " + milli_text(d.lines[row].quantity));
                    break;
                case 1:
                    d.lines[row].price = price();
                    line(at + std::string(w.price) + " " + milli_text(d.lines[row].price));
                    break;
                case 2:
                    if (d.lines.size() > 1) {
                        line("click dw_1 " + std::to_string(row + 1) + " spmc");
                        line("click cb_2");
                        d.lines.erase(d.lines.begin() + static_cast<long>(row));
                        break;
                    }
                    [[fallthrough]];
                default:
                    append(d, goods_line());
                    type_trade_line(w, d.lines.size(), d.lines.back(),
                                    d.lines.size() > 1 ? &d.lines[d.lines.size() - 2] : nullptr);
            }
        }
        d.paid = paid_for(total(d.lines));
        trade_save(w, d, true);
        line("closed " + window);
        before_amendment_.reset();
        redate(d, false);
        saved(d);
        check_costs(d);
    }

    // --- quotations and purchase orders: stored, and posting nothing

    void offer() {
        const bool quotation = random_.chance(50);
        const std::string window = quotation ? "w_ware_sales_temp" : "w_ware_stock_temp";
        const std::string price = quotation ? "spsj" : "spjj";
        const std::string count = quotation ? "xssl" : "jhsl";
        const std::string number = draw_number();
        line("# " + window + " " + number);
        line("menu " + window);
        line("expect st_4 " + quoted("单据编号： " + number));
        line("type ddlb_1 " + (quotation ? random_.among(customers_) : random_.among(suppliers_)));
        for (long long row = 1, n = random_.between(1, 3); row <= n; ++row) {
            Line l = goods_line();
            std::string at = "type dw_1 " + std::to_string(row) + " ";
            line("click cb_1");
            line(at + "spmc " + l.goods);
            line(at + price + " " + milli_text(l.price));
            line(at + count + " " + milli_text(l.quantity));
        }
        line("click cb_3");
        line("box 是否确认保存单据? yes");
        line(quotation ? "box 是否打印报价单? no" : "box 是否打印采购订货单? no");
        line("closed " + window);
    }

    // --- cash

    struct CashCategory {
        std::string_view name;
        bool due_counts;  // the difference between due and cash is owed
        std::string_view notice;
    };

    void cash_entry() {
        Document d{.kind = random_.chance(50) ? Kind::income : Kind::outlay};
        d.number = draw_number();
        d.partner = random_.chance(50) ? random_.among(customers_) : random_.among(suppliers_);
        line("# cash " + d.number);
        line(std::string("menu ") + (d.kind == Kind::income ? "w_finance_income" : "w_finance_outlay"));
        line("expect dw_1 1 bh " + d.number);
        line("type dw_1 1 khmc " + d.partner);
        fill_cash(d);
        store(d);
    }

    void fill_cash(Document& d) {
        static const std::vector<CashCategory> income{{"营业收入", true, ""},
                                                      {"其他收入", true, ""},
                                                      {"收回欠款", false, "收款已冲减应收帐款!"},
                                                      {"预收货款", false, "收款已冲减应收帐款!"},
                                                      {"借入款项", false, "借款已计入应付帐款!"}};
        static const std::vector<CashCategory> outlay{{"营业费用", true, ""},
                                                      {"其他费用", true, ""},
                                                      {"支付欠款", false, "已冲减应付帐款!"},
                                                      {"预付货款", false, "已冲减应付帐款!"},
                                                      {"借出款项", false, "借款已计入应收帐款!"}};
        const CashCategory& c = random_.among(d.kind == Kind::income ? income : outlay);
        d.category = c.name;
        d.due = random_.between(1, 200000);
        d.paid = c.due_counts ? paid_for(d.due) : random_.between(1, 200000);
        line("type dw_1 1 account_rec " + fen_text(d.due));
        line("pick dw_1 1 types " + d.category);
        line("type dw_1 1 ready_money " + fen_text(d.paid));
        line("click cb_1");
        line("box 是否确认保存单据? yes");
        const bool income_side = d.kind == Kind::income;
        if (!c.due_counts) line("box " + std::string(c.notice));
        if (c.due_counts && d.due > d.paid)
            line(income_side ? "box 结余金额已计入应收帐款!" : "box 结余金额已计入应付帐款!");
        if (c.due_counts && d.due < d.paid)
            line(income_side ? "box 结余金额已冲减应收帐款!" : "box 结余金额已冲减应付帐款!");
        line(income_side ? "box 是否打印收款单? no" : "box 是否打印付款单? no");
        line("box 是否继续录入新单据? no");
    }

    void cash_amendment() {
        Document* found = stored_of([](Kind k) { return k == Kind::income || k == Kind::outlay; });
        if (!found) return cash_entry();
        Document& d = *found;
        ledger_.post(d, -1);
        line("# amends " + d.number);
        line(std::string("open ") + (d.kind == Kind::income ? "w_finance_income " : "w_finance_outlay ") + d.number);
        line("expect dw_1 1 khmc " + d.partner);
        if (random_.chance(20)) {
            d.partner = random_.chance(50) ? random_.among(customers_) : random_.among(suppliers_);
            line("type dw_1 1 khmc " + d.partner);
        }
        fill_cash(d);
        ledger_.post(d, +1);
    }

    // --- stock documents

    Line stock_line(Kind kind) {
        Line l = goods_line();
        if (kind == Kind::transfer) l.to = receiving(l.warehouse);
        if (kind == Kind::gain_loss && random_.chance(50)) l.quantity = -l.quantity;
        if (kind == Kind::price_adjust) {
            l.quantity = random_.between(1, 30) * 1000;
            l.price = random_.between(1, 3000) * 10;
            l.new_price = random_.between(1, 3000) * 10;
        }
        return l;
    }

    // Where a transfer goes: another warehouse, or now and then none, which keeps the goods at the
    // warehouse of no name.
    std::string receiving(const std::string& from) {
        if (random_.chance(15)) return "";
        std::string to;
        do to = random_.among(warehouses_);
        while (to == from);
        return to;
    }

    void type_stock_line(const StockWindow& w, size_t row, Line& l) {
        std::string at = "type dw_1 " + std::to_string(row) + " ";
        line("click cb_1");
        line(at + "spmc " + l.goods);
        enter_on_name(l);
        switch (w.kind) {
            case Kind::transfer:
                line(at + std::string(w.warehouse) + " " + l.warehouse);
                line(at + "mdmc2 " + word(l.to));
                line(at + "spjj " + milli_text(l.price));
                break;
            case Kind::gain_loss:
                line(at + std::string(w.warehouse) + " " + l.warehouse);
                line(at + "flag " + (l.quantity < 0 ? "减少库存" : "增加库存"));
                line(at + "spjj " + milli_text(l.price));
                break;
            case Kind::price_adjust:
                line(at + "mdmc " + l.warehouse);
                line(at + "spjj1 " + milli_text(l.price));
                line(at + "spjj2 " + milli_text(l.new_price));
                break;
            default:
                line(at + std::string(w.warehouse) + " " + l.warehouse);
                line(at + "spjj " + milli_text(l.price));
        }
        Milli typed = w.kind == Kind::gain_loss && l.quantity < 0 ? -l.quantity : l.quantity;
        line(at + std::string(w.quantity) + " " + milli_text(typed));
        line("key Enter");
    }

    void stock_save(const StockWindow& w, Document& d, bool amended) {
        if (random_.chance(20)) {
            // The last quantity corrected, and the window closed while its cell is still being typed.
            Line& last = d.lines.back();
            Milli magnitude = 0;
            do magnitude = d.kind == Kind::price_adjust ? random_.between(1, 30) * 1000 : quantity();
            while (magnitude == (last.quantity < 0 ? -last.quantity : last.quantity));
            last.quantity = last.quantity < 0 ? -magnitude : magnitude;
            line("type dw_1 " + std::to_string(d.lines.size()) + " " + std::string(w.quantity) + " " +
                 milli_text(magnitude));
            line("close");
            line(d.kind == Kind::transfer ? "box 正在编辑的单据尚未保存，是否保存? yes"
                                          : "box 您所修改的信息尚未保存数据，是否保存? yes");
        } else {
            line("click cb_3");
        }
        line("box 是否确认保存单据? yes");
        // The same words whichever way the price moved.
        if (w.kind == Kind::price_adjust) line("box 库存进价已更新，差价金额冲减应付帐款!");
        if (!w.print.empty()) line("box " + std::string(amended ? w.reprint : w.print) + " no");
        line("closed " + std::string(w.window));
    }

    void stock_entry() {
        static const std::vector<Kind> kinds{Kind::transfer,       Kind::transfer,  Kind::material_issue,
                                             Kind::finished_goods, Kind::gain_loss, Kind::price_adjust};
        const StockWindow& w = stock_window(random_.among(kinds));
        Document d{.kind = w.kind};
        if (w.kind == Kind::price_adjust) d.partner = random_.among(suppliers_);
        for (long long n = random_.between(1, 3); n > 0; --n) append(d, stock_line(w.kind));
        d.number = draw_number();
        line("# " + std::string(w.window) + " " + d.number);
        line("menu " + std::string(w.window));
        line("expect " + std::string(w.number_label) + " " + quoted("单据编号： " + d.number));
        if (w.kind == Kind::price_adjust) line("pick ddlb_1 " + d.partner);
        for (size_t i = 0; i < d.lines.size(); ++i) type_stock_line(w, i + 1, d.lines[i]);
        stock_save(w, d, false);
        date_stock(d, true);
        store(d);
    }

    void stock_amendment() {
        Document* found = stored_of([](Kind k) {
            return k == Kind::transfer || k == Kind::material_issue || k == Kind::finished_goods ||
                   k == Kind::gain_loss || k == Kind::price_adjust;
        });
        if (!found) return stock_entry();
        Document& d = *found;
        const StockWindow& w = stock_window(d.kind);
        ledger_.post(d, -1);
        line("# amends " + d.number);
        line("open " + std::string(w.window) + " " + d.number);
        line("rows dw_1 " + std::to_string(d.lines.size()));
        if (random_.chance(30)) {
            append(d, stock_line(d.kind));
            type_stock_line(w, d.lines.size(), d.lines.back());
        } else if (d.lines.size() > 1 && random_.chance(30)) {
            size_t row = static_cast<size_t>(random_.below(static_cast<long long>(d.lines.size())));
            line("click dw_1 " + std::to_string(row + 1) + " spmc");
            line("click cb_2");
            d.lines.erase(d.lines.begin() + static_cast<long>(row));
        }
        size_t row = static_cast<size_t>(random_.below(static_cast<long long>(d.lines.size())));
        Line& l = d.lines[row];
        // Always a new quantity: a gain and loss or an adjustment in which no line changed is not
        // saved again, so the catalogue would keep what it has.
        Milli magnitude = 0;
        do magnitude = d.kind == Kind::price_adjust ? random_.between(1, 30) * 1000 : quantity();
        while (magnitude == (l.quantity < 0 ? -l.quantity : l.quantity));
        l.quantity = l.quantity < 0 ? -magnitude : magnitude;
        if (d.kind == Kind::gain_loss && random_.chance(30)) {
            // Found to be the other way round on counting again.
            l.quantity = -l.quantity;
            line("type dw_1 " + std::to_string(row + 1) + " flag " + (l.quantity < 0 ? "减少库存" : "增加库存"));
        }
        line("type dw_1 " + std::to_string(row + 1) + " " + std::string(w.quantity) + " " + milli_text(magnitude));
        line("key Enter");
        if (d.kind == Kind::transfer && random_.chance(40)) {
            l.to = receiving(l.warehouse);
            line("type dw_1 " + std::to_string(row + 1) + " mdmc2 " + word(l.to));
            line("key Enter");
        }
        stock_save(w, d, true);
        date_stock(d, false);
        saved(d);
    }

    // The opening stock is one document, loaded again and replaced by each save.
    void opening_stock() {
        bool first = !opening_;
        if (first) opening_ = Document{.kind = Kind::opening_stock, .number = "期初库存"};
        Document& d = *opening_;
        if (!first) ledger_.post(d, -1);
        // The window shows the day of the stored lines; with none, today.
        const bool dated = !d.lines.empty();
        line("# opening stock");
        line("menu w_ware_stock_setvalue");
        line("rows dw_1 " + std::to_string(d.lines.size()));
        if (!d.lines.empty() && random_.chance(15)) {
            // The last line may go too: an empty opening stock clears it.
            size_t row = static_cast<size_t>(random_.below(static_cast<long long>(d.lines.size())));
            line("click dw_1 " + std::to_string(row + 1) + " spmc");
            line("click cb_2");
            d.lines.erase(d.lines.begin() + static_cast<long>(row));
        } else if (!d.lines.empty() && random_.chance(40)) {
            size_t row = static_cast<size_t>(random_.below(static_cast<long long>(d.lines.size())));
            d.lines[row].quantity = quantity();
            line("type dw_1 " + std::to_string(row + 1) + " jhsl " + milli_text(d.lines[row].quantity));
        } else {
            append(d, goods_line());
            Line& l = d.lines.back();
            std::string at = "type dw_1 " + std::to_string(d.lines.size()) + " ";
            line("click cb_1");
            line(at + "spmc " + l.goods);
            enter_on_name(l);
            line(at + "mdmc " + l.warehouse);
            line(at + "spjj " + milli_text(l.price));
            line(at + "jhsl " + milli_text(l.quantity));
        }
        line("click cb_3");
        line("box 是否确认保存单据? yes");
        line("closed w_ware_stock_setvalue");
        redate(d, !dated);
        saved(d);
    }

    // --- repairs: an order taken in, collected at a later step, and perhaps changed after that.
    // Its parts are lines (count × price each), its labour the amount due; it brings in their sum.

    void repair() {
        if (!collected_.empty() && random_.chance(25)) return change_collected_repair();
        if (!in_repair_.empty() && random_.chance(60)) return collect_repair();
        Document d{.kind = Kind::repair, .number = draw_number()};
        line("# repair " + d.number);
        line("menu w_repair_find");
        line("click cb_3");
        line("window w_repair_temp");
        line("expect st_4 " + quoted("单据编号： " + d.number));
        line("type dw_1 1 spmc 手机");
        line("key Tab");
        for (long long n = random_.between(1, 2), row = 1; row <= n; ++row) {
            d.lines.push_back(
                Line{.price = random_.between(100, 20000) * 10, .quantity = random_.between(1, 3) * 1000});
            line("click cb_2");
            line("type dw_2 " + std::to_string(row) + " spmc 屏幕");
            line("type dw_2 " + std::to_string(row) + " sl " + milli_text(d.lines.back().quantity));
            line("type dw_2 " + std::to_string(row) + " je " + milli_text(d.lines.back().price));
            line("key Enter");
        }
        d.due = random_.between(0, 10000);
        line("click cb_4");
        line("type dw_3 1 spmc 换屏");
        line("type dw_3 1 je " + fen_text(d.due));
        line("key Enter");
        d.paid = total(d.lines) + d.due;
        line("expect dw_1 1 je_sum " + fen_text(d.paid));
        line("click cb_6");
        line("box 是否打印维修受理单? no");
        line("closed w_repair_temp");
        line("window w_repair_find");
        line("close");
        in_repair_.push_back(d);
    }

    void collect_repair() {
        size_t which = static_cast<size_t>(random_.below(static_cast<long long>(in_repair_.size())));
        Document d = in_repair_[which];
        in_repair_.erase(in_repair_.begin() + static_cast<long>(which));
        line("# collects repair " + d.number);
        line("menu w_repair_find");
        line("click dw_1 djbh=" + d.number + " djbh");
        line("click cb_6");
        line("window w_repair_temp");
        line("click cb_6");
        line("box 结算金额已计入现金收入！");
        line("box 是否打印维修结算单? no");
        line("closed w_repair_temp");
        line("window w_repair_find");
        line("close");
        ledger_.post(d, +1);
        collected_.push_back(d);
    }

    // A collected order corrected later: only its collection settles, so its cash stays as it was
    // booked, whatever the new total.
    void change_collected_repair() {
        Document& d = collected_[static_cast<size_t>(random_.below(static_cast<long long>(collected_.size())))];
        size_t row = static_cast<size_t>(random_.below(static_cast<long long>(d.lines.size())));
        d.lines[row].price = random_.between(100, 20000) * 10;
        d.paid = total(d.lines) + d.due;
        line("# changes the collected repair " + d.number);
        line("open w_repair_temp " + d.number);
        line("window w_repair_temp");
        line("type dw_2 " + std::to_string(row + 1) + " je " + milli_text(d.lines[row].price));
        line("key Enter");
        line("expect dw_1 1 je_sum " + fen_text(d.paid));
        line("click cb_6");
        line("box 是否打印维修受理单? no");
        line("closed w_repair_temp");
    }

    // --- opening balances: the cash in hand, and what partners owed or were owed when the books began

    void opening_balances() {
        if (random_.chance(30)) {
            if (opening_cash_) ledger_.post(*opening_cash_, -1);
            opening_cash_ = Document{.kind = Kind::opening_cash, .paid = random_.between(0, 1000000)};
            line("# opening cash");
            line("menu w_finance_income_setvalue");
            line("type dw_1 1 account_rec " + fen_text(opening_cash_->paid));
            line("key Enter");
            line("click cb_1");
            line("box 是否确认保存单据? yes");
            line("closed w_finance_income_setvalue");
            ledger_.post(*opening_cash_, +1);
            return;
        }
        const bool owed_to_us = random_.chance(50);
        auto& rows = owed_to_us ? opening_receivables_ : opening_payables_;
        line(std::string("# opening ") + (owed_to_us ? "receivables" : "payables"));
        line(std::string("menu ") + (owed_to_us ? "w_report_cred_temp" : "w_report_debt_temp"));
        line("rows dw_1 " + std::to_string(rows.size()));
        if (!rows.empty() && random_.chance(40)) {
            // A new line takes the window's date with the time it was added, and the lines are shown by
            // date, so a line is found by its amount: one that no other line holds.
            size_t row = static_cast<size_t>(random_.below(static_cast<long long>(rows.size())));
            auto same =
                std::count_if(rows.begin(), rows.end(), [&](const Document& o) { return o.paid == rows[row].paid; });
            if (same > 1) return line("close");
            ledger_.post(rows[row], -1);
            std::string was = fen_text(rows[row].paid);
            rows[row].paid = random_.between(-50000, 500000);
            line("type dw_1 ready_money=" + was + " ready_money " + fen_text(rows[row].paid));
            ledger_.post(rows[row], +1);
        } else {
            Document d{.kind = owed_to_us ? Kind::opening_receivable : Kind::opening_payable,
                       .partner = owed_to_us ? random_.among(customers_) : random_.among(suppliers_),
                       .paid = random_.between(-50000, 500000)};
            line("click cb_1");
            line("type dw_1 " + std::to_string(rows.size() + 1) + " khmc " + d.partner);
            line("type dw_1 " + std::to_string(rows.size() + 1) + " ready_money " + fen_text(d.paid));
            rows.push_back(d);
            ledger_.post(d, +1);
        }
        line("click cb_3");
        line("box 是否确认保存单据? yes");
        line(std::string("closed ") + (owed_to_us ? "w_report_cred_temp" : "w_report_debt_temp"));
    }

    // --- deletions, from the register or query that lists the kind

    void deletion() {
        Document* found = stored_of([](Kind) { return true; });
        if (!found) return trade_entry();
        Document d = *found;
        stored_.erase(stored_.begin() + (found - stored_.data()));
        if (random_.chance(25)) return delete_under_amendment(d);
        delete_stored(d);
    }

    void delete_stored(const Document& d) {
        line("# deletes " + d.number);
        if (d.kind == Kind::sale_return || d.kind == Kind::purchase_return) {
            if (random_.chance(50)) {
                const Register returns{
                    d.kind == Kind::sale_return ? "w_ware_sales_reback_dj" : "w_ware_stock_reback_dj", "cb_6", "cb_4",
                    "您确定要删除退货单 ", ""};
                delete_in_register(returns, d.number);
            } else {
                delete_in_query(d);
            }
        } else if (is_trade(d.kind) || d.kind == Kind::income || d.kind == Kind::outlay) {
            delete_in_query(d);
        } else {
            const StockWindow& w = stock_window(d.kind);
            delete_in_register(w.register_of, d.number);
        }
        ledger_.post(d, -1);
    }

    void delete_in_register(const Register& r, const std::string& number) {
        line("menu " + std::string(r.window));
        line("type uo_1 2014-01-01");
        line("click " + std::string(r.query));
        const std::string column(r.number);
        line("click dw_1 " + column + "=" + number + " " + column);
        line("click " + std::string(r.remove));
        line("box " + quoted(std::string(r.deletion) + number + " ？") + " yes");
        if (!r.deleted.empty()) line("box " + std::string(r.deleted));
        line("close");
    }

    // The document is open for amendment when it is deleted elsewhere: saving the amendment then
    // is refused, and brings nothing back.
    void delete_under_amendment(Document& d) {
        const bool cash = d.kind == Kind::income || d.kind == Kind::outlay;
        const bool trade = is_trade(d.kind);
        const std::string window = cash    ? (d.kind == Kind::income ? "w_finance_income" : "w_finance_outlay")
                                   : trade ? std::string(trade_window(d.kind).window) + "_modify"
                                           : std::string(stock_window(d.kind).window);
        line("# amends " + d.number + " while it is deleted");
        line("open " + window + " " + d.number);
        delete_stored(d);
        line("window " + window);
        if (cash) {
            line("type dw_1 1 ready_money " + fen_text(d.paid + 1));
            line("click cb_1");
        } else if (trade) {
            const TradeWindow& w = trade_window(d.kind);
            line("type dw_1 1 " + std::string(w.quantity) + " " + milli_text(d.lines[0].quantity + 1000));
            line("click sle_1");
            line("type sle_1 " + fen_text(d.paid));
            line("click cb_3");
        } else {
            const StockWindow& w = stock_window(d.kind);
            Milli magnitude = d.lines[0].quantity < 0 ? -d.lines[0].quantity : d.lines[0].quantity;
            line("type dw_1 1 " + std::string(w.quantity) + " " + milli_text(magnitude + 1000));
            line("key Enter");
            line("click cb_3");
        }
        line("box 是否确认保存单据? yes");
        line("box \"此单据在打开以后已被别的窗口*\" title=提示");
        line("window " + window);
        line("close");
        line(cash || trade || d.kind == Kind::transfer ? "box 正在编辑的单据尚未保存，是否保存? no"
                                                       : "box 您所修改的信息尚未保存数据，是否保存? no");
        line("closed " + window);
    }

    void delete_in_query(const Document& d) {
        const bool income_group = d.kind == Kind::sale || d.kind == Kind::income || d.kind == Kind::purchase_return;
        std::string question = d.kind == Kind::sale       ? "您确定要删除销售单 "
                               : d.kind == Kind::purchase ? "您确定要删除进货单 "
                               : is_trade(d.kind)         ? "您确定要删除退货单 "
                                                          : "您确定要删除单据 ";
        line("open w_report_in_out_query");
        line(std::string("pick ddlb_1 ") + (income_group ? "收入项目" : "支出项目"));
        line("type uo_1 2014-01-01");
        line("type uo_2 2014-12-31");
        line("click cb_1");
        line("click dw_1 bh=" + d.number + " khmc");
        line("click cb_3");
        line("box " + quoted(question + d.number + " ？") + " yes");
        line("close");
    }

    // --- renames

    void warehouse_rename() {
        std::string from = random_.among(warehouses_);
        std::string to;
        if (warehouses_.size() > 2 && random_.chance(50)) {
            do to = random_.among(warehouses_);
            while (to == from);
        } else {
            to = "库房" + std::to_string(++renamed_) + "号";
        }
        line("# renames the warehouse " + from + " to " + to);
        line("menu w_mdmc_modify");
        line("click dw_1 mdmc=" + from + " mdmc");
        line("type sle_1 " + to);
        line("click cb_4");
        const bool documents_follow = random_.chance(70);
        line("box \"仓库名称被修改，是否更新全部单据中的仓库名称?\\r选‘是’更新所有单据；选‘否’仅更新仓库目录。\" " +
             std::string(documents_follow ? "yes" : "no"));
        line("closed w_mdmc_modify");
        std::erase(warehouses_, from);
        if (std::find(warehouses_.begin(), warehouses_.end(), to) == warehouses_.end()) warehouses_.push_back(to);
        // With No only the list changes: the stock stays where the documents say it is.
        if (!documents_follow) return;
        ledger_.rename_warehouse(from, to);
        auto rename = [&](std::string& name) {
            if (name == from) name = to;
        };
        for (Document& d : stored_)
            for (Line& l : d.lines) rename(l.warehouse), rename(l.to);
        if (opening_)
            for (Line& l : opening_->lines) rename(l.warehouse);
    }

    // A partner renamed in the list alone: what its documents posted stays under the old name.
    void partner_rename() {
        bool customer = random_.chance(50);
        rename_in_list("w_gysml_modify", "khmc", customer ? customers_ : suppliers_, customer ? "客户" : "供货商");
    }

    // Goods renamed in the catalogue alone: the stock already moved stays under the old name.
    void goods_rename() {
        const std::string& name = rename_in_list("w_commod", "spmc", goods_, "货品");
        auto found = catalogue_.find(renamed_from_);
        if (found == catalogue_.end()) return;
        catalogue_[name] = found->second;
        catalogue_.erase(found);
    }

    // A goods item's category, code, colour or specification changed in the catalogue: its stock
    // and batches stay its own.
    void goods_edit() {
        static const std::array<std::string_view, 4> columns{"splb", "spbh", "spys", "ggxh"};
        static const std::array<std::vector<std::string>, 4> values{
            categories_, std::vector<std::string>{"A01", "B02", "C03"}, std::vector<std::string>{"黑", "白", "红"},
            std::vector<std::string>{"10", "12", "M6"}};
        const std::string& name = random_.among(goods_);
        line("# edits " + name + " in w_commod");
        line("menu w_commod");
        auto& attributes = catalogue_[name];
        for (size_t i = 0; i < columns.size(); ++i) {
            if (!random_.chance(70)) continue;
            // Now and then an attribute is cleared, which changes no figure either.
            attributes[i] = random_.chance(25) ? "" : random_.among(values[i]);
            line("type dw_1 spmc=" + name + " " + std::string(columns[i]) + " " + word(attributes[i]));
        }
        line("click cb_3");
        line("close");
    }

    const std::string& rename_in_list(const std::string& window, const std::string& column,
                                      std::vector<std::string>& names, const std::string& stem) {
        std::string& name = names[static_cast<size_t>(random_.below(static_cast<long long>(names.size())))];
        std::string to = stem + std::to_string(++renamed_) + "号";
        renamed_from_ = name;
        line("# renames " + name + " to " + to + " in " + window);
        line("menu " + window);
        line("type dw_1 " + column + "=" + name + " " + column + " " + to);
        line("click cb_3");
        line("close");
        name = to;
        return name;
    }

    // --- halfway the shop begins its books again, keeping its goods, partners and warehouses

    void start_afresh() {
        line("# the books begin again");
        line("menu w_system");
        line("click cb_2");
        line("box 初始化操作将会清除数据库中所有数据，是否继续? yes");
        line("box \"初始化全部数据选 [ 是 ]；仅保留基本资料（客户资料、商品目录等）选 [ 否 ]。\" no");
        line("box 请关闭软件重新登录！");
        line("closed w_system");
        line("login 系统管理员");
        ledger_ = Ledger{};
        stored_.clear();
        opening_.reset();
        opening_cash_.reset();
        opening_receivables_.clear();
        opening_payables_.clear();
        in_repair_.clear();
        collected_.clear();
        drawn_today_ = 0;
    }

    // --- the books after each step

    void expect_rows(const std::string& query, const std::vector<std::vector<std::string>>& rows) {
        line("query " + query);
        for (const auto& row : rows) {
            std::string text = "|";
            for (const auto& cell : row) text += " " + word(cell) + " |";
            text.pop_back();
            line(text);
        }
    }

    void check_balances() {
        expect_rows(
            "select spmc, mdmc, sl from stock_on_hand where sl <> '0' order by spmc collate binary, mdmc "
            "collate binary",
            ledger_.stock_rows());
        expect_rows("select khmc, je from receivable_balance where je <> '0' order by khmc collate binary",
                    ledger_.receivable_rows());
        expect_rows("select khmc, je from payable_balance where je <> '0' order by khmc collate binary",
                    ledger_.payable_rows());
        expect_rows("select je from cash_balance", {{fen_text(ledger_.cash())}});
    }

    // The stock statistics of all goods, zero stock hidden: each goods item and warehouse with its
    // quantity and value, over the same stock in that warehouse whatever the catalogue holds.
    void check_statistics() {
        // First the attributes that decide how each row is valued.
        std::string names;
        std::vector<std::vector<std::string>> attributes;
        for (const auto& [goods, a] : catalogue_) {
            names += (names.empty() ? "'" : ", '") + goods + "'";
            attributes.push_back({goods, a[0] + "/" + a[1] + "/" + a[2] + "/" + a[3]});
        }
        expect_rows(
            "select spmc, coalesce(splb, '') || '/' || coalesce(spbh, '') || '/' || coalesce(spys, '') || '/' ||"
            " coalesce(ggxh, '') from commod where spmc in (" +
                names + ") order by spmc collate binary",
            attributes);
        const auto stocked = ledger_.stocked();
        line("# the stock statistics");
        line("menu w_stock_sales_query_splb");
        line("click cb_5");
        line("box 是否隐藏库存数量为零的商品？ yes title=提示");
        line("rows dw_1 " + std::to_string(stocked.size()));
        for (const auto& [goods, warehouse] : stocked) {
            const std::string row = "spmc=" + goods + "&mdmc=" + warehouse;
            line("expect dw_1 " + row + " sl " + milli_text(ledger_.stock(goods, warehouse)));
            line("expect dw_1 " + row + " je " + millionths_text(ledger_.value(goods, warehouse)));
        }
        line("close");
    }

    // --- the documents stored so far

    // A new save of a stored document: dated by its day and the save's time, or wholly by the save.
    // A stock document is dated by its save, a gain or loss always, the others on the day shown
    // once saved; a transfer line keeps the day shown and the time it was added through every save.
    void date_stock(Document& d, bool first_save) {
        redate(d, first_save || d.kind == Kind::gain_loss);
        if (d.kind != Kind::transfer) return;
        for (Line& l : d.lines)
            if (l.rq.empty()) l.rq = d.rq.substr(0, 10) + now_.substr(10);
    }

    void redate(Document& d, bool by_save) {
        d.rq = by_save || d.rq.empty() ? now_ : d.rq.substr(0, 10) + now_.substr(10);
    }

    // The books take the document, and the catalogue each line's attributes in turn.
    void saved(const Document& d) {
        ledger_.post(d, +1);
        for (const Line& l : d.lines) catalogue_[l.goods] = l.attributes;
    }

    void store(const Document& d) {
        saved(d);
        stored_.push_back(d);
    }

    template <typename Which>
    Document* stored_of(Which which) {
        std::vector<Document*> candidates;
        for (Document& d : stored_)
            if (which(d.kind)) candidates.push_back(&d);
        return candidates.empty() ? nullptr : random_.among(candidates);
    }

    Random random_;
    int steps_;
    int stray_step_;
    int step_ = 0;
    std::ostringstream out_;
    Ledger ledger_;
    // The books as they stand while a trade document is being amended.
    std::optional<Ledger> before_amendment_;
    std::string today_;
    int drawn_today_ = 0;
    int minute_ = 0;
    int renamed_ = 0;
    std::vector<std::string> goods_{"螺丝", "螺母", "垫片", "木板", "铁钉", "胶水", "油漆", "电线"};
    inline static const std::vector<std::string> categories_{"五金", "建材", "电料"};
    // The category, code, colour and specification of each goods name in the catalogue.
    std::map<std::string, std::array<std::string, 4>> catalogue_;
    std::string renamed_from_;
    std::string now_;
    std::vector<std::string> warehouses_{"仓库", "门店", "二号库"};
    std::vector<std::string> customers_{"零售客户", "甲商店", "乙商店", "丙公司"};
    std::vector<std::string> suppliers_{"五金厂", "木材行", "电器城"};
    std::vector<Document> stored_;
    std::optional<Document> opening_;
    std::vector<Document> in_repair_;
    std::vector<Document> collected_;
    std::optional<Document> opening_cash_;
    std::vector<Document> opening_receivables_;
    std::vector<Document> opening_payables_;
};

}  // namespace

std::string year_script(std::uint64_t seed, int steps, int stray_step) {
    return Shop(seed, steps, stray_step).script(seed);
}

}  // namespace year
