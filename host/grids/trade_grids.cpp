#include "host/grids/trade_grids.h"

#include "host/grids/columns.h"
#include "host/grids/stock_grids.h"
#include "host/lookups/client_query.h"
#include "host/lookups/lookup_window.h"
#include "host/prints/document_print.h"

#include <string>
#include <utility>

#include "runtime/datawindow/builder.h"
#include "runtime/datawindow/library.h"

namespace host {
namespace {

using rt::dw::Column;
using rt::dw::ColumnType;

Column text(std::string name, std::string heading, int width, rt::dw::EditStyle edit = {}) {
    return text_column(std::move(name), std::move(heading), width, std::move(edit));
}

Column number(std::string name, std::string heading, int width = 80) {
    return number_column(std::move(name), std::move(heading), width);
}

// The document's number and line number are kept in the grid and stored, never shown.
Column kept(std::string name, ColumnType type) {
    return Column{.name = std::move(name), .type = type, .visible = false};
}

// A list of names that a cell chooses from; the operator may type a new one.
rt::dw::EditStyle names(std::string list, const std::string& column) {
    return rt::dw::dddw(std::move(list), column, column);
}

Column goods() { return text("spmc", "商品名称", 180, names("dw_ware_stock_spmc", "spmc")); }

// The goods attributes after the money columns, in the order the grids show them.
std::vector<Column> attributes() {
    return {text("ggdw", "单位", 50, names("dw_ggdw_list", "ggdw")),
            text("ggxh", "规格", 80),
            text("spys", "颜色", 60),
            text("mdmc", "仓库", 80, names("dw_mdmc_list", "mdmc")),
            text("spdemo", "备注", 120),
            kept("bh", ColumnType::text),
            kept("idbh", ColumnType::integer)};
}

std::vector<Column> head_of_line() {
    return {goods(), text("spbh", "货号", 80), text("sptm", "条码", 110),
            text("splb", "分类", 80, names("dw_splb_list", "splb"))};
}

void add_lines(std::string name, const std::string& table, std::vector<Column> money) {
    std::vector<Column> columns = head_of_line();
    columns.insert(columns.end(), money.begin(), money.end());
    for (auto& column : attributes()) columns.push_back(std::move(column));
    std::string select;
    for (const auto& column : columns) select += (select.empty() ? "" : ", ") + column.name;
    // The document's total stands in its header, as its save and its posting read it; the lines
    // show none of their own, which would disagree with it while a line is being typed.
    rt::dw::library::add(rt::dw::build({
        .name = std::move(name),
        .query = "select " + select + " from " + table + " where bh = :bh order by idbh",
        .arguments = {{"bh", ColumnType::text}},
        .columns = std::move(columns),
    }));
}

void add_list(std::string name, std::string query, std::vector<Column> columns) {
    rt::dw::library::add(
        rt::dw::build({.name = std::move(name), .query = std::move(query), .columns = std::move(columns)}));
}

}  // namespace

void add_trade_grids() {
    // Sales lines: price, quantity, amount and cost at 5 to 8; a return's quantity comes first, at 5.
    add_lines("dw_ware_sales", "sales_lines",
              {number("spsj", "单价"), number("xssl", "数量"), number("xsje", "金额", 100), number("xscb", "成本价")});
    add_lines(
        "dw_ware_sales_reback", "sales_reback_lines",
        {number("xssl", "退货数量"), number("spsj", "单价"), number("xsje", "金额", 100), number("xscb", "成本价")});
    // Purchase lines: price, quantity and amount at 5 to 7, a return's quantity at 6.
    add_lines("dw_ware_stock", "purchase_lines",
              {number("spjj", "进价"), number("jhsl", "数量"), number("ysje", "金额", 100)});
    add_lines("dw_ware_stock_reback", "stock_reback_lines",
              {number("spjj", "进价"), number("jhsl", "退货数量"), number("ysje", "金额", 100)});

    // The goods names of every drop-down; the category lets a document narrow the list.
    add_list("dw_ware_stock_spmc",
             "select distinct spmc, splb from commod where spmc is not null and spmc <> '' "
             "order by spmc collate gbk",
             {text("spmc", "商品名称", 180), text("splb", "分类", 80)});
    add_list("dw_ggdw_list", "select ggdw from ggdw_ml order by ggdw", {text("ggdw", "单位", 60)});
    add_list("dw_mdmc_list", "select mdmc from mdmc_ml order by mdmc", {text("mdmc", "仓库", 80)});
    add_list("dw_splb_list", "select splb from splb_ml order by splb", {text("splb", "分类", 80)});

    // The operators and the partners of one kind, which the header boxes list.
    add_list("dw_emp", "select empname from emp order by empid", {text("empname", "操作员", 100)});
    rt::dw::library::add(rt::dw::build({.name = "dw_clientml_flag",
                                        .query = "select khmc from clientml where flag = :flag order by khmc",
                                        .arguments = {{"flag", ColumnType::text}},
                                        .columns = {text("khmc", "单位名称", 200)}}));
}

void add_document_grids() {
    add_trade_grids();
    add_stock_grids();
    add_trade_prints();
    add_stock_prints();
    add_lookup_grids();
    add_client_query_grids();
}

}  // namespace host
