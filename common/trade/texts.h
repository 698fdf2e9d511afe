// Texts that several trade documents share word for word: the column hints and the general hint.
// Where one document says it differently, its own description holds its own text.
#pragma once

#include <string_view>
#include <vector>

#include "common/trade/trade_document.h"

namespace trade::texts {

inline constexpr std::string_view general_hint =
    "提示：新客户名称、新商品名称、新颜色名称、新仓库名称等信息在栏目中直接填写，保存后可以自动更新至选项列表。"
    "输入关键字可快速查询。";

// The stock documents have no partner: their lines bring categories to the lists instead.
inline constexpr std::string_view stock_general_hint =
    "提示：新商品名称、新分类名称、新颜色名称、新仓库名称等信息在栏目中直接填写，保存后可以自动更新至选项列表。"
    "输入关键字可快速查询。";

inline constexpr std::string_view category_hint =
    "提示：选择分类可以筛选商品名称，新分类名称直接填写保存后更新下拉选项表。";
inline constexpr std::string_view goods_hint =
    "提示：建议商品名称由 品名+规格或货号 组成，规格、进货价、销售价有差异的同名商品应区分开商品名称。\r"
    "输入商品名称关键字可快速查询，新商品名称直接填写，保存后更新下拉选项表。";
inline constexpr std::string_view code_hint =
    "提示：如果使用货号开单功能，请保持货号唯一，一个货号只对应一个商品名称。";
inline constexpr std::string_view unit_hint = "提示：此栏填写计量单位，新计量单位直接填写保存后更新下拉选项表。";
inline constexpr std::string_view colour_hint = "提示：此栏填写外观颜色，新颜色名称直接填写。";
inline constexpr std::string_view warehouse_hint = "提示：此栏填写仓库，新仓库名称直接填写保存后更新下拉选项表。";
inline constexpr std::string_view specification_hint = "提示：此栏填写规格，新规格名称直接填写。";

// The hints of the goods columns, then those of the document's own money columns; a document
// that moves goods out of or into one warehouse says which in its own warehouse hint.
inline std::vector<ColumnHint> goods_hints(std::vector<ColumnHint> money, std::string_view warehouse = warehouse_hint) {
    std::vector<ColumnHint> hints{{"splb", category_hint},     {"spmc", goods_hint},  {"spbh", code_hint},
                                  {"ggdw", unit_hint},         {"spys", colour_hint}, {"mdmc", warehouse},
                                  {"ggxh", specification_hint}};
    hints.insert(hints.end(), money.begin(), money.end());
    return hints;
}

// The sales family: the cost and the price are chosen by a double click.
inline std::vector<ColumnHint> sales_hints() {
    return goods_hints({{"xscb", "提示：双击成本价栏选择进货价格，可以通过用户操作权限设置是否允许查询成本价。"},
                        {"spsj", "提示：双击单价栏选择销售价格，可以在商品目录预先设置销售价格。"}});
}
inline const std::vector<DoubleClick> sales_double_clicks{
    {"sptm", "w_sptm_query"}, {"spsj", "w_spsj_query"}, {"xscb", "w_spjj_query"}};

// A purchase types its price; a purchase return chooses it by a double click.
inline std::vector<ColumnHint> purchase_hints() {
    return goods_hints({{"spjj", "提示：此栏填写商品进货价格，可以通过用户操作权限设置是否允许查询成本价。"}});
}
inline std::vector<ColumnHint> purchase_return_hints() {
    return goods_hints({{"spjj", "提示：双击单价栏选择进货价格，可以通过用户操作权限设置是否允许查询成本价。"}});
}
inline const std::vector<DoubleClick> purchase_return_double_clicks{{"spjj", "w_spjj_query"}};

}  // namespace trade::texts
