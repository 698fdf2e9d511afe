#include "system/queries/stock_query.h"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/books/stock.h"
#include "common/functions.h"
#include "common/globals.h"
#include "common/trade/hint_line.h"
#include "runtime/datawindow/expression.h"
#include "runtime/objects/registry.h"
#include "runtime/services/grid_print.h"
#include "runtime/sql/transaction.h"
#include "runtime/values/clock.h"
#include "runtime/windows/application.h"
#include "runtime/windows/controls.h"
#include "runtime/windows/datawindow.h"
#include "runtime/windows/message_box.h"
#include "runtime/windows/window.h"

namespace stock_query {

std::string status_after(const rt::Date& last_move, const rt::Date& today) {
    const long days = last_move.days_until(today);
    if (days <= 30) return "正常";
    if (days <= 60) return "滞销";
    return "积压";
}

}  // namespace stock_query

namespace {

class w_stock_sales_query_splb : public rt::Window {
  public:
    w_stock_sales_query_splb() : Window("w_stock_sales_query_splb") {
        set_title("库存分类统计");
        preferred_size = {1150, 640};
        dw_1.set_dataobject("dw_stock_sales_query_splb");
        // The work grids stay hidden and empty: the batches are read straight from the books, a goods
        // item's once for all its rows (value_all).
        dw_2.set_visible(false);
        dw_3.set_visible(false);
        st_2.set_text("商品分类");
        st_3.set_text("货号尾号");
        st_1.set_text("提示：选择商品分类后统计；分类留空统计全部商品。");
        cb_5.set_text("统计");
        cb_1.set_text("按数量排序");
        cb_2.set_text("查找");
        cb_3.set_text("打印");
        cb_4.set_text("关闭");
        on("open", [this] { open(); });
        on("timer", [this] { trade::HintLine(st_1).blink(); });
        sle_1.on("modified", [this] {
            dw_1.set_filter("");
            dw_1.filter();
            // The typed text is a literal: only its own "%" and "_" act as wildcards.
            dw_1.set_filter("spbh like " + rt::dw::quote("%" + sle_1.text()));
            dw_1.filter();
        });
        cb_1.on("clicked", [this] {
            dw_1.set_sort("sl A");
            dw_1.sort();
        });
        cb_2.on("clicked", [this] { rt::open("w_list_tool", "w_stock_sales_query_splb"); });
        cb_3.on("clicked", [this] { rt::print::print_grid(dw_1); });
        cb_4.on("clicked", [this] { close(); });
        cb_5.on("clicked", [this] { statistics(); });
        dw_1.on("doubleclicked", [this] { detail(); });
        using namespace rt;
        // The picture and the frame show nothing of their own: they stand after the stretch.
        layout(Column{Row{st_2, ddlb_1, cb_5, Space{}, p_1, gb_2, st_3, sle_1, cb_1}, Grow{dw_1},
                      Row{Grow{st_1}, cb_2, cb_3, cb_4}});
        tab_as_laid_out();
    }

    rt::SingleLineEdit sle_1{*this, "sle_1"};
    rt::StaticText st_3{*this, "st_3"};
    rt::Button cb_5{*this, "cb_5"};
    rt::Button cb_1{*this, "cb_1"};
    rt::Button cb_2{*this, "cb_2"};
    rt::Button cb_3{*this, "cb_3"};
    rt::Button cb_4{*this, "cb_4"};
    rt::StaticText st_1{*this, "st_1"};
    rt::DataWindow dw_3{*this, "dw_3"};
    rt::DataWindow dw_2{*this, "dw_2"};
    rt::Picture p_1{*this, "p_1"};
    rt::DataWindow dw_1{*this, "dw_1"};
    rt::DropDownListBox ddlb_1{*this, "ddlb_1"};
    rt::StaticText st_2{*this, "st_2"};
    rt::GroupBox gb_2{*this, "gb_2"};

  private:
    void open() {
        fn::f_window_init(*this);
        ddlb_1.reset();
        rt::dw::DataStore categories("dw_ware_stock_splb");
        categories.set_trans_object(SQLCA);
        const long n = categories.retrieve();
        for (long i = 1; i <= n; ++i)
            if (auto name = categories.get_item_string(i, "splb"); name && !name->empty()) ddlb_1.add_item(*name);
        dw_1.set_trans_object(SQLCA);
        if (gstr_rights.hide_cost == "Y")
            dw_1.modify("je.visible=0 compute_2.visible=1");
        else
            dw_1.modify("je.visible=1 compute_2.visible=1 compute_3.visible=1");
        start_timer(0.5);
    }

    void statistics() {
        rt::WaitWindow wait("正在统计库存,请稍候.....");
        dw_1.set_filter("");
        dw_1.filter();
        const long n = dw_1.retrieve({rt::Value(ddlb_1.text())});
        value_all(n);
        const rt::Date today = rt::clock::today();
        for (long row = 1; row <= n; ++row) {
            judge(row, today);
            if (row % 256 == 0) rt::still_working();
        }
        dw_1.reset_update();
        // The question stands in front of the wait window, which goes only once the grid is
        // filtered and sorted as answered.
        const int hide =
            rt::message_box("提示", "是否隐藏库存数量为零的商品？", rt::Icon::information, rt::Buttons::yes_no, 2);
        dw_1.set_filter(hide == 1 ? "sl<>0" : "");
        dw_1.filter();
        dw_1.set_sort("spfl A,spmc A");
        dw_1.sort();
        wait.close();
        st_1.set_text("提示：双击商品名称查询进出仓库明细");
    }

    // A warehouse as the moves name it: "" is the warehouse of no name, and none is a null name
    // (older books hold such moves), which is a warehouse apart from "".
    using Warehouse = std::optional<std::string>;

    // A row of stock still to be valued from the batches of its goods item in its warehouse.
    struct Valued {
        long row;
        Warehouse warehouse;
        rt::Decimal stock;
        books::BatchWalk walk;
    };

    // The quantity and value of a goods item's batches in a warehouse, the transfers in among
    // them, as the stock totals keep them.
    struct Sums {
        rt::Decimal quantity, value;
    };
    using Key = std::pair<std::string, Warehouse>;

    static std::map<Key, Sums> batch_sums() {
        std::map<Key, Sums> sums;
        const auto read = SQLCA.query(
            "select spmc, mdmc, batches, batch_value, transfers_in, transfer_value from stock_totals"
            " where spmc is not null");
        for (const rt::sql::Row& r : read.rows)
            sums[{r[0].display(), r[1].as_text()}] = {r[2].as_num().or_zero() + r[4].as_num().or_zero(),
                                                      r[3].as_num().or_zero() + r[5].as_num().or_zero()};
        return sums;
    }

    // The warehouse each key of the moves names.
    static std::map<long long, Warehouse> warehouse_names() {
        std::map<long long, Warehouse> names;
        for (const rt::sql::Row& r : SQLCA.query("select id, mdmc from move_warehouses").rows)
            names[r[0].as_integer().value_or(0)] = r[1].as_text();
        return names;
    }

    // Every row is valued, at 0 until its batches say more. A row whose stock takes all its
    // batches is their kept value; the others walk a goods item's batches once for all its rows,
    // from the newest or from the oldest (books::walk_for), and only as far as the rows need them.
    void value_all(long n) {
        std::map<std::string, std::vector<Valued>> rows_of;
        for (long row = 1; row <= n; ++row) {
            dw_1.set_item(row, "je", rt::Value(rt::Decimal()));
            const rt::Num sl = dw_1.get_item_decimal(row, "sl");
            if (sl.is_null() || sl.value().sign() <= 0) continue;
            auto spmc = dw_1.get_item_string(row, "spmc");
            if (!spmc) continue;
            rows_of[*spmc].push_back({row, dw_1.get_item_string(row, "mdmc"), sl.value(), {}});
        }
        const auto sums = batch_sums();
        const auto names = warehouse_names();
        static const Warehouse unnamed;  // of a key whose row is gone: null, as the moves show it
        long valued = 0;
        for (auto& goods : rows_of) {
            rt::still_working(valued++, static_cast<long>(rows_of.size()));
            std::vector<Valued>& rows = goods.second;
            for (Valued& r : rows) {
                const auto found = sums.find({goods.first, r.warehouse});
                const Sums of = found == sums.end() ? Sums{} : found->second;
                r.walk = books::walk_for(r.stock, of.quantity, of.value);
            }
            for (const books::From from : {books::From::newest, books::From::oldest}) {
                std::size_t open = 0;
                for (const Valued& r : rows) open += r.walk.from == from && !r.walk.done();
                if (open == 0) continue;
                SQLCA.each(books::batches_read(from), {rt::Value(goods.first)}, [&](const rt::sql::Row& batch) {
                    const auto name = names.find(batch[0].as_integer().value_or(0));
                    const Warehouse& warehouse = name == names.end() ? unnamed : name->second;
                    for (Valued& r : rows)
                        if (r.walk.from == from && !r.walk.done() && take(r, warehouse, batch) && r.walk.done()) --open;
                    return open > 0;
                });
            }
            for (const Valued& r : rows) dw_1.set_item(r.row, "je", rt::Value(r.walk.value));
        }
    }

    // Each batch in full while the stock needs it, the last one in part; stock that no batch
    // covers adds nothing. A row takes the batches of its own warehouse, the transfers in among
    // them, so that its value is over the same moves as its quantity: a batch belongs to the goods
    // item of its name, whatever the catalogue has since changed or cleared of the item's
    // category, code, colour or specification, and the warehouse of no name and a null one each
    // have their own batches like any other; `warehouse` is the batch's. Answers whether the row
    // took from the batch.
    static bool take(Valued& r, const Warehouse& warehouse, const rt::sql::Row& batch) {
        if (warehouse != r.warehouse) return false;
        const rt::Num quantity = batch[2].as_num();
        if (quantity.is_null() || quantity.value().sign() <= 0) return false;
        r.walk.take(quantity.value(), batch[3].as_num().or_zero());
        return true;
    }

    // Rows that differ only in code, colour, specification or category share the latest move of
    // their name in the warehouse, which the grid reads with the stock.
    void judge(long row, const rt::Date& today) {
        const rt::Num quantity = dw_1.get_item_decimal(row, "sl");
        if (quantity.is_null()) return;
        if (quantity.value().sign() < 0) {
            dw_1.set_item(row, "flag1", rt::Value("负库存"));
            return;
        }
        if (quantity.value().sign() == 0) return;
        // A goods item or warehouse with no name has no move that a look-up by name would find.
        const bool named = dw_1.get_item_string(row, "spmc") && dw_1.get_item_string(row, "mdmc");
        const auto when = named ? dw_1.get_item_datetime(row, "last_move") : std::nullopt;
        dw_1.set_item(row, "flag1",
                      rt::Value(when ? stock_query::status_after(when->date(), today) : std::string("正常")));
    }

    void detail() {
        const long row = dw_1.get_clicked_row();
        if (row < 1) return;
        gstr_parm.parm5 = rt::Value(dw_1.get_item_string(row, "splb"));
        gstr_parm.parm1 = rt::Value(dw_1.get_item_string(row, "spmc"));
        gstr_parm.parm0 = rt::Value(dw_1.get_item_string(row, "spbh"));
        gstr_parm.parm2 = rt::Value(dw_1.get_item_string(row, "mdmc"));
        gstr_parm.parm8 = rt::Value(dw_1.get_item_string(row, "spys"));
        gstr_parm.parm4 = rt::Value(dw_1.get_item_string(row, "ggxh"));
        rt::open("w_stock_sales_detail", "明细");
    }
};

}  // namespace

void offer_stock_query(rt::Registry& registry) {
    registry.add_window("w_stock_sales_query_splb", [] { return std::make_unique<w_stock_sales_query_splb>(); });
}
