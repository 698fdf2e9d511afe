/*
 * Turns a flat list of captions and window classes into menu entries, the part of a caption before
 * the slash naming its group. The plain entry sets no test; the guarded kinds start from it and
 * add a test and a refusal text. Both tests read the global operator data when they are called,
 * not when the table is built, so building it does not depend on who is logged in.
 */
#include "host/menu_table.h"

#include "common/globals.h"
#include "common/vocabulary.h"

namespace host {

rt::MenuEntry entry(std::string caption, std::string class_name, std::string parameter) {
    return rt::MenuEntry{
        .caption = std::move(caption), .class_name = std::move(class_name), .parameter = std::move(parameter)};
}

rt::MenuEntry entry(std::string caption, std::string class_name, std::string s_rights::*right, std::string refusal) {
    // Two arguments select the plain overload, so `parameter` stays empty here.
    rt::MenuEntry made = entry(std::move(caption), std::move(class_name));
    // Captures which field to read, not its value: with `&s_rights::ware_sales` each call reads
    // `gstr_rights.ware_sales` afresh and hands it to `granted`. Rights that change later
    // therefore need no new table.
    made.allowed = [right] { return gstr_rights.granted(gstr_rights.*right); };
    made.refusal = std::move(refusal);
    return made;
}

rt::MenuEntry administrator_entry(std::string caption, std::string class_name, std::string parameter) {
    // The third argument is a string, which selects the plain overload again; the one that takes a
    // right needs four arguments.
    rt::MenuEntry made = entry(std::move(caption), std::move(class_name), std::move(parameter));
    made.allowed = [] { return administrator_logged_in(); };
    made.refusal = "只有系统管理员可以使用此功能!";
    return made;
}

// Number and name must both match: an operator with the administrator's number but another name
// fails the test, and so does the reverse.
bool administrator_logged_in() {
    return gstr_user.empid == operators::administrator_id && gstr_user.empname == operators::administrator;
}

// A window that later work adds appends its line in its menu group, e.g.
//     entry("销售管理/商品销售", "w_ware_sales", &s_rights::ware_sales, "您没有商品销售操作权限!"),
//     administrator_entry("系统维护/操作员管理", "w_emp_user"),
std::vector<rt::MenuEntry> menu_table() {
    // The order of these lines is the menu order, so a new line belongs beside the others of its
    // group. The two production documents share `ware_stock_struct`: that one right opens or
    // closes both. A line with only a caption and a class carries no test.
    return {
        entry("系统/重新登录", "w_login"),
        entry("系统/按钮样式", "w_xpbutton_demo"),
        entry("销售管理/销售单", "w_ware_sales", &s_rights::ware_sales, "您没有商品销售操作权限!"),
        entry("销售管理/顾客退货单", "w_ware_sales_reback", &s_rights::ware_sales_reback, "您没有顾客退货操作权限!"),
        entry("销售管理/报价单", "w_ware_sales_temp"),
        entry("销售管理/报价单列表", "w_quotation_list"),
        entry("采购管理/采购进货单", "w_ware_stock", &s_rights::ware_stock, "您没有采购进货操作权限!"),
        entry("采购管理/采购订货单", "w_ware_stock_temp"),
        entry("采购管理/采购订货单列表", "w_order_list"),
        entry("采购管理/进货退货单", "w_ware_stock_reback", &s_rights::ware_stock_reback, "您没有库存退货操作权限!"),
        entry("库存管理/仓库调拨单", "w_ware_stock_remove", &s_rights::ware_stock_remove, "您没有库存调拨操作权限!"),
        entry("库存管理/期初库存", "w_ware_stock_setvalue"),
        entry("库存管理/库存损益单", "w_ware_stock_income_temp", &s_rights::ware_stock_income,
              "您没有库存损益调整操作权限!"),
        entry("库存管理/库存调价单", "w_ware_stock_modifyvalue_temp", &s_rights::ware_stock_modifyvalue,
              "您没有库存调价操作权限!"),
        entry("生产管理/领料出库单", "w_ware_stock_strcuct_ck", &s_rights::ware_stock_struct,
              "您没有领料加工操作权限!"),
        entry("生产管理/成品入库单", "w_ware_stock_strcuct_rk", &s_rights::ware_stock_struct,
              "您没有领料加工操作权限!"),
        entry("生产管理/生产加工配料表", "w_commod_struct"),
        entry("基本资料/商品目录", "w_commod"),
        entry("基本资料/条形码目录", "w_spmc_modify"),
        entry("基本资料/客户供应商资料", "w_gysml_modify"),
        entry("基本资料/仓库目录", "w_mdmc_modify"),
        entry("基本资料/单位目录", "w_ggdw_modify"),
        entry("基本资料/商品分类", "w_splb_modify"),
        administrator_entry("系统维护/操作员管理", "w_emp_user"),
        administrator_entry("系统维护/操作员列表", "w_emp_czy"),
        administrator_entry("系统维护/系统初始化", "w_system"),
        administrator_entry("系统维护/数据升级", "w_updatesql"),
        entry("财务管理/现金收入", "w_finance_income", &s_rights::finance_income, "您没有现金收入操作权限!"),
        entry("财务管理/现金支出", "w_finance_outlay", &s_rights::finance_outlay, "您没有现金支出操作权限!"),
        entry("财务管理/期初现金", "w_finance_income_setvalue"),
        entry("财务管理/期初应收款", "w_report_cred_temp"),
        entry("财务管理/期初应付款", "w_report_debt_temp"),
        entry("查询统计/收支单据查询", "w_report_in_out_query"),
        entry("查询统计/库存分类统计", "w_stock_sales_query_splb"),
        entry("查询统计/资金状况", "w_report_in_ex"),
        entry("查询统计/销售单查询", "w_ware_sales_query_dj"),
        entry("单据查询/库存调拨单", "w_ware_stock_remove_dj"),
        entry("单据查询/库存损益单", "w_ware_stock_income_dj"),
        entry("单据查询/库存调价单", "w_ware_stock_modifyvalue_dj"),
        entry("单据查询/领料出库单", "w_ware_stock_struct_dj"),
        entry("单据查询/成品入库单", "w_ware_stock_struct_dj_rk"),
        entry("单据查询/库存退货单", "w_ware_stock_reback_dj"),
        entry("单据查询/顾客退货单", "w_ware_sales_reback_dj"),
        entry("单据查询/库存调拨明细", "w_ware_stock_remove_h"),
        entry("单据查询/库存退货明细", "w_ware_stock_reback_h"),
        entry("单据查询/顾客退货明细", "w_ware_sales_reback_h"),
        entry("维修管理/维修单", "w_repair_find"),
        entry("工具/时钟", "w_timer"),
        entry("工具/导出商品目录", "w_qsheet"),
    };
}

}  // namespace host
