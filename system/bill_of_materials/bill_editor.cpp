/*
 * Runs the window that edits the materials of one finished product. Picking a product makes load()
 * retrieve its lines and note its name in loaded_; changed cells and Enter go through fill(),
 * which completes a line from the goods records or opens a look-up. Edits stay in the grid until
 * save() copies the lines out and hands them to books::save_bill, together with the product now in
 * the box and the one loaded. Closing goes through closequery(), which may call save() itself.
 */
#include "system/bill_of_materials/bill_editor.h"

#include <stdexcept>

#include "common/books/bill_of_materials.h"
#include "common/functions.h"
#include "common/globals.h"
#include "common/trade/goods_reads.h"
#include "common/trade/hint_line.h"
#include "common/trade/partner_box.h"
#include "common/vocabulary.h"
#include "runtime/datawindow/expression.h"
#include "runtime/objects/registry.h"
#include "runtime/sql/transaction.h"
#include "runtime/windows/application.h"
#include "runtime/windows/controls.h"
#include "runtime/windows/datawindow.h"
#include "runtime/windows/layout.h"
#include "runtime/windows/message_box.h"
#include "runtime/windows/window.h"
#include "system/bill_of_materials/explosion.h"

namespace {

// Registration and the look-ups share this constant: it is also the first half of the target they
// are opened with, as in "w_commod_struct.ddlb_2".
constexpr const char* window_name = "w_commod_struct";

class BillEditor : public rt::Window {
  public:
    BillEditor() : Window(window_name) {
        set_title("生产加工配料表");
        preferred_size = {1000, 600};
        st_14.set_text("成品名称");
        cb_1.set_text("保存");
        cb_2.set_text("增加");
        cb_3.set_text("删除");
        cb_4.set_text("关闭");
        st_2.set_text("提示：选择或填写成品名称，再增加它的原材料和每件成品的用量。");
        on("open", [this] { open(); });
        on("closequery", [this] { return closequery(); });
        on("timer", [this] { hint_.blink(); });
        ddlb_2.on("selectionchanged", [this] { load(); });
        ddlb_2.on("modified", [this] { look_up(); });
        cb_2.on("clicked", [this] { add_line(); });
        cb_3.on("clicked", [this] {
            if (dw_1.get_row() > 0) dw_1.delete_row(dw_1.get_row());
        });
        cb_1.on("clicked", [this] { save(); });
        cb_4.on("clicked", [this] { close(); });
        // Only a changed name or code fills the line: Enter through an unchanged one keeps the
        // quantity typed over it.
        dw_1.on("itemchanged", [this] {
            // fill() reads the cell back out of the grid, so the text being edited must be
            // accepted into it first.
            dw_1.accept_text();
            fill(false);
        });
        dw_1.on("ue_enter", [this] {
            if (dw_1.accept_text() == 1) fill(true);
            dw_1.move_as_tab();
            return -1;
        });
        using namespace rt;
        // The frame shows nothing of its own: it stands after the stretch, in the room it leaves.
        layout(Column{Row{st_14, Grow{ddlb_2}}, Grow{dw_1}, Row{cb_2, cb_3, Space{}, gb_2, cb_1, cb_4}, st_2});
        // Tab goes as in every document: the product, add and delete, the lines, save and close.
        tab_road({&ddlb_2, &cb_2, &cb_3, &dw_1, &cb_1, &cb_4});
    }

    rt::Button cb_4{*this, "cb_4"};
    rt::StaticText st_14{*this, "st_14"};
    rt::DropDownListBox ddlb_2{*this, "ddlb_2"};
    rt::StaticText st_2{*this, "st_2"};
    rt::Button cb_3{*this, "cb_3"};
    rt::Button cb_2{*this, "cb_2"};
    rt::DataWindow dw_1{*this, "dw_1"};
    rt::Button cb_1{*this, "cb_1"};
    rt::GroupBox gb_2{*this, "gb_2"};

  private:
    void open() {
        fn::f_window_init(*this);
        dw_1.set_dataobject("dw_commod_struct");
        dw_1.set_trans_object(SQLCA);
        auto& names = dw_1.get_child("spmc");
        names.set_trans_object(SQLCA);
        names.retrieve();
        // Must follow set_dataobject, because the expression names a column of the definition
        // loaded there.
        dw_1.modify(std::string("spjj.visible=") + (gstr_rights.hide_cost == "Y" ? "0" : "1"));
        trade::fill_box(ddlb_2, "dw_ware_stock_spmc", "spmc");
        ddlb_2.set_focus();
        start_timer(0.5);
    }

    void load() {
        const long found = dw_1.retrieve({rt::Value(ddlb_2.text())});
        // A failed retrieve leaves loaded_ at the earlier product. Zero rows still count as
        // loaded, so a product without a bill can be given its first one.
        if (found < 0) return;
        loaded_ = ddlb_2.text();
        if (found == 0) rt::message_box("", "该商品尚未录入生产加工配料表。");
    }

    void look_up() {
        // Without Enter no look-up opens. "AB" is searched as "%AB%", and the same pattern must be
        // in gstr_parm before the query window opens.
        if (!rt::key_down(rt::Key::enter)) return;
        const std::string pattern = "%" + ddlb_2.text() + "%";
        if (trade::goods_matching(SQLCA, pattern) <= 0) return;
        gstr_parm.parm1 = rt::Value(pattern);
        rt::open("w_spmc_query", std::string(window_name) + ".ddlb_2");
    }

    void add_line() {
        if (ddlb_2.text().empty()) {
            rt::message_box("", "请先选择成品名称再添加原材料。");
            return;
        }
        const long row = dw_1.insert_row(0);
        dw_1.scroll_to_row(row);
        dw_1.set_item(row, "spjj", 0);
        dw_1.set_item(row, "sl", 1);
        dw_1.set_item(row, "idbh", row);
        for (const char* column : {"spbh", "ggxh", "spys", "splb", "sptm", "spdw"})
            dw_1.set_item(row, column, defaults::none);
        // Ties the line to its product, whose name is also what load() retrieves by.
        dw_1.set_item(row, "spmcfl", ddlb_2.text());
        dw_1.set_focus();
        dw_1.set_column("spmc");
    }

    void fill(bool enter) {
        const long row = dw_1.get_row();
        const std::string column = dw_1.get_column_name();
        if (row < 1) return;
        // A category brings no goods data in either mode; it only shortens the list of names.
        if (column == "splb") return narrow(row);
        std::optional<trade::Goods> goods;
        if (column == "spmc") {
            goods = trade::goods_by_name(SQLCA, dw_1.get_item_string(row, "spmc"));
            // Only Enter opens the look-up; a mere change to an unknown name leaves the line as
            // typed.
            if (!goods && enter) look_up_material(row);
        } else if (column == "spbh") {
            const auto code = dw_1.get_item_string(row, "spbh");
            // add_line() puts the placeholder into new lines, so it counts as no code and is not
            // searched for.
            if (code && !code->empty() && *code != defaults::none) goods = trade::goods_by_code(SQLCA, code);
        }
        // On Enter a changed cell has been filled by its change already; an unchanged one stays.
        if (!goods || enter) return;
        dw_1.set_item(row, "splb", goods->splb);
        // Of name and code only the other one is written, since the cell just changed holds its
        // own.
        if (column == "spbh") dw_1.set_item(row, "spmc", goods->spmc);
        if (column == "spmc") dw_1.set_item(row, "spbh", goods->spbh);
        dw_1.set_item(row, "sptm", goods->barcode);
        dw_1.set_item(row, "spdw", goods->spdw);
        dw_1.set_item(row, "spys", goods->spys);
        dw_1.set_item(row, "ggxh", goods->ggxh);
        dw_1.set_item(row, "spjj", goods->purchase_price);
        dw_1.set_item(row, "sl", 1);
    }

    void narrow(long row) {
        auto& names = dw_1.get_child("spmc");
        names.set_trans_object(SQLCA);
        names.retrieve();
        // The category becomes a quoted literal of the filter expression, so its text is compared
        // as a value and not read as part of the expression.
        if (const auto category = dw_1.get_item_string(row, "splb"))
            names.set_filter("splb = " + rt::dw::quote(*category));
        names.filter();
    }

    void look_up_material(long row) {
        const auto name = dw_1.get_item_string(row, "spmc");
        if (!name) return;
        const std::string pattern = "%" + *name + "%";
        if (trade::goods_matching(SQLCA, pattern) <= 0) return;
        gstr_parm.parm1 = rt::Value(pattern);
        rt::open("w_spmc_query", std::string(window_name) + ".dw_1");
    }

    bool save() {
        if (dw_1.accept_text() != 1) return false;
        const std::string product = ddlb_2.text();
        if (product.empty()) {
            rt::message_box("", "请先选择成品名称再添加原材料。");
            return false;
        }
        // Lines without a name are dropped from the bottom up, because a deletion moves the later
        // rows up. With rows 2 and 3 empty, a forward loop would delete 2, find the old row 3 in
        // its place and step past it.
        for (long row = dw_1.row_count(); row >= 1; --row)
            if (dw_1.get_item_string(row, "spmc").value_or("").empty()) dw_1.delete_row(row);
        std::vector<books::BillLine> lines;
        for (long row = 1; row <= dw_1.row_count(); ++row) {
            auto text = [&](const char* column) { return dw_1.get_item_string(row, column); };
            lines.push_back({.spmc = text("spmc"),
                             .spdw = text("spdw"),
                             .spbh = text("spbh"),
                             .sptm = text("sptm"),
                             .splb = text("splb"),
                             .spys = text("spys"),
                             .ggxh = text("ggxh"),
                             .sl = dw_1.get_item_decimal(row, "sl"),
                             .spjj = dw_1.get_item_decimal(row, "spjj")});
        }
        try {
            rt::sql::UnitOfWork work(SQLCA);
            // Both names are passed because the box may have changed since the last load. An
            // exception here skips the commit and ends in the handler, which keeps the window open
            // with the lines still in the grid.
            books::save_bill(SQLCA, product, loaded_, lines);
            work.commit();
        } catch (const std::exception& failure) {
            rt::message_box("错误", std::string("保存失败!\r") + failure.what(), rt::Icon::stop);
            return false;
        }
        // The lines were stored from the copied list and not by the grid's own update, so its
        // change marks are still set. Cleared here, they no longer make closequery() ask about
        // work already saved.
        dw_1.reset_update();
        close();
        return true;
    }

    // Answers 0 to let the window close and 1 to keep it open. Deleted lines count as changes too:
    // none modified and one deleted gives 1, and the question appears. "No" closes and drops the
    // edits; a failed save keeps the window.
    long closequery() {
        if (dw_1.accept_text() != 1) return 1;
        if (dw_1.modified_count() + dw_1.deleted_count() <= 0) return 0;
        if (rt::message_box("", "您所修改的信息尚未保存数据，是否保存?", rt::Icon::exclamation, rt::Buttons::yes_no,
                            2) != 1)
            return 0;
        return save() ? 0 : 1;
    }

    // Refers to st_2, so it must stay declared after it: members are constructed in the order of
    // their declaration.
    trade::HintLine hint_{st_2};
    std::string loaded_;  // the product whose stored lines the grid shows
};

}  // namespace

void offer_bill_of_materials(rt::Registry& registry) {
    // The registry gets a factory, and each call of it builds a fresh editor with an empty
    // loaded_.
    registry.add_window(window_name, [] { return std::make_unique<BillEditor>(); });
    offer_explosion(registry);
}
