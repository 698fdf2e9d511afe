// The lists of saved quotations and purchase orders: the documents of a period with the lines of
// the one in hand, from which a document is opened for amendment (a double click or `cb_2`) or the
// list is printed. One window serves both, from a description.
#include <array>
#include <string_view>

#include "common/globals.h"
#include "common/windows/date_range.h"
#include "host/offers/offer_grids.h"
#include "runtime/objects/registry.h"
#include "runtime/services/grid_print.h"
#include "runtime/values/clock.h"
#include "runtime/windows/application.h"
#include "runtime/windows/controls.h"
#include "runtime/windows/datawindow.h"
#include "runtime/windows/layout.h"
#include "runtime/windows/window.h"

namespace host {
namespace {

struct OfferList {
    std::string_view window, title;
    std::string_view heads, lines;  // the grids
    std::string_view amendment;     // the window that opens a saved one
    // The cost columns, hidden from an operator whose costs are hidden, as the document's own
    // window hides them: the lines' price and amount, and the documents' total of those amounts.
    std::array<std::string_view, 2> costs;
    std::string_view total_cost;
};

constexpr OfferList quotations{
    "w_quotation_list", "报价单列表", "d_quotation_list", "d_quotation_list_lines", "w_ware_sales_temp_modify", {}, {}};
constexpr OfferList orders{"w_order_list",
                           "采购订货单列表",
                           "d_order_list",
                           "d_order_list_lines",
                           "w_ware_stock_temp_modify",
                           {"spjj", "ysje"},
                           "je"};

class w_offer_list : public rt::Window {
  public:
    explicit w_offer_list(const OfferList& list) : Window(std::string(list.window)), list_(list) {
        set_title(std::string(list.title));
        preferred_size = {1100, 640};
        cb_1.set_text("查询");
        cb_2.set_text("修改");
        cb_3.set_text("打印");
        cb_4.set_text("关闭");
        st_3.set_text("提示：双击单据、回车或单击“修改”打开单据修改；修改保存后单击“查询”刷新列表。");
        dw_1.set_dataobject(list.heads);
        dw_2.set_dataobject(list.lines);
        using namespace rt;
        // The buttons that act on the list stand under it, beside the hint, so the period and its
        // query keep the top row to themselves at any width.
        layout(Column{Row{Form{{"日期从", uo_1}}, Form{{"到", uo_2}}, cb_1, Space{}}, Grow{dw_1}, dw_2,
                      Row{Grow{st_3}, cb_2, cb_3, cb_4}});
        on("open", [this] { open(); });
        cb_1.on("clicked", [this] { query(); });
        cb_2.on("clicked", [this] { amend(); });
        cb_3.on("clicked", [this] { rt::print::print_grid(dw_1); });
        cb_4.on("clicked", [this] { close(); });
        dw_1.on("clicked", [this] { show_lines(dw_1.get_clicked_row()); });
        dw_1.on("doubleclicked", [this] {
            if (dw_1.get_clicked_row() > 0) amend();
        });
    }

    rt::DateControl uo_1{*this, "uo_1"};
    rt::DateControl uo_2{*this, "uo_2"};
    rt::Button cb_1{*this, "cb_1"};
    rt::DataWindow dw_1{*this, "dw_1"};
    rt::DataWindow dw_2{*this, "dw_2"};
    rt::Button cb_2{*this, "cb_2"};
    rt::Button cb_3{*this, "cb_3"};
    rt::Button cb_4{*this, "cb_4"};
    rt::StaticText st_3{*this, "st_3"};

  private:
    // The last month, to begin with.
    void open() {
        dw_1.set_trans_object(SQLCA);
        dw_2.set_trans_object(SQLCA);
        if (gstr_rights.hide_cost == "Y") {
            for (std::string_view column : list_.costs)
                if (!column.empty()) dw_2.modify(std::string(column) + ".visible=0");
            if (!list_.total_cost.empty()) dw_1.modify(std::string(list_.total_cost) + ".visible=0");
        }
        uo_1.set_date(rt::clock::today().add_days(-30));
        query();
    }

    // From the first day to the last, both whole; the lines follow the document in hand.
    void query() {
        dw_1.retrieve(look::date_range(uo_1, uo_2).arguments());
        show_lines(dw_1.row_count() > 0 ? 1 : 0);
    }

    void show_lines(long row) {
        if (row < 1) {
            if (dw_1.row_count() == 0) dw_2.reset();
            return;
        }
        dw_1.set_row(row);
        dw_2.retrieve({rt::Value(dw_1.get_item_string(row, "bh"))});
    }

    void amend() {
        const long row = dw_1.get_row();
        if (row < 1 || row > dw_1.row_count()) return;
        if (auto number = dw_1.get_item_string(row, "bh")) rt::open(list_.amendment, *number);
    }

    const OfferList& list_;
};

}  // namespace

void offer_offer_lists(rt::Registry& registry) {
    for (const OfferList* list : {&quotations, &orders})
        registry.add_window(std::string(list->window), [list] { return std::make_unique<w_offer_list>(*list); });
}

}  // namespace host
