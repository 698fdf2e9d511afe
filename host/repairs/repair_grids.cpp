/*
 * Registers the grids in which a repair order is edited, listed and looked up, each under the name
 * its users ask the library for. One column list gives both the select and the grid's columns, so
 * the two cannot drift apart in order. The three grids of the order itself name an update table
 * and carry the order's number; the lists are read-only and name none. The status 取机 (collected)
 * divides the lists: the browser's take the orders without it, the history those with it.
 */
#include "host/repairs/repair_grids.h"

#include <string>
#include <vector>

#include "host/grids/column_lists.h"
#include "runtime/datawindow/builder.h"
#include "runtime/datawindow/library.h"

namespace host {
namespace {

using rt::dw::Column;
using rt::dw::ColumnType;

constexpr const char* time_format = "yyyy-mm-dd hh:mm";

Column moment(std::string name, std::string heading) {
    return Column{.name = std::move(name),
                  .type = ColumnType::datetime,
                  .heading = std::move(heading),
                  .width = 130,
                  .format = time_format};
}

// Columns the order's own windows keep to themselves: what is computed or set by the window.
Column fixed(Column column) {
    // The column stays in the select and in the grid, so the window can fill it; what it loses is
    // the operator's typing.
    column.protect = "1";
    return column;
}

// The device name is the fifth column: the save's check reads it by number.
std::vector<Column> head_columns() {
    // Counted from one: djbh 1, idbh 2, khmc 3, linkman 4, spmc 5. The two kept columns count too,
    // so a column put in or taken out before spmc shifts the number the check relies on; new ones
    // belong after it.
    return {kept_column("djbh", ColumnType::text),
            kept_column("idbh", ColumnType::integer),
            text_column("khmc", "客户", 200, names_from("dw_repair_partners", "khmc")),
            text_column("linkman", "联系人", 120),
            text_column("spmc", "机器名称", 200, names_from("dw_ware_stock_spmc", "spmc")),
            text_column("splb", "分类", 120, names_from("dw_splb_list", "splb")),
            text_column("spbh", "货号", 120),
            text_column("spys", "颜色", 120),
            text_column("ggxh", "型号", 120),
            text_column("tel", "电话", 120),
            text_column("demo", "故障及备注", 300),
            fixed(moment("rq_in", "收机时间")),
            fixed(moment("rq_out", "取机时间")),
            text_column("emp2", "经手人", 120),
            fixed(text_column("spflag", "类别", 60)),
            fixed(text_column("djflag", "状态", 60)),
            number_column("je_dep", "押金"),
            fixed(number_column("je_stuff", "材料费")),
            fixed(number_column("je_man", "工时费")),
            fixed(number_column("je_sum", "合计金额"))};
}

void add_order_grids() {
    auto head = head_columns();
    // Taken while `head` still holds its columns, since the build below moves them out. The same
    // order holds for every grid here that has a select text of its own.
    const std::string head_select = select_of(head);
    rt::dw::library::add(rt::dw::build({.name = "d_repair_head",
                                        .query = "select " + head_select + " from repair_head where djbh = :djbh",
                                        .arguments = {{"djbh", ColumnType::text}},
                                        .update_table = "repair_head",
                                        .columns = std::move(head),
                                        .style = rt::dw::Style::freeform}));

    // The parts and the labour are totalled in the head (材料费, 工时费): their lines show no total, and a
    // parts line no amount of its own.
    std::vector<Column> parts{text_column("spmc", "材料名称", 150), number_column("sl", "数量"),
                              number_column("je", "单价"), kept_column("djbh", ColumnType::text),
                              kept_column("idbh", ColumnType::integer)};
    // djbh is read back as a column although the query already chooses by it: a new line has to be
    // saved with its order's number, or the next retrieve would not find it. idbh sets the order
    // in which the lines show.
    const std::string parts_select = select_of(parts);
    rt::dw::library::add(
        rt::dw::build({.name = "d_repair_parts",
                       .query = "select " + parts_select + " from repair_parts where djbh = :djbh order by idbh",
                       .arguments = {{"djbh", ColumnType::text}},
                       .update_table = "repair_parts",
                       .columns = std::move(parts)}));

    // Labour has no quantity, so je is the whole charge of the line. The printed sheets follow
    // this: they select null as its quantity and take je as the amount, where a part with sl 2 and
    // je 15 comes to 30.
    std::vector<Column> labour{text_column("spmc", "维修项目", 220), number_column("je", "工时费", 90),
                               kept_column("djbh", ColumnType::text), kept_column("idbh", ColumnType::integer)};
    const std::string labour_select = select_of(labour);
    rt::dw::library::add(
        rt::dw::build({.name = "d_repair_labour",
                       .query = "select " + labour_select + " from repair_labour where djbh = :djbh order by idbh",
                       .arguments = {{"djbh", ColumnType::text}},
                       .update_table = "repair_labour",
                       .columns = std::move(labour)}));

    // The partners of every kind, which the header chooses from beside the goods and categories that
    // the trade documents list.
    auto list = [](std::string name, std::string query, Column column) {
        // No update table and no arguments: such a list serves for choosing and is never written
        // back.
        rt::dw::library::add(rt::dw::build({.name = std::move(name), .query = std::move(query), .columns = {column}}));
    };
    // The name and the column must match what head_columns gives to names_from for the customer. A
    // customer entered under several kinds appears once, because of the distinct.
    list("dw_repair_partners", "select distinct khmc from clientml order by khmc", text_column("khmc", "客户", 200));
}

std::vector<Column> list_columns() {
    // Each name must be a column of repair_head, as the select is made from this list. je_sum has
    // to stay, because the list puts its total under it.
    return read_only({text_column("djbh", "单据编号", 110), moment("rq_in", "收机时间"),
                      text_column("khmc", "客户", 140), text_column("linkman", "联系人", 80),
                      text_column("tel", "电话", 100), text_column("spmc", "机器名称", 140),
                      text_column("djflag", "状态", 50), number_column("je_sum", "合计金额", 90),
                      text_column("emp2", "经手人", 80)});
}

std::vector<Column> history_columns() {
    // Beside the intake time it has rq_out, the time of collection, and the three sums je_stuff,
    // je_man and je_sum, which d_repair_history totals by name.
    return read_only({text_column("djbh", "单据编号", 110), moment("rq_in", "收机时间"), moment("rq_out", "取机时间"),
                      text_column("khmc", "客户", 140), text_column("linkman", "联系人", 80),
                      text_column("spmc", "机器名称", 140), number_column("je_stuff", "材料费"),
                      number_column("je_man", "工时费"), number_column("je_sum", "合计金额", 90),
                      text_column("emp2", "经手人", 80)});
}

// The lists of the browser and the history. Given "取机", the browser's lists leave the collected
// orders out, so that every order still in the shop can be found; the history shows only those.
void add_list_grids() {
    // The argument is the status to leave out, not the one to show: with 取机 an order in any other
    // status is listed, while some other status given here would bring the collected orders in.
    auto columns = list_columns();
    const std::string columns_select = select_of(columns);
    rt::dw::library::add(
        rt::dw::build({.name = "d_repair_list",
                       .query = "select " + columns_select + " from repair_head where djflag <> :djflag order by djbh",
                       .arguments = {{"djflag", ColumnType::text}},
                       .columns = std::move(columns),
                       .totals = {{.under = "je_sum"}},
                       .title = "维修单列表",
                       .print = {.orientation = 1}}));

    // Here the argument is the status wanted, the reverse of the list above. Orders taken in at
    // the same time follow one another by number, so the sequence is the same at each retrieve.
    auto history = history_columns();
    const std::string history_select = select_of(history);
    rt::dw::library::add(rt::dw::build(
        {.name = "d_repair_history",
         .query = "select " + history_select + " from repair_head where djflag = :djflag order by rq_in, djbh",
         .arguments = {{"djflag", ColumnType::text}},
         .columns = std::move(history),
         .totals = {{.under = "je_stuff"}, {.under = "je_man"}, {.under = "je_sum"}},
         .title = "维修历史",
         .print = {.orientation = 1}}));

    // Device names of the orders of a status; "取机", as for the order list, means every order
    // still in the shop.
    rt::dw::library::add(
        rt::dw::build({.name = "d_repair_names",
                       .query = "select distinct spmc from repair_head where (djflag = :djflag) <> (:djflag = '取机') "
                                "order by spmc",
                       .arguments = {{"djflag", ColumnType::text}},
                       .columns = read_only({text_column("spmc", "机器名称", 160)})}));
    // The statuses come from the orders themselves, so one that no order has at the moment is not
    // offered. Any status found here makes the second half of the name query's test above false,
    // and that query then keeps the orders of that status; 取机 makes it true and turns the test
    // round.
    rt::dw::library::add(
        rt::dw::build({.name = "d_repair_states",
                       .query = "select distinct djflag from repair_head where djflag <> '取机' order by djflag",
                       .columns = read_only({text_column("djflag", "维修状态", 160)})}));

    // The read-only twin of d_repair_parts. It has no djbh or idbh column, since nothing is saved
    // from it; the query can still choose and sort by them without selecting them.
    std::vector<Column> parts = read_only(
        {text_column("spmc", "材料名称", 120), number_column("sl", "数量", 60), number_column("je", "单价", 70)});
    const std::string parts_select = select_of(parts);
    rt::dw::library::add(
        rt::dw::build({.name = "d_repair_parts_list",
                       .query = "select " + parts_select + " from repair_parts where djbh = :djbh order by idbh",
                       .arguments = {{"djbh", ColumnType::text}},
                       .columns = std::move(parts)}));
    // As with the parts, the lines keep the sequence of the editable grid by sorting on idbh.
    std::vector<Column> labour = read_only({text_column("spmc", "维修项目", 150), number_column("je", "工时费", 70)});
    const std::string labour_select = select_of(labour);
    rt::dw::library::add(
        rt::dw::build({.name = "d_repair_labour_list",
                       .query = "select " + labour_select + " from repair_labour where djbh = :djbh order by idbh",
                       .arguments = {{"djbh", ColumnType::text}},
                       .columns = std::move(labour)}));
}

}  // namespace

// Program::start calls this at every start, unlike the loading of the libraries, so within one
// process the same names can be added to the library again.
void add_repair_grids() {
    add_order_grids();
    add_list_grids();
    add_repair_prints();
}

}  // namespace host
