/*
 * Edits one partner between gstr_parm and the grid of the open w_gysml_modify window. A change is
 * unpacked into the boxes on opening, while a new partner starts almost blank; confirming gathers
 * the boxes into a Partner and writes it to one grid row. The form closes only after that write or
 * on cancel.
 */
#include "host/edit/partner_edit.h"

#include "common/globals.h"
#include "common/parm_layouts.h"
#include "common/vocabulary.h"
#include "host/edit/caller_grid.h"
#include "host/edit/edit_form.h"
#include "runtime/windows/datawindow.h"
#include "runtime/windows/message_box.h"

namespace host {

w_gysml_edit::w_gysml_edit() : Window("w_gysml_edit", rt::WindowType::response) {
    set_title("客户资料");
    preferred_size = {460, 440};
    cb_1.set_text("确定");
    cb_2.set_text("取消");
    cb_1.is_default = true;
    cb_2.is_cancel = true;
    // The kind can only be picked, not typed, so a new entry holds one of these three words.
    ddlb_1.allow_edit = false;
    for (auto kind : {partners::customer, partners::supplier, partners::account}) ddlb_1.add_item(std::string(kind));
    layout(rt::Column{form_of({{"单位名称", &sle_1},
                               {"类别", &ddlb_1},
                               {"地址", &sle_2},
                               {"电话", &sle_3},
                               {"传真", &sle_4},
                               {"联系人", &sle_5},
                               {"开户银行及帐号", &sle_6},
                               {"税号", &sle_7},
                               {"备注", &sle_8}}),
                      rt::Space{}, rt::Row{rt::Space{}, cb_1, cb_2}});

    on("open", [this] { open(); });
    cb_1.on("clicked", [this] { confirm(); });
    cb_2.on("clicked", [this] { close(); });
}

void w_gysml_edit::open() {
    // Only the exact opening parameter for a change loads a partner; any other text means a new
    // one, whose kind is preset to customer.
    if (!modifying()) {
        ddlb_1.set_text(std::string(partners::customer));
        return;
    }
    const auto partner = layouts::take(gstr_parm, layouts::partner_items);
    sle_1.set_text(partner.khmc.display());
    ddlb_1.set_text(partner.flag.display());
    sle_2.set_text(partner.address.display());
    sle_3.set_text(partner.tel.display());
    sle_4.set_text(partner.fax.display());
    sle_5.set_text(partner.linkman.display());
    sle_6.set_text(partner.bank.display());
    sle_7.set_text(partner.tax.display());
    sle_8.set_text(partner.demo.display());
}

bool w_gysml_edit::confirm() {
    // The name is the one field that must be filled. This and the grid are checked before a row is
    // inserted, so a refusal leaves the list as it was.
    if (sle_1.text().empty()) {
        rt::message_box("提示", "单位名称不能空缺!");
        sle_1.set_focus();
        return false;
    }
    rt::DataWindow* grid = caller_grid("w_gysml_modify");
    if (!grid) {
        rt::message_box("提示", "客户供应商资料没有打开!");
        return false;
    }
    // The list hands no row number: its current row is the one it handed over, as it waits.
    const long row = modifying() ? grid->get_row() : grid->insert_row(0);
    // Covers a list without a current row as well as a failed insertion; the form then stays open
    // without a message.
    if (row < 1 || row > grid->row_count()) return false;
    // Empty boxes become null here, unlike the goods form, which stores "--" for some missing
    // attributes.
    const layouts::Partner partner{.flag = value_of(ddlb_1),
                                   .address = value_of(sle_2),
                                   .tel = value_of(sle_3),
                                   .tax = value_of(sle_7),
                                   .demo = value_of(sle_8),
                                   .fax = value_of(sle_4),
                                   .bank = value_of(sle_6),
                                   .khmc = value_of(sle_1),
                                   .linkman = value_of(sle_5)};
    // Every column of partner_items is written, so clearing a box on a change also clears the old
    // value in the list.
    layouts::write_row(*grid, row, partner, layouts::partner_items);
    grid->scroll_to_row(row);
    close();
    return true;
}

}  // namespace host
