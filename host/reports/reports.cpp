/*
 * Provides three report windows and the grids they show: the moves of one goods item, the sales of
 * a period, and the shop's money. offer_reports registers the windows' makers and add_report_grids
 * the grid definitions; a window finds its grid by name alone, so the names in both places must
 * agree. The constructors set up controls and handlers, and the open event connects the grids to
 * SQLCA, which has to come before any retrieve. Nothing here writes to the books: the grids have
 * no update table and their columns are protected.
 */
#include "host/reports/reports.h"

#include <string>
#include <vector>

#include "common/functions.h"
#include "common/globals.h"
#include "common/trade/customer_line.h"
#include "common/windows/date_range.h"
#include "runtime/datawindow/builder.h"
#include "runtime/datawindow/expression.h"
#include "runtime/datawindow/format.h"
#include "runtime/datawindow/library.h"
#include "runtime/objects/registry.h"
#include "runtime/services/grid_print.h"
#include "runtime/windows/application.h"
#include "runtime/windows/controls.h"
#include "runtime/windows/datawindow.h"
#include "runtime/windows/message_box.h"
#include "runtime/windows/window.h"

namespace host {
namespace {

using rt::dw::Column;
using rt::dw::ColumnType;

Column shown(std::string name, std::string heading, int width, ColumnType type = ColumnType::text) {
    Column c{.name = std::move(name), .type = type, .heading = std::move(heading), .width = width, .protect = "1"};
    if (type == ColumnType::decimal) c.format = "0.00##";
    if (type == ColumnType::datetime) c.format = "yyyy-mm-dd hh:mm";
    return c;
}

// Prints through the print choice where there is one, else at once.
void print_via_choice(const std::string& key, rt::dw::DataStore& grid) {
    // The key names the window, with the grid's name after a dot where one is meant. When the
    // choice window exists, `grid` is not used here at all; it is printed directly just where that
    // window is absent.
    if (rt::Registry::instance().has_window("w_printchoose"))
        rt::open("w_printchoose", key);
    else
        rt::print::print_grid(grid);
}

// The ins and outs of the goods item a list hands over in `gstr_parm`: its name in `parm1`, its
// warehouse in `parm2`.
class w_stock_sales_detail : public rt::Window {
  public:
    w_stock_sales_detail() : Window("w_stock_sales_detail") {
        set_title("进出仓库明细");
        preferred_size = {1000, 560};
        dw_1.set_dataobject("dw_stock_sales_detail");
        cb_1.set_text("打印");
        cb_2.set_text("关闭");
        on("open", [this] {
            fn::f_window_init(*this);
            // gstr_parm is shared by all windows, so its values are used up here in the open
            // event; no later handler reads them. The display texts serve the heading alone.
            const std::string goods = gstr_parm.parm1.display(), warehouse = gstr_parm.parm2.display();
            st_1.set_text("商品：" + goods + "    仓库：" + warehouse);
            dw_1.set_trans_object(SQLCA);
            // Set before the retrieve, so that the rows never stand on the screen with the price.
            if (gstr_rights.hide_cost == "Y") dw_1.modify("spjj.visible=0");
            // The values go by position to :spmc and :mdmc, as they were handed over and not as
            // display text. The query compares the warehouse with `is`, so a null here matches a
            // warehouse without a name, where `=` would match nothing.
            dw_1.retrieve({gstr_parm.parm1, gstr_parm.parm2});
        });
        cb_1.on("clicked", [this] { rt::print::print_grid(dw_1); });
        cb_2.on("clicked", [this] { close(); });
        layout(rt::Column{st_1, rt::Grow{dw_1}, rt::Row{rt::Space{}, cb_1, cb_2}});
    }
    // The controls are built after the Window base and before the constructor's body runs, which
    // is why the body can already set their texts and handlers. They register with the window in
    // the order of their declaration.
    rt::StaticText st_1{*this, "st_1"};
    rt::DataWindow dw_1{*this, "dw_1"};
    rt::Button cb_1{*this, "cb_1"};
    rt::Button cb_2{*this, "cb_2"};
};

// The sales of a period, from which one is printed again.
class w_ware_sales_query_dj : public rt::Window {
  public:
    w_ware_sales_query_dj() : Window("w_ware_sales_query_dj") {
        set_title("销售单查询");
        preferred_size = {1000, 580};
        dw_1.set_dataobject("dw_ware_sales_query_dj");
        // dw_2 never shows and is not in the layout: it holds the one sale being printed, while
        // dw_1 keeps the list.
        dw_2.set_visible(false);
        st_1.set_text("从");
        st_2.set_text("到");
        cb_1.set_text("查询");
        cb_2.set_text("打印销售单");
        cb_3.set_text("关闭");
        // Opening connects the list but does not fill it; rows come when cb_1 asks for a period.
        on("open", [this] {
            fn::f_window_init(*this);
            dw_1.set_trans_object(SQLCA);
        });
        // The event prints the single sale on the current row, through the hidden grid, and not
        // the list.
        on("printa4", [this] { print(); });
        cb_1.on("clicked", [this] { dw_1.retrieve(look::date_range(uo_1, uo_2).arguments()); });
        cb_2.on("clicked", [this] {
            // Rows count from 1, so 0 or less means that no sale is current and the button does
            // nothing.
            if (dw_1.get_row() > 0) print_via_choice("w_ware_sales_query_dj", dw_1);
        });
        cb_3.on("clicked", [this] { close(); });
        layout(rt::Column{rt::Row{st_1, uo_1, st_2, uo_2, cb_1, rt::Space{}}, rt::Grow{dw_1},
                          rt::Row{rt::Space{}, cb_2, cb_3}});
    }
    rt::StaticText st_1{*this, "st_1"};
    rt::DateControl uo_1{*this, "uo_1"};
    rt::StaticText st_2{*this, "st_2"};
    rt::DateControl uo_2{*this, "uo_2"};
    rt::Button cb_1{*this, "cb_1"};
    rt::DataWindow dw_1{*this, "dw_1"};
    rt::Button cb_2{*this, "cb_2"};
    rt::Button cb_3{*this, "cb_3"};
    rt::DataWindow dw_2{*this, "dw_2"};

  private:
    // The current sale as the sales window prints it.
    void print() {
        // Tested again here, since the event can come without the button's own test.
        const long row = dw_1.get_row();
        if (row < 1) return;
        // The sale's print is registered apart from this window's grids, so its absence is told to
        // the operator before dw_2 is pointed at it.
        if (!rt::dw::library::find("dw_print_sales")) {
            rt::message_box("提示", "没有销售单的打印格式!");
            return;
        }
        dw_2.set_dataobject("dw_print_sales");
        dw_2.set_trans_object(SQLCA);
        // A negative answer is a failed retrieve and ends the print. The customer line is set
        // after it, once the sale is in the grid; a sale without a customer name passes an empty
        // text.
        if (dw_2.retrieve({rt::Value(dw_1.get_item_string(row, "bh"))}) < 0) return;
        trade::show_customer_line(dw_2, dw_1.get_item_string(row, "khmc").value_or(""));
        rt::print::print_grid(dw_2);
    }
};

// What the shop has, owes and is owed: cash in hand, the balances by partner, and the sales of
// the chosen period in `dw_4`.
class w_report_in_ex : public rt::Window {
  public:
    w_report_in_ex() : Window("w_report_in_ex") {
        set_title("资金状况");
        preferred_size = {1150, 640};
        dw_2.set_dataobject("dw_report_receivables");
        dw_3.set_dataobject("dw_report_payables");
        dw_4.set_dataobject("dw_report_sales");
        st_1.set_text("从");
        st_2.set_text("到");
        cb_1.set_text("统计");
        cb_2.set_text("打印销售");
        cb_3.set_text("关闭");
        // Unlike the sales query, this window fills itself on opening, with the period its date
        // controls then hold.
        on("open", [this] {
            fn::f_window_init(*this);
            for (rt::DataWindow* grid : {&dw_2, &dw_3, &dw_4}) grid->set_trans_object(SQLCA);
            refresh();
        });
        // Prints the sales grid directly. The button below goes through the print choice instead,
        // under the key that names dw_4.
        on("printxsa4", [this] { rt::print::print_grid(dw_4); });
        cb_1.on("clicked", [this] { refresh(); });
        cb_2.on("clicked", [this] { print_via_choice("w_report_in_ex.dw_4", dw_4); });
        // What the dates choose is the sales of the period, which its print button prints too.
        set_main_list(dw_4);
        cb_3.on("clicked", [this] { close(); });
        layout(rt::Column{rt::Row{st_1, uo_1, st_2, uo_2, cb_1, rt::Space{}, st_3},
                          rt::Row{rt::Grow{dw_2}, rt::Grow{dw_3}}, rt::Grow{dw_4}, rt::Row{rt::Space{}, cb_2, cb_3}});
    }
    rt::StaticText st_1{*this, "st_1"};
    rt::DateControl uo_1{*this, "uo_1"};
    rt::StaticText st_2{*this, "st_2"};
    rt::DateControl uo_2{*this, "uo_2"};
    rt::Button cb_1{*this, "cb_1"};
    rt::StaticText st_3{*this, "st_3"};
    rt::DataWindow dw_2{*this, "dw_2"};
    rt::DataWindow dw_3{*this, "dw_3"};
    rt::DataWindow dw_4{*this, "dw_4"};
    rt::Button cb_2{*this, "cb_2"};
    rt::Button cb_3{*this, "cb_3"};

  private:
    // Reads everything anew, but the dates govern dw_4 alone: cash, receivables and payables are
    // the balances as they stand now, whatever period is chosen.
    void refresh() {
        const auto cash = SQLCA.select_one("select je from cash_balance");
        // No row, or a row with an empty amount, counts as zero and shows 0.00; 1234.5 shows as
        // 1,234.50.
        st_3.set_text(
            "现金余额：" +
            rt::dw::format_value(rt::Value(cash ? cash->front().as_num().or_zero() : rt::Decimal()), "#,##0.00"));
        dw_2.retrieve();
        dw_3.retrieve();
        // Read once and used for both the rows and the subtitle, so the printed period is the one
        // the sales were chosen by.
        const look::DateRange period = look::date_range(uo_1, uo_2);
        dw_4.retrieve(period.arguments());
        // The object exists because dw_report_sales is built with a subtitle. quote makes the text
        // a literal for modify, which would otherwise read it as part of its own syntax.
        dw_4.modify("report_subtitle.text=" + rt::dw::quote(period.text()));
    }
};

}  // namespace

// Each open gets a new window from its maker. The names are also those in the keys for the print
// choice, so a renamed window has to change in both.
void offer_reports(rt::Registry& registry) {
    registry.add_window("w_stock_sales_detail", [] { return std::make_unique<w_stock_sales_detail>(); });
    registry.add_window("w_ware_sales_query_dj", [] { return std::make_unique<w_ware_sales_query_dj>(); });
    registry.add_window("w_report_in_ex", [] { return std::make_unique<w_report_in_ex>(); });
}

void add_report_grids() {
    const auto add = [](const rt::dw::GridSpec& spec) { rt::dw::library::add(rt::dw::build(spec)); };
    // Shared by the two sales grids, whose queries name :start and :end. Both ends belong to the
    // period, as they compare with >= and <=.
    const std::vector<rt::dw::Argument> range{{"start", ColumnType::datetime}, {"end", ColumnType::datetime}};
    // One signed quantity becomes two columns: sl 5 gives rk 5 and leaves ck empty, sl -3 gives ck
    // 0 - (-3) = 3 and leaves rk empty, and zero fills neither. Both totals are therefore sums of
    // positive figures. Moves of the same time follow their id.
    add({.name = "dw_stock_sales_detail",
         // The warehouse's keys first, then the goods' moves under each: a goods item's moves in
         // every warehouse are many more than in one.
         .query = "select m.rq, m.types, m.bh, m.khmc, w.mdmc, case when decimal_cmp(m.sl, '0') > 0 then m.sl end rk,"
                  " case when decimal_cmp(m.sl, '0') < 0 then decimal_sub('0', m.sl) end ck, m.spjj"
                  " from move_warehouses w cross join stock_move_rows m on m.spmc = :spmc and m.warehouse = w.id"
                  " where w.mdmc is :mdmc order by m.rq, m.id",
         .arguments = {{"spmc", ColumnType::text}, {"mdmc", ColumnType::text}},
         .columns = {shown("rq", "日期", 140, ColumnType::datetime), shown("types", "单据类型", 90),
                     shown("bh", "单据编号", 120), shown("khmc", "单位名称", 160), shown("mdmc", "仓库", 90),
                     shown("rk", "入库数量", 90, ColumnType::decimal), shown("ck", "出库数量", 90, ColumnType::decimal),
                     shown("spjj", "单价", 90, ColumnType::decimal)},
         .totals = {{.under = "rk"}, {.under = "ck"}},
         .title = "进出仓库明细"});
    // One row for each sale's header. print() reads bh and khmc from the current row by name, so
    // these two columns must stay even if the list's look changes.
    add({.name = "dw_ware_sales_query_dj",
         .query = "select bh, rq, khmc, account_rec, ready_money, ywy, empname from sales_head"
                  " where rq >= :start and rq <= :end order by rq, bh",
         .arguments = range,
         .columns = {shown("bh", "单据编号", 120), shown("rq", "日期", 130, ColumnType::datetime),
                     shown("khmc", "客户", 140), shown("account_rec", "金额", 90, ColumnType::decimal),
                     shown("ready_money", "实收", 90, ColumnType::decimal), shown("ywy", "经办人", 80),
                     shown("empname", "操作员", 80)},
         .totals = {{.under = "account_rec"}, {.under = "ready_money"}},
         .title = "销售单"});
    // Two grids from one pattern, with the heading serving as both column heading and title.
    // Settled partners are left out, but a negative balance stays: 50 and -20 are both listed and
    // total 30, while 0 is not.
    for (auto [name, view, heading] : {std::tuple{"dw_report_receivables", "receivable_balance", "应收款"},
                                       std::tuple{"dw_report_payables", "payable_balance", "应付款"}})
        add({.name = name,
             .query = std::string("select khmc, je from ") + view + " where decimal_cmp(je, '0') <> 0 order by khmc",
             .columns = {shown("khmc", "单位名称", 160), shown("je", heading, 100, ColumnType::decimal)},
             .totals = {{.under = "je"}},
             .title = heading});
    // The same choice and sequence of sales as the query window's list, without the two staff
    // columns. The subtitle line is left for refresh() to fill with the period.
    add({.name = "dw_report_sales",
         .query = "select bh, rq, khmc, account_rec, ready_money from sales_head where rq >= :start and rq <= :end"
                  " order by rq, bh",
         .arguments = range,
         .columns = {shown("bh", "单据编号", 120), shown("rq", "日期", 130, ColumnType::datetime),
                     shown("khmc", "客户", 140), shown("account_rec", "销售金额", 90, ColumnType::decimal),
                     shown("ready_money", "实收金额", 90, ColumnType::decimal)},
         .totals = {{.under = "account_rec"}, {.under = "ready_money"}},
         .title = "销售汇总",
         .subtitle = true});
}

}  // namespace host
