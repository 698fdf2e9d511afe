/*
 * Shows one customer in a modal window: a grid of details, a grid of account entries and a line
 * with the balance. The caller puts the customer's name in gstr_parm.parm9 before opening, and the
 * open event reads it and fills all three. The window finds its two grids by name, so
 * add_client_query_grids must have run before it opens.
 */
#include "host/lookups/client_query.h"

#include <memory>

#include "common/functions.h"
#include "common/globals.h"
#include "host/grids/columns.h"
#include "runtime/datawindow/builder.h"
#include "runtime/datawindow/library.h"
#include "runtime/objects/registry.h"
#include "runtime/windows/controls.h"
#include "runtime/windows/datawindow.h"
#include "runtime/windows/layout.h"
#include "runtime/windows/window.h"

namespace host {
namespace {

using rt::dw::Column;
using rt::dw::ColumnType;

class w_client_query : public rt::Window {
  public:
    w_client_query() : Window("w_client_query", rt::WindowType::response) {
        set_title("客户资料");
        preferred_size = {760, 480};
        cb_1.set_text("关闭");
        cb_1.is_cancel = true;
        cb_1.on("clicked", [this] { close(); });
        on("open", [this] { open(); });
        layout(rt::Column{dw_1, rt::Grow{dw_2}, rt::Row{st_1, rt::Space{}, cb_1}});
    }

    rt::DataWindow dw_1{*this, "dw_1"};  // the details
    rt::DataWindow dw_2{*this, "dw_2"};  // the account's entries
    rt::StaticText st_1{*this, "st_1"};  // what is owed
    rt::Button cb_1{*this, "cb_1"};

  private:
    void open() {
        // The constructor has already set a title, so this leaves it as it is.
        fn::f_window_init(*this);
        // Read once, so that both grids and the balance are about the same customer.
        const rt::Value customer = gstr_parm.parm9;
        // The order matters: a grid needs its definition and its connection before it can
        // retrieve. Both definitions take the name as their single argument, which lets one loop
        // serve them.
        for (auto* grid : {&dw_1, &dw_2}) {
            grid->set_dataobject(grid == &dw_1 ? "dw_client_details" : "dw_client_entries");
            grid->set_trans_object(SQLCA);
            grid->retrieve({customer});
        }
        auto balance = SQLCA.select_one("select je from receivable_balance where khmc = ?1", {customer});
        // A customer with no balance row, or with a null amount, shows as owing 0.00.
        const rt::Decimal owed = balance ? balance->front().as_num().or_zero() : rt::Decimal();
        st_1.set_text(customer.display() + "  应收款余额：" + owed.text_fixed(2));
    }
};

}  // namespace

void offer_client_query(rt::Registry& registry) {
    registry.add_window("w_client_query", [] { return std::make_unique<w_client_query>(); });
}

void add_client_query_grids() {
    rt::dw::library::add(rt::dw::build({
        .name = "dw_client_details",
        .query = "select khmc, linkman, tel, fax, address, bank, tax, demo from clientml where khmc = :khmc",
        .arguments = {{"khmc", ColumnType::text}},
        .columns = {text_column("khmc", "客户名称", 160), text_column("linkman", "联系人", 70),
                    text_column("tel", "电话", 100), text_column("fax", "传真", 100),
                    text_column("address", "地址", 180), text_column("bank", "开户银行", 120),
                    text_column("tax", "税号", 120), text_column("demo", "备注", 120)},
    }));
    // The date is cut to its first ten characters, and the sort uses that shortened column, so
    // entries of one day follow their document number and not their time. The total under
    // ready_money is worked out from the retrieved rows, separately from the balance line, which
    // reads receivable_balance.
    rt::dw::library::add(rt::dw::build({
        .name = "dw_client_entries",
        .query = "select substr(rq, 1, 10) rq, types, bh, ready_money, demo from receivables where khmc = :khmc"
                 " order by rq, bh",
        .arguments = {{"khmc", ColumnType::text}},
        .columns = {text_column("rq", "日期", 90), text_column("types", "类别", 80), text_column("bh", "单据编号", 120),
                    number_column("ready_money", "应收金额", 100, "0.00"), text_column("demo", "备注", 200)},
        .totals = {{.under = "ready_money"}},
    }));
}

}  // namespace host
