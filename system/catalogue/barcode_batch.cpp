/*
 * Collects barcodes for one goods item and stores them together. open() copies the item out of
 * gstr_parm into goods_, shows it and leaves the cursor on a blank row; Enter on the last row adds
 * another. save() stamps the item's name and attributes on the rows, drops those without a barcode
 * and closes once the rest is stored.
 */
#include "system/catalogue/barcode_batch.h"

#include <algorithm>

#include "common/functions.h"
#include "common/globals.h"
#include "system/catalogue/goods_attributes.h"
#include "system/list_editing/list_editing.h"

namespace catalogue {

w_sptm_temp::w_sptm_temp() : Window("w_sptm_temp", rt::WindowType::response) {
    set_title("条形码批量录入");
    // The grid's definition is part of the window, there before its view is made.
    dw_1.set_dataobject("dw_commod_sptm_temp");
    preferred_size = {640, 520};
    st_1.set_text("商品分类");
    st_2.set_text("商品名称");
    st_3.set_text("商品编号");
    st_4.set_text("规格型号");
    st_5.set_text("单位");
    st_6.set_text("进价");
    st_7.set_text("备注");
    st_15.set_text("颜色");
    gb_1.set_text("商品信息");
    cb_1.set_text("保存");
    ddlb_1.allow_edit = false;
    layout(rt::Column{rt::Row{st_2, st_9, st_3, st_10, rt::Space{}}, rt::Row{st_1, st_8, st_4, st_11, rt::Space{}},
                      rt::Row{st_5, st_12, st_15, st_16, st_6, st_13, rt::Space{}}, rt::Row{st_7, rt::Grow{ddlb_1}},
                      rt::Grow{dw_1}, rt::Row{st_14, rt::Space{}, cb_1}});

    on("open", [this] { open(); });
    dw_1.on("ue_enter", [this] { enter(); });
    cb_1.on("clicked", [this] { save(); });
}

void w_sptm_temp::open() {
    fn::f_window_init(*this);
    // The text given when the window was opened; below it decides whether stored barcodes are
    // shown.
    is_context = parameter();
    goods_ = layouts::take(gstr_parm, layouts::goods_items);
    st_8.set_text(goods_.splb.display());
    st_9.set_text(goods_.spmc.display());
    st_10.set_text(goods_.spbh.display());
    st_11.set_text(goods_.ggxh.display());
    st_12.set_text(goods_.spdw.display());
    st_13.set_text(goods_.spjj.display());
    st_16.set_text(goods_.spys.display());
    // Where costs are hidden from the operator, the purchase price is too.
    const bool costs = gstr_rights.hide_cost != "Y";
    st_6.set_visible(costs);
    st_13.set_visible(costs);

    ddlb_1.set_focus();
    ddlb_1.reset();
    ddlb_1.insert_item(goods_.demo.display(), 1);
    ddlb_1.set_text(goods_.demo.display());

    dw_1.set_trans_object(SQLCA);
    const bool known =
        std::find(barcode_contexts.begin(), barcode_contexts.end(), is_context) != barcode_contexts.end();
    // From any other context the grid starts with just the blank row added next.
    if (known) dw_1.retrieve({goods_.spmc});
    dw_1.scroll_to_row(dw_1.insert_row(0));
    dw_1.set_focus();
    count_rows();
}

// Counts the rows above the current one: with three barcodes entered and the cursor on the blank
// fourth row it shows 3.
void w_sptm_temp::count_rows() { st_14.set_text("当前共  " + std::to_string(dw_1.get_row() - 1) + "  行条形码"); }

void w_sptm_temp::enter() {
    // Only the last row grows the grid, so Enter further up adds no blank row in between.
    if (dw_1.get_row() == dw_1.row_count()) dw_1.scroll_to_row(dw_1.insert_row(0));
    count_rows();
}

bool w_sptm_temp::save() {
    if (dw_1.accept_text() != 1) return false;
    const GoodsAttributes attributes{goods_.spbh, goods_.spdw, goods_.spys, goods_.ggxh, goods_.splb, goods_.spjj};
    // Runs upwards so that a deletion moves only rows already handled. Each number is given before
    // later deletions above it: if row 2 of three is empty, the remaining rows keep 1 and 3, still
    // in order.
    for (long row = dw_1.row_count(); row >= 1; --row) {
        // Written apart, because write_attributes() leaves the name alone.
        dw_1.set_item(row, "spmc", goods_.spmc);
        write_attributes(dw_1, row, attributes);
        dw_1.set_item(row, "idbh", rt::Value(row));
        if (list_editing::is_empty(dw_1.get_item_string(row, "sptm"))) dw_1.delete_row(row);
    }
    if (!list_editing::store(dw_1, "错误")) return false;
    close();
    return true;
}

}  // namespace catalogue
