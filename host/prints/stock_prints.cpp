// The prints of the stock documents that leave a warehouse's hands: a transfer, a material issue
// and a finished-goods receipt. They have no partner and pay nothing; their total is the value
// of the goods at the prices of their lines, in figures: no money changes hands.
#include "host/grids/columns.h"
#include "host/prints/document_print.h"
#include "runtime/datawindow/library.h"

namespace host {
namespace {

rt::dw::Column money(std::string name, std::string heading) {
    return number_column(std::move(name), std::move(heading), figure_width);
}

// The header a print reads: the document's number, date, operator and remark.
std::string head_of(const std::string& head) {
    return "(select bh, rq, null as khmc, null as ywy, empname, demo from " + head + ")";
}

}  // namespace

void add_stock_prints() {
    // A transfer has no header: its lines carry its date and operator, and the warehouses go from
    // one to the other on each line.
    rt::dw::library::add(document_print({
        .name = "dw_print_transfer",
        .title = "仓 库 调 拨 单",
        .head_table = "(select bh, max(rq) as rq, null as khmc, null as ywy, max(empname) as empname"
                      " from transfer_lines group by bh)",
        .line_table = "(select bh, idbh, spmc, ggxh, spys, ggdw, mdmc1 || ' → ' || mdmc2 as mdmc, spjj, dbsl, dbje"
                      " from transfer_lines)",
        .money = {money("dbsl", "数量"), money("spjj", "进价"), money("dbje", "金额")},
        .offer = true,
        .remark = false,
    }));
    const std::vector<rt::dw::Column> production{money("jhsl", "数量"), money("spjj", "单价"), money("ysje", "金额")};
    for (auto [name, title] : {std::pair{"dw_print_material_issue", "领 料 出 库 单"},
                               std::pair{"dw_print_finished_goods", "成 品 入 库 单"}})
        rt::dw::library::add(document_print({
            .name = name,
            .title = title,
            .head_table = head_of("ware_stock_struct_head"),
            .line_table = "ware_stock_struct_line",
            .money = production,
            .offer = true,
        }));
}

}  // namespace host
