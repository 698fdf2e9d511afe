#include "host/offers/offer_grids.h"

#include <string>
#include <vector>

#include "host/prints/document_print.h"
#include "runtime/datawindow/builder.h"
#include "runtime/datawindow/library.h"

namespace host {
namespace {

using rt::dw::Column;
using rt::dw::ColumnType;

constexpr const char* money_format = "0.00##";

Column text(std::string name, std::string heading, int width, rt::dw::EditStyle edit = {}) {
    return Column{.name = std::move(name),
                  .type = ColumnType::text,
                  .heading = std::move(heading),
                  .width = width,
                  .edit = std::move(edit)};
}

Column money(std::string name, std::string heading, int width = 80) {
    return Column{.name = std::move(name),
                  .type = ColumnType::decimal,
                  .heading = std::move(heading),
                  .width = width,
                  .format = money_format};
}

Column kept(std::string name, ColumnType type) {
    return Column{.name = std::move(name), .type = type, .visible = false};
}

rt::dw::EditStyle names(std::string list, std::string column) { return rt::dw::dddw(list, column, column); }

std::string select_of(const std::vector<Column>& columns, const std::string& prefix = {}) {
    std::string select;
    for (const auto& column : columns) select += (select.empty() ? "" : ", ") + prefix + column.name;
    return select;
}

// The save's check reads the goods name as column 1 and the price, quantity and amount as 4 to 6.
void add_lines(std::string name, std::string table, std::vector<Column> money) {
    std::vector<Column> columns{text("spmc", "商品名称", 180, names("dw_ware_stock_spmc", "spmc")),
                                text("spbh", "货号", 80), text("splb", "分类", 80, names("dw_splb_list", "splb"))};
    columns.insert(columns.end(), money.begin(), money.end());
    for (auto column :
         {text("sptm", "条码", 110), text("ggdw", "单位", 50, names("dw_ggdw_list", "ggdw")), text("ggxh", "规格", 80),
          text("spys", "颜色", 60), text("mdmc", "仓库", 80, names("dw_mdmc_list", "mdmc")),
          kept("bh", ColumnType::text), kept("idbh", ColumnType::integer)})
        columns.push_back(std::move(column));
    const std::string amount = columns[5].name;
    rt::dw::library::add(rt::dw::build({
        .name = std::move(name),
        .query = "select " + select_of(columns) + " from " + table + " where bh = :bh order by idbh",
        .arguments = {{"bh", ColumnType::text}},
        .update_table = table,
        .columns = std::move(columns),
        .totals = {{.under = amount}},
    }));
}

std::vector<Column> read_only(std::vector<Column> columns) {
    for (auto& column : columns) column.protect = "1";
    return columns;
}

// The saved documents of a period, each with the total of its lines, newest first.
void add_list(std::string name, std::string title, std::string head, std::string lines, std::string amount,
              std::string partner) {
    std::vector<Column> columns = read_only(
        {text("bh", "单据编号", 110),
         Column{.name = "rq", .type = ColumnType::datetime, .heading = "日期", .width = 90, .format = "yyyy-mm-dd"},
         text("khmc", partner, 200), money("je", "金额", 100), text("ywy", "经办人", 80), text("empname", "制单", 80),
         text("demo", "备注", 200)});
    rt::dw::library::add(rt::dw::build({
        .name = std::move(name),
        .query = "select h.bh, h.rq, h.khmc, (select decimal_sum(l." + amount + ") from " + lines +
                 " l where l.bh = h.bh) je, h.ywy, h.empname, h.demo from " + head +
                 " h where h.rq >= :begin and h.rq < :end order by h.rq desc, h.bh desc",
        .arguments = {{"begin", ColumnType::date}, {"end", ColumnType::date}},
        .columns = std::move(columns),
        .totals = {{.under = "je"}},
        .title = std::move(title),
        .print = {.orientation = 1},
    }));
}

void add_list_lines(std::string name, std::string table, std::vector<Column> money) {
    std::vector<Column> columns{text("spmc", "商品名称", 180), text("spbh", "货号", 80), text("ggxh", "规格", 80),
                                text("spys", "颜色", 60), text("ggdw", "单位", 50)};
    columns.insert(columns.end(), money.begin(), money.end());
    columns = read_only(std::move(columns));
    rt::dw::library::add(rt::dw::build({
        .name = std::move(name),
        .query = "select " + select_of(columns) + " from " + table + " where bh = :bh order by idbh",
        .arguments = {{"bh", ColumnType::text}},
        .columns = std::move(columns),
    }));
}

}  // namespace

void add_offer_grids() {
    const std::vector<Column> sales{money("spsj", "单价"), money("xssl", "数量"), money("xsje", "金额", 100)};
    const std::vector<Column> purchase{money("spjj", "进价"), money("jhsl", "数量"), money("ysje", "金额", 100)};
    add_lines("dw_ware_sales_temp", "quotation_lines", sales);
    add_lines("dw_ware_stock_temp", "order_lines", purchase);
    add_list("d_quotation_list", "报价单列表", "quotation_head", "quotation_lines", "xsje", "客户");
    add_list("d_order_list", "采购订货单列表", "order_head", "order_lines", "ysje", "供货商");
    add_list_lines("d_quotation_list_lines", "quotation_lines", sales);
    add_list_lines("d_order_list_lines", "order_lines", purchase);

    const std::vector<Column> sales_print{
        Column{.name = "xssl", .type = ColumnType::decimal, .heading = "数量", .width = 100, .format = money_format},
        Column{.name = "spsj", .type = ColumnType::decimal, .heading = "单价", .width = 100, .format = money_format},
        Column{.name = "xsje", .type = ColumnType::decimal, .heading = "金额", .width = 100, .format = money_format}};
    const std::vector<Column> purchase_print{
        Column{.name = "jhsl", .type = ColumnType::decimal, .heading = "数量", .width = 100, .format = money_format},
        Column{.name = "spjj", .type = ColumnType::decimal, .heading = "进价", .width = 100, .format = money_format},
        Column{.name = "ysje", .type = ColumnType::decimal, .heading = "金额", .width = 100, .format = money_format}};
    rt::dw::library::add(document_print({.name = "dw_print_quotation",
                                         .title = "报 价 单",
                                         .head_table = "quotation_head",
                                         .line_table = "quotation_lines",
                                         .partner_caption = "客户",
                                         .money = sales_print,
                                         .offer = true}));
    rt::dw::library::add(document_print({.name = "dw_print_order",
                                         .title = "采 购 订 货 单",
                                         .head_table = "order_head",
                                         .line_table = "order_lines",
                                         .partner_caption = "供货商",
                                         .money = purchase_print,
                                         .offer = true}));
}

}  // namespace host
