/*
 * Turns a product's bill into lines of a material issue that is already open in another window.
 * Choosing a product retrieves its materials into a read-only grid; the confirm button runs
 * explode(), which finds the issue by window name, appends one line per material and closes this
 * window. Nothing is written to the database here, so the appended lines exist only in the issue's
 * grid until that window saves them.
 */
#include "system/bill_of_materials/explosion.h"

#include "common/functions.h"
#include "common/globals.h"
#include "common/stock/document_lines.h"
#include "common/trade/partner_box.h"
#include "common/vocabulary.h"
#include "runtime/objects/registry.h"
#include "runtime/windows/application.h"
#include "runtime/windows/controls.h"
#include "runtime/windows/datawindow.h"
#include "runtime/windows/layout.h"
#include "runtime/windows/window.h"

namespace {

// explode() finds the issue by exactly this text, so the spelling is part of the link between the
// two windows.
constexpr const char* issue_window = "w_ware_stock_strcuct_ck";

class Explosion : public rt::Window {
  public:
    Explosion() : Window("w_query_struct") {
        set_title("按配料表领料");
        preferred_size = {900, 520};
        st_1.set_text("成品名称");
        st_2.set_text("生产数量");
        cb_1.set_text("确定");
        cb_2.set_text("关闭");
        on("open", [this] { open(); });
        ddlb_1.on("selectionchanged", [this] { dw_1.retrieve({rt::Value(ddlb_1.text())}); });
        cb_1.on("clicked", [this] { explode(); });
        cb_2.on("clicked", [this] { close(); });
        using namespace rt;
        // The frame shows nothing of its own: it stands after the stretch, in the room it leaves.
        layout(Column{Row{st_1, Grow{ddlb_1}, st_2, sle_1}, Grow{dw_1}, Row{Space{}, gb_1, cb_1, cb_2}});
        tab_as_laid_out();
    }

    rt::StaticText st_2{*this, "st_2"};
    rt::SingleLineEdit sle_1{*this, "sle_1"};
    rt::StaticText st_1{*this, "st_1"};
    rt::Button cb_2{*this, "cb_2"};
    rt::DataWindow dw_1{*this, "dw_1"};
    rt::DropDownListBox ddlb_1{*this, "ddlb_1"};
    rt::Button cb_1{*this, "cb_1"};
    rt::GroupBox gb_1{*this, "gb_1"};

  private:
    void open() {
        fn::f_window_init(*this);
        dw_1.set_dataobject("dw_query_struct");
        dw_1.set_trans_object(SQLCA);
        dw_1.modify(std::string("spjj.visible=") + (gstr_rights.hide_cost == "Y" ? "0" : "1"));
        // The grid only shows the bill; its quantities enter the calculation just as they were
        // retrieved.
        dw_1.modify("datawindow.readonly=yes");
        trade::fill_box(ddlb_1, "dw_spmc_struct_query", "spmcfl");
        ddlb_1.set_focus();
    }

    // Each material becomes a line of the open issue, its quantity per unit times the units, of the
    // issue's kind and dated as a line added there now; the issue stores them with its own save, or
    // not at all.
    void explode() {
        // Text that does not parse as a number gives a default Decimal and does not stop the run.
        const rt::Decimal units = rt::Decimal::parse(sle_1.text()).value_or(rt::Decimal());
        // The cast gives null both when no such window is open and when the window found does not
        // offer DocumentLines. In either case nothing is appended and this window just closes.
        auto* issue = dynamic_cast<stock::DocumentLines*>(rt::find_window(issue_window));
        if (issue) {
            rt::DataWindow& lines = issue->line_grid();
            for (long row = 1; row <= dw_1.row_count(); ++row) {
                const rt::Num price = dw_1.get_item_decimal(row, "spjj");
                const rt::Num per_unit = dw_1.get_item_decimal(row, "sl");
                const long line = lines.insert_row(0);
                lines.scroll_to_row(line);
                lines.set_item(line, "splb", dw_1.get_item_string(row, "splb"));
                lines.set_item(line, "spmc", dw_1.get_item_string(row, "spmc"));
                lines.set_item(line, "spbh", dw_1.get_item_string(row, "spbh"));
                // The unit changes its column name on the way: spdw in the bill is ggdw in the
                // issue.
                lines.set_item(line, "ggdw", dw_1.get_item_string(row, "spdw"));
                lines.set_item(line, "spys", dw_1.get_item_string(row, "spys"));
                lines.set_item(line, "ggxh", dw_1.get_item_string(row, "ggxh"));
                lines.set_item(line, "spjj", price);
                lines.set_item(line, "jhsl", per_unit * rt::Num(units));
                lines.set_item(line, "ysje", price * per_unit * rt::Num(units));
                // The number is the position in the issue, not in the bill: after four existing
                // lines the first material gets 5.
                lines.set_item(line, "idbh", line);
                // Number and date come from the issue itself, so the new lines agree with the
                // document they join.
                lines.set_item(line, "bh", issue->number());
                lines.set_item(line, "mdmc", defaults::warehouse);
                lines.set_item(line, "flag", std::string(kinds::material_issue));
                lines.set_item(line, "rq", issue->line_date());
            }
        }
        close();
    }
};

}  // namespace

void offer_explosion(rt::Registry& registry) {
    registry.add_window("w_query_struct", [] { return std::make_unique<Explosion>(); });
}
