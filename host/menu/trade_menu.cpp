/*
 * Builds the menu entries of four trade documents, each tied to one field of the operator's rights
 * and to its own refusal text.
 */
#include "host/menu/trade_menu.h"

#include "common/globals.h"

namespace host {
namespace {

rt::MenuEntry entry(std::string caption, std::string window, std::string s_rights::*right, std::string refusal) {
    // The test holds a pointer to member and reads `gstr_rights` when called, so an entry built
    // early still follows rights loaded later.
    return rt::MenuEntry{.caption = std::move(caption),
                         .class_name = std::move(window),
                         .allowed = [right] { return gstr_rights.granted(gstr_rights.*right); },
                         .refusal = std::move(refusal)};
}

}  // namespace

std::vector<rt::MenuEntry> trade_menu() {
    return {
        entry("销售管理/销售单", "w_ware_sales", &s_rights::ware_sales, "您没有商品销售操作权限!"),
        entry("销售管理/顾客退货单", "w_ware_sales_reback", &s_rights::ware_sales_reback, "您没有顾客退货操作权限!"),
        entry("采购管理/采购进货单", "w_ware_stock", &s_rights::ware_stock, "您没有采购进货操作权限!"),
        entry("采购管理/进货退货单", "w_ware_stock_reback", &s_rights::ware_stock_reback, "您没有库存退货操作权限!"),
    };
}

}  // namespace host
