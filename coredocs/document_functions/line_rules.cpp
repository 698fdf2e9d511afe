// The rule sets of the line checks, one per saving window, in the order the windows are tried.
// Near-identical messages differ on purpose: each is what its window has always said. The opening
// cash, receivables and payables windows (w_finance_income_setvalue, w_report_cred_temp,
// w_report_debt_temp) have no rule set: whatever their rows hold is let through.
#include "coredocs/document_functions/line_checks.h"

namespace line_checks {
namespace {

using enum Test;
using enum Rows;

// Starts with "行" because `first_fault` puts "第" and the row number before it: row 3 reads
// "第3行商品名称不能空缺!".
constexpr std::string_view goods_name = "行商品名称不能空缺!";
// An `empty` text describes the whole grid and is shown without a row number, so it has no "行" in
// front.
constexpr std::string_view add_goods = "请添加商品信息!";
constexpr std::string_view no_goods = "没有商品信息!";
// For the `partner` field: shown when the partner box holds "" and no line has a fault.
constexpr std::string_view supplier = "请选择供货商!";
// `w_ware_sales_modify` does not use this; its set spells out its own text, so a change here
// leaves that window as it was.
constexpr std::string_view customer = "请选择客户名称!";
// Goes with the `nonzero` test, so a returned quantity of 0 is refused like a null one; -1 passes.
constexpr std::string_view return_quantity = "行退货数量不能空缺!";
// Goes with the `amount` test: a return price of 0 passes, only null is refused.
constexpr std::string_view return_price = "行退货价格信息不能空缺!";
// `w_ware_stock_setvalue` and `w_ware_stock_income_temp` write the same words out in their own
// sets, so a change here does not reach them.
constexpr std::string_view quantity_price = "行数量、价格不能空缺!";
constexpr std::string_view quantity_price_info = "行数量、价格信息不能空缺!";

// Column numbers are positions in the window's grid, counted from 1, so moving a grid's columns
// means changing them here. `.columns` has to reach the highest column the checks list, because
// the walk stops there. In the finance set, a row lacking both 5 and 6 gets the amount message,
// since 5 comes first. A window named in two sets would get the earlier one. The texts are kept as
// views, so they must outlive the table, as literals do.
std::vector<RuleSet> make_rule_sets() {
    return {
        {.windows = {"w_repair_temp"}, .rows = current, .columns = 25, .checks = {{{5}, name, "商品名称不能空缺!"}}},
        {.windows = {"w_spmc_modify"}, .rows = all, .columns = 9, .checks = {{{1}, name, goods_name}}},
        {.windows = {"w_ggdw_modify"}, .rows = all, .columns = 8, .checks = {{{1}, name, "行单位不能空缺!"}}},
        {.windows = {"w_mdmc_modify"}, .rows = all, .columns = 8, .checks = {{{1}, name, "行仓库不能空缺!"}}},
        {.windows = {"w_splb_modify"}, .rows = all, .columns = 1, .checks = {{{1}, name, "行分类名称不能空缺!"}}},
        {.windows = {"w_gysml_modify"}, .rows = all, .columns = 8, .checks = {{{1}, name, "行单位名称不能空缺!"}}},
        {.windows = {"w_finance_income", "w_finance_outlay"},
         .rows = current,
         .columns = 9,
         .checks = {{{2, 3, 6}, name, "收支项目、客户名称、经办人不能空缺!"}, {{4, 5}, amount, "请填写金额!"}}},
        {.windows = {"w_ware_stock_setvalue"},
         .rows = all,
         .columns = 15,
         .checks = {{{1}, name, goods_name}, {{5, 6, 7}, amount, "行数量、价格不能空缺!"}}},
        {.windows = {"w_ware_stock_income_temp"},
         .rows = all,
         .columns = 17,
         .checks = {{{2}, name, goods_name}, {{7, 8, 9}, amount, "行数量、价格不能空缺!"}},
         .empty = no_goods},

        {.windows = {"w_ware_stock_modifyvalue_temp"},
         .rows = all,
         .columns = 18,
         .checks = {{{1}, name, goods_name}, {{6, 7, 8, 9, 10}, amount, "行价格、数量等不能空缺!"}},
         .empty = no_goods},
        {.windows = {"w_ware_stock", "w_ware_stock_modify"},
         .rows = all,
         .columns = 14,
         .checks = {{{1}, name, goods_name}, {{5, 6, 7}, amount, quantity_price}},
         .empty = add_goods,
         .partner = supplier},
        {.windows = {"w_ware_stock_reback", "w_ware_stock_reback_modify"},
         .rows = all,
         .columns = 14,
         .checks = {{{1}, name, goods_name}, {{5, 7}, amount, return_price}, {{6}, nonzero, return_quantity}},
         .empty = add_goods,
         .partner = supplier},

        {.windows = {"w_ware_sales"},
         .rows = all,
         .columns = 15,
         .checks = {{{1}, name, goods_name}, {{5, 6, 7, 8}, amount, "行数量、价格不能为空缺!"}},
         .empty = add_goods,
         .partner = customer},
        {.windows = {"w_ware_sales_modify"},
         .rows = all,
         .columns = 15,
         .checks = {{{1}, name, goods_name}, {{5, 6, 7, 8}, amount, quantity_price}},
         .empty = add_goods,
         .partner = "请选择客户单位!"},
        {.windows = {"w_ware_sales_reback", "w_ware_sales_reback_modify"},
         .rows = all,
         .columns = 15,
         .checks = {{{1}, name, goods_name}, {{5}, nonzero, return_quantity}, {{6, 7, 8}, amount, return_price}},
         .empty = add_goods,
         .partner = customer},

        {.windows = {"w_ware_stock_strcuct_ck", "w_ware_stock_strcuct_rk"},
         .rows = all,
         .columns = 16,
         .checks = {{{1}, name, goods_name}, {{5, 6, 7}, amount, quantity_price_info}},
         .empty = add_goods},
        {.windows = {"w_ware_stock_temp", "w_ware_stock_temp_modify"},
         .rows = all,
         .columns = 13,
         .checks = {{{1}, name, goods_name}, {{4, 5, 6}, amount, quantity_price_info}},
         .empty = add_goods,
         .partner = supplier},
        {.windows = {"w_ware_sales_temp", "w_ware_sales_temp_modify"},
         .rows = all,
         .columns = 13,
         .checks = {{{1}, name, goods_name}, {{4, 5, 6}, amount, quantity_price_info}},
         .empty = add_goods,
         .partner = customer},
        {.windows = {"w_ware_stock_remove"},
         .rows = all,
         .columns = 17,
         .checks = {{{1}, name, goods_name}, {{6, 7, 8}, amount, "行调拨数量、价格信息不能空缺!"}},
         .empty = add_goods},
    };
}

}  // namespace

// `rule_set_for` hands out pointers into this vector, so it must stay unchanged once built.
const std::vector<RuleSet>& rule_sets() {
    // Built once, on the first call, so start-up code in another file can ask for it without
    // depending on the order of initialization. The name hides the enumerator `Rows::all` inside
    // this function.
    static const std::vector<RuleSet> all = make_rule_sets();
    return all;
}

}  // namespace line_checks
