/*
 * Runs the goods form between gstr_parm and the grid of the open w_commod window. For a change,
 * opening unpacks the item from gstr_parm and keeps a copy; confirming rebuilds the item from the
 * boxes, checks it and writes it to the grid row. Nothing goes to the grid until the checks have
 * passed, and the form stays open when one fails.
 */
#include "host/edit/commod_edit.h"

#include <optional>

#include "common/globals.h"
#include "common/parm_layouts.h"
#include "common/vocabulary.h"
#include "host/edit/caller_grid.h"
#include "host/edit/edit_form.h"
#include "runtime/windows/application.h"
#include "runtime/windows/datawindow.h"
#include "runtime/windows/message_box.h"

namespace host {
namespace {

// Ties a numeric box to its label and to the Goods member it fills, so that one loop can check and
// store these fields and name the one at fault.
struct Price {
    std::string_view label;
    rt::SingleLineEdit* box;
    rt::Value layouts::Goods::*member;
};

// Money with its two decimals, as the catalogue shows it.
std::string money(const rt::Value& value) {
    // A value that is no number, null included, is shown as it stands rather than as an amount.
    const rt::Num number = value.as_num();
    return number.is_null() ? value.display() : number.value().text_fixed(2);
}

// A missing text attribute is stored as "--".
rt::Value attribute(const rt::SingleLineEdit& box) {
    const auto value = value_of(box);
    return value.is_null() ? rt::Value(defaults::none) : value;
}

}  // namespace

w_commod_edit::w_commod_edit() : Window("w_commod_edit", rt::WindowType::response) {
    set_title("商品资料");
    preferred_size = {460, 520};
    cb_3.set_text("条形码");
    cb_1.set_text("确定");
    cb_2.set_text("取消");
    cb_1.is_default = true;
    cb_2.is_cancel = true;
    // Costs the operator may not see are neither shown here nor written back.
    sle_4.set_visible(gstr_rights.hide_cost != "Y");
    sle_5.set_visible(gstr_rights.hide_hsjj != "Y");
    // form_of leaves out boxes that are hidden when it is called, so the visibility must be set
    // before this layout is built.
    layout(rt::Column{form_of({{"商品名称", &sle_1},
                               {"商品编号", &sle_2},
                               {"商品分类", &ddlb_1},
                               {"单位", &ddlb_2},
                               {"规格型号", &sle_3},
                               {"颜色", &ddlb_3},
                               {"进价", &sle_4},
                               {"含税进价", &sle_5},
                               {"售价一", &sle_6},
                               {"售价二", &sle_7},
                               {"售价三", &sle_8},
                               {"最低库存", &sle_9},
                               {"备注", &sle_10}}),
                      rt::Space{}, rt::Row{cb_3, rt::Space{}, cb_1, cb_2}});

    on("open", [this] { open(); });
    cb_1.on("clicked", [this] { confirm(); });
    cb_2.on("clicked", [this] { close(); });
    cb_3.on("clicked", [this] {
        if (sle_1.text().empty()) {
            rt::message_box("提示", "请先填写商品名称!");
            return;
        }
        // The barcode window gets the item as the boxes now show it, confirmed or not. A hidden
        // purchase price can't be read from its box, so the value handed over at opening goes
        // along instead; for a new item that is the default one.
        layouts::put(gstr_parm,
                     {.spbh = attribute(sle_2),
                      .spmc = value_of(sle_1),
                      .demo = value_of(sle_10),
                      .spdw = attribute(ddlb_2),
                      .ggxh = attribute(sle_3),
                      .splb = attribute(ddlb_1),
                      .spjj = sle_4.visible() ? rt::Value(rt::Num::parse(sle_4.text())) : handed_.spjj,
                      .spys = attribute(ddlb_3)},
                     layouts::goods_items);
        rt::open("w_sptm_temp", "货品目录");
    });
}

void w_commod_edit::open() {
    fill_from_list(ddlb_1, "splb_ml", "splb");
    fill_from_list(ddlb_2, "ggdw_ml", "ggdw");
    fill_from_list(ddlb_3, "colour_list", "spys");
    // A new item starts with the default unit and a minimum stock of 1, and gstr_parm is not read.
    if (!modifying()) {
        ddlb_2.set_text(std::string(defaults::unit));
        sle_9.set_text("1");
        return;
    }
    // The copy outlives this method because the barcode button needs the purchase price from it
    // when the cost box is hidden.
    handed_ = layouts::take(gstr_parm, layouts::goods_items);
    const auto& goods = handed_;
    sle_1.set_text(goods.spmc.display());
    sle_2.set_text(goods.spbh.display());
    ddlb_1.set_text(goods.splb.display());
    ddlb_2.set_text(goods.spdw.display());
    sle_3.set_text(goods.ggxh.display());
    ddlb_3.set_text(goods.spys.display());
    sle_4.set_text(money(goods.spjj));
    sle_5.set_text(money(goods.hsjj));
    sle_6.set_text(money(goods.spsj1));
    sle_7.set_text(money(goods.spsj2));
    sle_8.set_text(money(goods.spsj3));
    sle_9.set_text(goods.kcslmin.display());
    sle_10.set_text(goods.demo.display());
}

bool w_commod_edit::confirm() {
    if (sle_1.text().empty()) {
        rt::message_box("提示", "商品名称不能空缺!");
        sle_1.set_focus();
        return false;
    }
    // The minimum stock is no price but goes through the same number check.
    const std::vector<Price> prices{
        {"进价", &sle_4, &layouts::Goods::spjj},    {"含税进价", &sle_5, &layouts::Goods::hsjj},
        {"售价一", &sle_6, &layouts::Goods::spsj1}, {"售价二", &sle_7, &layouts::Goods::spsj2},
        {"售价三", &sle_8, &layouts::Goods::spsj3}, {"最低库存", &sle_9, &layouts::Goods::kcslmin}};
    layouts::Goods goods{.spbh = attribute(sle_2),
                         .spmc = value_of(sle_1),
                         .demo = value_of(sle_10),
                         .spdw = attribute(ddlb_2),
                         .ggxh = attribute(sle_3),
                         .splb = attribute(ddlb_1),
                         .spys = attribute(ddlb_3)};
    for (const auto& price : prices) {
        const std::string text = price.box->text();
        // An empty box counts as 0, while text that doesn't parse gives a null number and stops
        // the confirmation with the focus on that box.
        const rt::Num number = text.empty() ? rt::Num(0) : rt::Num::parse(text);
        if (number.is_null()) {
            rt::message_box("提示", std::string(price.label) + "必须是数字!");
            price.box->set_focus();
            return false;
        }
        goods.*price.member = rt::Value(number);
    }
    // A minimum stock of 0 becomes 1, so leaving the box empty and typing 0 both store 1.
    if (goods.kcslmin.as_num() == rt::Num(0)) goods.kcslmin = rt::Value(rt::Decimal(1));

    rt::DataWindow* grid = caller_grid("w_commod");
    if (!grid) {
        rt::message_box("提示", "商品目录没有打开!");
        return false;
    }
    // The row is inserted only now, after the checks, so a refused entry leaves no blank row in
    // the list. A change uses the row number that the catalogue passed in parm14.
    long row = modifying() ? gstr_parm.parm14.as_integer().value_or(0) : grid->insert_row(0);
    // A missing row number becomes 0 above and is turned away here, as is one past the end of the
    // grid.
    if (row < 1 || row > grid->row_count()) return false;
    for (const auto& [column, parm, member] : layouts::goods_items) {
        // A cost the operator cannot see keeps what the catalogue holds.
        const bool unseen = (column == "spjj" && !sle_4.visible()) || (column == "hsjj" && !sle_5.visible());
        // Skipping applies to changes only. For a new item the hidden box is empty, so its cost is
        // written as 0.
        if (unseen && modifying()) continue;
        grid->set_item(row, column, goods.*member);
    }
    grid->scroll_to_row(row);
    close();
    return true;
}

}  // namespace host
