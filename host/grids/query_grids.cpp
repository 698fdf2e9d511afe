/*
 * Defines the grids that list and total what the books already hold: income and expense, stock by
 * category, transfers and returns. No definition here names an update table, and shown() locks its
 * cells, so the grids only read. Most are put together from shared pieces: goods() for the goods
 * attributes, range() for the dates, add_lines() for one document's lines. Returns are stored
 * negative and are turned round either in the select or, in the mixed income list, by a computed
 * column; doing both would bring the minus back.
 */
#include "host/grids/query_grids.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/vocabulary.h"
#include "runtime/datawindow/builder.h"
#include "runtime/datawindow/expression.h"
#include "runtime/datawindow/library.h"

namespace host {
namespace {

using rt::dw::Column;
using rt::dw::ColumnType;

// Two decimals are shown at least and four at most: 12.5 shows as 12.50, and 1.2345 shows in full.
constexpr const char* money_format = "0.00##";

// A list wider than a portrait page prints across, on paper and in the workbook alike.
const rt::dw::PrintSetup wide{.orientation = 1};

// The protect expression is the constant "1", so the cell is locked in every row. Text and integer
// columns get no format.
Column shown(std::string name, std::string heading, int width, ColumnType type = ColumnType::text) {
    Column c{.name = std::move(name), .type = type, .heading = std::move(heading), .width = width, .protect = "1"};
    if (type == ColumnType::decimal) c.format = money_format;
    if (type == ColumnType::datetime) c.format = "yyyy-mm-dd hh:mm";
    return c;
}

// For values that an expression or other code needs from the row but the list does not show.
Column kept(std::string name, ColumnType type = ColumnType::text) {
    return Column{.name = std::move(name), .type = type, .visible = false};
}

// What a document did to the money of its group. A return is stored negative and moves money the
// other way from its sale or purchase, so its amounts count turned round; every other document
// counts as stored, a sale below zero below zero, so that the total is the group's true sum.
rt::dw::ComputeSpec moved(std::string name, const std::string& of, std::string heading, bool visible = true) {
    // The test needs a types column in the same grid. A return stored as -120 gives 120, while a
    // sale stored as -30 stays -30.
    const std::string returns =
        "types = " + rt::dw::quote(kinds::sales_return) + " or types = " + rt::dw::quote(kinds::purchase_return);
    return {.name = std::move(name),
            .expression = "if(" + returns + ", -" + of + ", " + of + ")",
            .heading = std::move(heading),
            .width = 100,
            .format = money_format,
            .visible = visible};
}

// The caller supplies nine arguments: the two ends of the period, both included, and seven
// document types. All seven placeholders are in the select, so a choice of fewer types still has
// to give each one a value.
void add_in_out_query() {
    std::vector<rt::dw::Argument> arguments{{"start", ColumnType::datetime}, {"end", ColumnType::datetime}};
    std::string kinds;
    // Builds the arguments and the text of the in-list side by side, ending as ":k1, :k2" and so
    // on to ":k7". Only the first goes without a comma, and the names in both must agree.
    for (int k = 1; k <= 7; ++k) {
        arguments.push_back({"k" + std::to_string(k), ColumnType::text});
        kinds += (k > 1 ? ", :k" : ":k") + std::to_string(k);
    }
    // The two stored amounts are kept out of sight because the computed columns show them with
    // their sign put right. compute_2 and compute_3 use the same expression under different
    // headings, and the latter is built hidden though it has a total of its own.
    rt::dw::library::add(rt::dw::build({
        .name = "dw_report_in_out_query",
        .query = "select rq, types, khmc, account_rec, ready_money, ywy, empname, bh from doc_ledger"
                 " where rq >= :start and rq <= :end and types in (" +
                 kinds + ") order by rq, bh",
        .arguments = std::move(arguments),
        .columns = {shown("rq", "日期", 110, ColumnType::datetime), shown("types", "单据类型", 70),
                    shown("khmc", "单位名称", 110), kept("account_rec", ColumnType::decimal),
                    kept("ready_money", ColumnType::decimal), shown("ywy", "经办人", 80),
                    shown("empname", "操作员", 80), shown("bh", "单据编号", 110)},
        .computes = {moved("compute_1", "account_rec", "单据金额"), moved("compute_2", "ready_money", "收入金额"),
                     moved("compute_3", "ready_money", "支出金额", false)},
        .totals = {{.under = "compute_1"}, {.under = "compute_2"}, {.under = "compute_3"}},
        .title = "收支单据查询",
        .subtitle = true,
        .print = wide,
    }));
}

void add_stock_query() {
    rt::dw::library::add(rt::dw::build({.name = "dw_ware_stock_splb",
                                        .query = "select splb from splb_ml order by splb",
                                        .columns = {shown("splb", "商品分类", 120)}}));
    // One row per goods item and warehouse that moves name, with the attributes of the catalogue's
    // first row of that name; an empty category means every goods item. The stock and the latest
    // move come from the totals the books keep, not from summing every move.
    const std::string query =
        "select * from (select c.splb splb, c.splb spfl, t.spmc spmc, c.spbh spbh, c.spys spys, c.ggxh ggxh,"
        " c.spdw spdw, t.mdmc mdmc, t.sl sl, '0' je, '' flag1, t.last_move last_move from stock_totals t"
        " left join commod c on c.id = (select min(f.id) from commod f where f.spmc = t.spmc))"
        " where :splb = '' or splb = :splb order by spmc, mdmc";
    // The left join keeps goods whose name is not in the catalogue, with null attributes. They
    // show when the category is empty, but drop out once one is chosen, because null equals no
    // category. Taking the lowest catalogue id keeps a name entered twice from doubling its stock
    // row. The select gives je and flag1 as the constants '0' and ''. The inner select is wrapped
    // so that the filter can use the name splb.
    rt::dw::library::add(rt::dw::build({
        .name = "dw_stock_sales_query_splb",
        .query = query,
        .arguments = {{"splb", ColumnType::text}},
        .columns = {shown("splb", "分类", 80), kept("spfl"), shown("spmc", "商品名称", 120), shown("spbh", "货号", 70),
                    shown("spys", "颜色", 60), shown("ggxh", "规格", 70), shown("spdw", "单位", 50),
                    shown("mdmc", "仓库", 70), shown("sl", "库存数量", 80, ColumnType::decimal),
                    shown("je", "库存金额", 90, ColumnType::decimal), shown("flag1", "库存状态", 80),
                    // The latest move of the goods in the warehouse, which its status is judged by.
                    kept("last_move", ColumnType::datetime)},
        .totals = {{.under = "sl", .name = "compute_2"}, {.under = "je", .name = "compute_3"}},
        .title = "库存分类统计",
        .print = wide,
    }));
}

// The names must match the :start and :end in the selects, which count both ends as inside the
// period.
std::vector<rt::dw::Argument> range() { return {{"start", ColumnType::datetime}, {"end", ColumnType::datetime}}; }

void add(const rt::dw::GridSpec& spec) { rt::dw::library::add(rt::dw::build(spec)); }

// The goods of a line; the money columns follow, then the warehouse.
std::vector<Column> goods(std::vector<Column> money, std::vector<Column> after) {
    // These names serve as select names too when the result goes to add_lines, so the table there
    // must have all six.
    std::vector<Column> columns{shown("spmc", "商品名称", 100), shown("spbh", "货号", 70), shown("splb", "分类", 60),
                                shown("ggdw", "单位", 50),      shown("ggxh", "规格", 70), shown("spys", "颜色", 60)};
    for (auto& c : money) columns.push_back(std::move(c));
    for (auto& c : after) columns.push_back(std::move(c));
    return columns;
}

// A return's lines are stored negative; `negated` names the columns shown as what went back.
void add_lines(std::string name, const std::string& table, std::vector<Column> columns,
               const std::vector<std::string>& totals, const std::vector<std::string>& negated = {}) {
    std::string select;
    for (const Column& c : columns) {
        const bool negate = std::find(negated.begin(), negated.end(), c.name) != negated.end();
        // A negated column is subtracted from '0' and keeps its own name as alias, so the grid
        // still finds it: jhsl becomes "decimal_sub('0', jhsl) jhsl", and a stored -5 comes out as
        // 5.
        select += (select.empty() ? "" : ", ") + (negate ? "decimal_sub('0', " + c.name + ") " + c.name : c.name);
    }
    // The select text has to be complete by now, since the columns it was built from are moved
    // away here.
    rt::dw::GridSpec spec{.name = std::move(name),
                          .query = "select " + select + " from " + table + " where bh = :bh order by idbh",
                          .arguments = {{"bh", ColumnType::text}},
                          .columns = std::move(columns),
                          .print = wide};
    for (auto& t : totals) spec.totals.push_back({.under = t});
    add(spec);
}

Column money(std::string name, std::string heading) {
    return shown(std::move(name), std::move(heading), 80, ColumnType::decimal);
}

void add_transfer_register() {
    // The transfers are read from their lines alone, so grouping by bh makes one row per document.
    // Date, warehouses and operator are taken with min(), which gives the shared value when the
    // lines agree, and hs counts the lines.
    add({.name = "dw_ware_stock_remove_dj",
         .query = "select bh, min(rq) rq, '库存调拨' types, min(mdmc1) mdmc1, min(mdmc2) mdmc2, count(*) hs,"
                  " min(empname) empname from transfer_lines where rq >= :start and rq <= :end group by bh"
                  " order by rq, bh",
         .arguments = range(),
         .columns = {shown("bh", "单据编号", 120), shown("rq", "日期", 140, ColumnType::datetime), kept("types"),
                     shown("mdmc1", "调出仓库", 100), shown("mdmc2", "调入仓库", 100),
                     shown("hs", "行数", 60, ColumnType::integer), shown("empname", "操作员", 80)},
         .title = "库存调拨单"});
    add_lines("dw_ware_stock_remove_lines", "transfer_lines",
              goods({money("spjj", "进价"), money("dbsl", "调拨数量"), money("dbje", "金额")},
                    {shown("mdmc1", "调出仓库", 90), shown("mdmc2", "调入仓库", 90)}),
              {"dbsl", "dbje"});
    // The history lists the lines of all transfers in the period, in document order. Quantity and
    // value are totalled; the purchase price is not, as a sum of prices says nothing.
    add({.name = "dw_ware_stock_remove_h",
         .query = "select rq, bh, spmc, spbh, splb, ggdw, ggxh, spys, spjj, dbsl, dbje, mdmc1, mdmc2 from"
                  " transfer_lines where rq >= :start and rq <= :end order by rq, bh, idbh",
         .arguments = range(),
         .columns =
             [] {
                 // Date and number come before the goods block, so the list is put together here
                 // in the order of the select.
                 std::vector<Column> c{shown("rq", "日期", 140, ColumnType::datetime), shown("bh", "单据编号", 120)};
                 for (auto& g : goods({money("spjj", "进价"), money("dbsl", "调拨数量"), money("dbje", "金额")},
                                      {shown("mdmc1", "调出仓库", 90), shown("mdmc2", "调入仓库", 90)}))
                     c.push_back(std::move(g));
                 return c;
             }(),
         .totals = {{.under = "dbsl"}, {.under = "dbje"}},
         .title = "库存调拨明细"});
}

// A return's amounts are stored negative; the registers show what went back, as magnitudes.
void add_return_register(std::string name, const std::string& head, const std::string& kind, bool amounts) {
    std::vector<Column> columns{shown("bh", "单据编号", 120), shown("rq", "日期", 140, ColumnType::datetime),
                                kept("types"), shown("khmc", "单位名称", 180)};
    // The kind is placed between quotes in the select, so it must not contain a quote itself. With
    // "单" added it is also the title, such as 库存退货单.
    std::string select = "select bh, rq, '" + kind + "' types, khmc";
    // Columns and select grow together: with amounts false, neither mentions the two money fields,
    // so a head table without them can be used.
    if (amounts) {
        columns.push_back(money("account_rec", "退货金额"));
        columns.push_back(money("ready_money", "退款金额"));
        select += ", decimal_sub('0', account_rec) account_rec, decimal_sub('0', ready_money) ready_money";
    }
    columns.push_back(shown("ywy", "经办人", 80));
    columns.push_back(shown("empname", "操作员", 80));
    add({.name = std::move(name),
         .query = select + ", ywy, empname from " + head + " where rq >= :start and rq <= :end order by rq, bh",
         .arguments = range(),
         .columns = std::move(columns),
         .title = kind + "单",
         .print = wide});
}

// Each money entry pairs a source expression with the column that shows it. The expression must
// use the alias l for the lines or h for the head, and any change of sign is written into it by
// the caller.
void add_return_history(std::string name, const std::string& head, const std::string& lines, const std::string& kind,
                        const std::vector<std::pair<std::string, Column>>& money) {
    std::vector<Column> columns{shown("rq", "日期", 140, ColumnType::datetime), shown("bh", "单据编号", 120),
                                shown("khmc", "单位名称", 150)};
    std::vector<Column> amounts;
    // What went back, in quantity and in money, is summed under the lines as a transfer's history
    // sums what moved; the price before them is not.
    std::vector<rt::dw::TotalSpec> totals;
    std::string select =
        "select h.rq rq, h.bh bh, h.khmc khmc, l.spmc spmc, l.spbh spbh, l.splb splb, l.ggdw ggdw,"
        " l.ggxh ggxh, l.spys spys";
    for (auto& [source, column] : money) {
        select += ", " + source + " " + column.name;
        // This test must come before the push below. On the first entry amounts is still empty, so
        // the price gets no total; the entries after it do. The price therefore has to be passed
        // first.
        if (!amounts.empty()) totals.push_back({.under = column.name});
        amounts.push_back(column);
    }
    for (auto& g : goods(std::move(amounts), {shown("mdmc", "仓库", 70)})) columns.push_back(std::move(g));
    // The list stays empty unless :kind equals this grid's own kind. :goods is a like pattern, so
    // "%" lets through every line that has a goods name. The test :n = :n holds for any n but
    // null, so it uses the argument without narrowing the list.
    add({.name = std::move(name),
         .query =
             select + ", l.mdmc mdmc from " + lines + " l join " + head + " h on h.bh = l.bh where :kind = '" + kind +
             "' and h.rq >= :start and h.rq <= :end and l.spmc like :goods and :n = :n order by h.rq, h.bh, l.idbh",
         .arguments = {{"kind", ColumnType::text},
                       {"start", ColumnType::datetime},
                       {"end", ColumnType::datetime},
                       {"goods", ColumnType::text},
                       {"n", ColumnType::integer}},
         .columns = std::move(columns),
         .totals = std::move(totals),
         .title = kind + "明细",
         .print = wide});
}

void add_return_registers() {
    // The stock return register passes false and lists no money; the sales return register shows
    // what was returned and what was paid back.
    add_return_register("dw_ware_stock_reback_dj", "stock_reback_head", "库存退货", false);
    add_return_register("dw_ware_sales_reback_dj", "sales_reback_head", "销售退货", true);
    add_lines(
        "dw_ware_stock_reback_lines", "stock_reback_lines",
        goods({money("spjj", "进价"), money("jhsl", "退货数量"), money("ysje", "金额")}, {shown("mdmc", "仓库", 70)}),
        {"jhsl", "ysje"}, {"jhsl", "ysje"});
    // The cost column xscb is turned round like quantity and amount but gets no total.
    add_lines("dw_ware_sales_reback_lines", "sales_reback_lines",
              goods({money("spsj", "单价"), money("xssl", "退货数量"), money("xsje", "金额"), money("xscb", "成本价")},
                    {shown("mdmc", "仓库", 70)}),
              {"xssl", "xsje"}, {"xssl", "xsje", "xscb"});
    // The amount is stored as ysje and shown here under the name jhje, so code that reads this
    // grid must ask for jhje.
    add_return_history("dw_ware_stock_reback_h", "stock_reback_head", "stock_reback_lines", "库存退货",
                       {{"l.spjj", money("spjj", "进价")},
                        {"decimal_sub('0', l.jhsl)", money("jhsl", "退货数量")},
                        {"decimal_sub('0', l.ysje)", money("jhje", "金额")}});
    add_return_history("dw_ware_sales_reback_h", "sales_reback_head", "sales_reback_lines", "销售退货",
                       {{"l.spsj", money("spsj", "单价")},
                        {"decimal_sub('0', l.xssl)", money("xssl", "退货数量")},
                        {"decimal_sub('0', l.xsje)", money("xsje", "金额")}});
}

}  // namespace

// Takes no arguments and returns nothing: its whole effect is on the library, where other code
// finds the grids by name.
void add_query_grids() {
    add_in_out_query();
    add_stock_query();
    add_transfer_register();
    add_return_registers();
}

}  // namespace host
