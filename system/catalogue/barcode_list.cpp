/*
 * Edits the barcodes of all goods in one grid. Both a changed cell and Enter look the row's goods
 * name up in the catalogue and copy its attributes into the row; Enter on an unknown name may open
 * the goods look-up instead. There are two ways to store: save() asks for f_save_text's consent
 * and renumbers first, while tidy_and_check() stores directly, tidies the stored rows, reads them
 * back and looks for a doubled barcode.
 */
#include "system/catalogue/barcode_list.h"

#include "common/functions.h"
#include "common/globals.h"
#include "common/vocabulary.h"
#include "runtime/datawindow/datastore.h"
#include "runtime/windows/application.h"
#include "runtime/windows/message_box.h"
#include "system/catalogue/goods_attributes.h"
#include "system/list_editing/list_editing.h"

namespace catalogue {

w_spmc_modify::w_spmc_modify() : Window("w_spmc_modify") {
    set_title("条形码目录");
    // The grid's definition is part of the window, there before its view is made.
    dw_1.set_dataobject("dw_commod_sptm");
    cb_5.set_text("清理检查");
    cb_1.set_text("新增");
    cb_2.set_text("删除");
    cb_3.set_text("保存");
    cb_4.set_text("关闭");
    st_1.set_text("提示：选择或输入商品名称，输入部分名称后按回车可查找商品；输入条形码后按【保存】保存。");
    gb_2.set_text("条形码目录");
    layout(rt::Column{rt::Grow{dw_1}, st_1, rt::Row{cb_1, cb_2, cb_5, rt::Space{}, cb_3, cb_4}});
    tab_as_laid_out();

    on("open", [this] { open(); });
    on("timer", [this] { list_editing::blink(st_1); });
    cb_1.on("clicked", [this] { add_row(); });
    cb_2.on("clicked", [this] { list_editing::delete_current(dw_1); });
    cb_3.on("clicked", [this] { save(); });
    cb_4.on("clicked", [this] { close(); });
    cb_5.on("clicked", [this] { tidy_and_check(); });
    dw_1.on("ue_enter", [this] { return enter(); });
    // The column is not checked, so whichever cell changed, a name the catalogue knows has its
    // attributes written into the row again.
    dw_1.on("itemchanged", [this] {
        dw_1.accept_text();
        fill_from_catalogue();
    });
}

void w_spmc_modify::open() {
    fn::f_window_init(*this);
    dw_1.set_trans_object(SQLCA);
    auto& names = dw_1.get_child("spmc");
    names.set_trans_object(SQLCA);
    names.retrieve();
    dw_1.retrieve();
    list_editing::hide_when(dw_1, "spjj", gstr_rights.hide_cost);
    start_timer(0.5);
}

void w_spmc_modify::add_row() {
    const long row = dw_1.insert_row(0);
    dw_1.scroll_to_row(row);
    const rt::Value none{defaults::none};
    dw_1.set_item(row, "spdw", none);
    dw_1.set_item(row, "spjj", rt::Value(rt::Decimal(0)));
    // A provisional number; save() numbers all rows afresh.
    dw_1.set_item(row, "idbh", rt::Value(row));
    dw_1.set_item(row, "spbh", none);
    dw_1.set_item(row, "ggxh", none);
    dw_1.set_item(row, "spys", none);
    dw_1.set_item(row, "splb", none);
    dw_1.set_focus();
    dw_1.set_column("spmc");
}

void w_spmc_modify::fill_from_catalogue() {
    const long row = dw_1.get_row();
    if (row < 1) return;
    // A null or unknown name gives nothing, and the row keeps what it holds.
    if (auto goods = catalogue_attributes(SQLCA, dw_1.get_item_string(row, "spmc")))
        write_attributes(dw_1, row, *goods);
}

long w_spmc_modify::enter() {
    if (dw_1.accept_text() != 1) return -1;
    const long row = dw_1.get_row();
    if (row < 1) return -1;
    if (dw_1.get_column_name() == "spmc") {
        const auto name = dw_1.get_item_string(row, "spmc");
        if (auto goods = catalogue_attributes(SQLCA, name)) {
            write_attributes(dw_1, row, *goods);
        } else if (name) {
            // Part of a name: `%` and `_` stay wildcards, and the text is bound, never spliced.
            const std::string pattern = "%" + *name + "%";
            // Counting first means the look-up opens only when it has something to show. A missing
            // or null count is treated as no match.
            auto count = SQLCA.select_one("select count(*) from commod where spmc like ?", {rt::Value(pattern)});
            if (count && (*count)[0].as_integer().value_or(0) >= 1) {
                // The query window takes its pattern from here, so it must be set before the open.
                gstr_parm.parm1 = rt::Value(pattern);
                rt::open("w_spmc_query", "w_spmc_modify");
            }
        }
    }
    // Reached from every column, whether or not a name was found, so Enter also serves as Tab.
    dw_1.move_as_tab();
    return -1;
}

bool w_spmc_modify::save() {
    if (dw_1.accept_text() != 1) return false;
    // Any answer but "yes" ends the save before a row is renumbered or stored.
    if (fn::f_save_text(this, &dw_1) != "yes") return false;
    // Closes the gaps that deletions leave: rows numbered 1, 2, 4 become 1, 2, 3.
    for (long row = 1; row <= dw_1.row_count(); ++row) dw_1.set_item(row, "idbh", rt::Value(row));
    return list_editing::store(dw_1, "错误信息");
}

namespace {

// Numbers the rows 1..n and fills what is null: 0 for the price, "--" for an attribute. An empty
// text stays.
void fill_placeholders(rt::dw::DataStore& rows) {
    const rt::Value none{defaults::none};
    for (long row = 1; row <= rows.row_count(); ++row) {
        rows.set_item(row, "idbh", rt::Value(row));
        // Only a null price is replaced; one already entered stays.
        if (rows.get_item_decimal(row, "spjj").is_null()) rows.set_item(row, "spjj", rt::Value(rt::Decimal(0)));
        for (auto column : {"splb", "spbh", "spys", "ggxh", "spdw"})
            if (!rows.get_item_string(row, column)) rows.set_item(row, column, none);
    }
}

}  // namespace

void w_spmc_modify::tidy_and_check() {
    // The grid is stored as it stands: the save's check of the goods names is the save's alone.
    if (dw_1.accept_text() != 1) return;
    // The tidy-up is passed to store() as a further step and works on stored rows. If store()
    // answers false, the grid is neither read again nor checked, and the operator's edits stay in
    // view.
    if (!list_editing::store(dw_1, "错误信息", [this] { list_editing::tidy_stored(dw_1, fill_placeholders); })) return;
    // Brings the tidied values into the grid, which still holds the old ones. It must come before
    // the check, whose row number is used on this grid for the message and the scroll.
    dw_1.retrieve();
    // Row 0 means nothing is doubled. One barcode is reported per run, so after deleting it by
    // hand another run finds the next.
    if (const long row = list_editing::first_doubled(SQLCA, dw_1, "commod_sptm", "sptm")) {
        rt::message_box(
            "提示",
            "条形码目录中  " + dw_1.get_item_string(row, "sptm").value_or("") + "  存在重复条形码信息，请手工删除。",
            rt::Icon::information);
        dw_1.scroll_to_row(row);
    }
}

}  // namespace catalogue
