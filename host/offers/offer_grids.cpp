/*
 * Registers the grid definitions of quotations and purchase orders in the DataWindow library,
 * where windows find them by name. Each kind gets four: the editable lines, the list of saved
 * documents, the read-only lines under that list, and the print. The two kinds differ only in
 * tables, captions and money columns, so shared helpers build each pair. Column names here must
 * agree with the tables, and with the cost columns that the list window hides by name.
 */
#include "host/offers/offer_grids.h"

#include <string>
#include <utility>
#include <vector>

#include "host/grids/column_lists.h"
#include "host/prints/document_print.h"
#include "runtime/datawindow/builder.h"
#include "runtime/datawindow/library.h"

namespace host {
namespace {

using rt::dw::Column;
using rt::dw::ColumnType;

// The save's check reads the goods name as column 1 and the price, quantity and amount as 4 to 6.
void add_lines(std::string name, const std::string& table, std::vector<Column> money) {
    std::vector<Column> columns{text_column("spmc", "商品名称", 180, names_from("dw_ware_stock_spmc", "spmc")),
                                text_column("spbh", "货号", 80),
                                text_column("splb", "分类", 80, names_from("dw_splb_list", "splb"))};
    // Inserted straight after the three goods columns, so for a quotation `spsj` is column 4,
    // `xssl` 5 and `xsje` 6. A column added before this point would shift them away from the
    // positions the save's check reads.
    columns.insert(columns.end(), money.begin(), money.end());
    for (auto column :
         {text_column("sptm", "条码", 110), text_column("ggdw", "单位", 50, names_from("dw_ggdw_list", "ggdw")),
          text_column("ggxh", "规格", 80), text_column("spys", "颜色", 60),
          text_column("mdmc", "仓库", 80, names_from("dw_mdmc_list", "mdmc")), kept_column("bh", ColumnType::text),
          kept_column("idbh", ColumnType::integer)})
        columns.push_back(std::move(column));
    // An offer is priced line by line: its lines show no total, and the save keeps it with the header.
    const std::string columns_select = select_of(columns);
    // `update_table` names the table the query reads, so edits go back to where the lines came
    // from. Ordering by `idbh` gives the lines of a document a fixed order.
    rt::dw::library::add(rt::dw::build({
        .name = std::move(name),
        .query = "select " + columns_select + " from " + table + " where bh = :bh order by idbh",
        .arguments = {{"bh", ColumnType::text}},
        .update_table = table,
        .columns = std::move(columns),
    }));
}

// The saved documents of a period, each with the total it was saved with, newest first.
void add_list(std::string name, std::string title, const std::string& head, std::string partner) {
    std::vector<Column> columns = read_only(
        {text_column("bh", "单据编号", 110),
         Column{.name = "rq", .type = ColumnType::datetime, .heading = "日期", .width = 90, .format = "yyyy-mm-dd"},
         text_column("khmc", std::move(partner), 200), number_column("je", "金额", 100),
         text_column("ywy", "经办人", 80), text_column("empname", "制单", 80), text_column("demo", "备注", 200)});
    // The query is written by hand, so its seven columns must keep the order of the list above.
    // Both ends of the period are included: an `:end` at midnight would miss documents later that
    // day, so the caller passes a last day that is whole. Documents with equal `rq` fall back to
    // `bh`, highest first.
    rt::dw::library::add(rt::dw::build({
        .name = std::move(name),
        .query = "select h.bh, h.rq, h.khmc, h.je, h.ywy, h.empname, h.demo from " + head +
                 " h where h.rq >= :begin and h.rq <= :end order by h.rq desc, h.bh desc",
        .arguments = {{"begin", ColumnType::datetime}, {"end", ColumnType::datetime}},
        .columns = std::move(columns),
        .totals = {{.under = "je"}},
        .title = std::move(title),
        .print = {.orientation = 1},
    }));
}

// Differs from `add_lines` in naming no update table and making every column read-only: these
// lines are for looking at, and a document is amended in its own window. `bh` is only the
// retrieval argument here, not a column.
void add_list_lines(std::string name, const std::string& table, std::vector<Column> money) {
    std::vector<Column> columns{text_column("spmc", "商品名称", 180), text_column("spbh", "货号", 80),
                                text_column("ggxh", "规格", 80), text_column("spys", "颜色", 60),
                                text_column("ggdw", "单位", 50)};
    columns.insert(columns.end(), money.begin(), money.end());
    columns = read_only(std::move(columns));
    // Taken before `columns` is moved into the specification.
    const std::string columns_select = select_of(columns);
    rt::dw::library::add(rt::dw::build({
        .name = std::move(name),
        .query = "select " + columns_select + " from " + table + " where bh = :bh order by idbh",
        .arguments = {{"bh", ColumnType::text}},
        .columns = std::move(columns),
    }));
}

}  // namespace

void add_offer_grids() {
    const std::vector<Column> sales{number_column("spsj", "单价"), number_column("xssl", "数量"),
                                    number_column("xsje", "金额", 100)};
    // An operator whose costs are hidden loses `spjj` and `ysje` in the order list's lines by
    // these names; renaming one here means changing `offer_list.cpp` too.
    const std::vector<Column> purchase{number_column("spjj", "进价"), number_column("jhsl", "数量"),
                                       number_column("ysje", "金额", 100)};
    add_lines("dw_ware_sales_temp", "quotation_lines", sales);
    add_lines("dw_ware_stock_temp", "order_lines", purchase);
    add_list("d_quotation_list", "报价单列表", "quotation_head", "客户");
    add_list("d_order_list", "采购订货单列表", "order_head", "供货商");
    add_list_lines("d_quotation_list_lines", "quotation_lines", sales);
    add_list_lines("d_order_list_lines", "order_lines", purchase);

    // The slips put quantity before price, unlike the grids. `document_print` finds the amount by
    // position, as `money[2]`, and sums it for the total, so `xsje` must stay third.
    const std::vector<Column> sales_print{number_column("xssl", "数量", figure_width),
                                          number_column("spsj", "单价", figure_width),
                                          number_column("xsje", "金额", figure_width)};
    const std::vector<Column> purchase_print{number_column("jhsl", "数量", figure_width),
                                             number_column("spjj", "进价", figure_width),
                                             number_column("ysje", "金额", figure_width)};
    // With `offer` set, the total is summed from the lines, here `xsje` of `quotation_lines`,
    // instead of being read from the header, and the amount in words and the paid amount are left
    // out. That is why no paid caption is given.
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
