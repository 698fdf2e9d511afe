// The three lists of names, each a page of the same book: its table, its texts and the order in
// which it makes its controls.
#include "system/lists/name_list.h"

namespace lists {

// creation_order must hold each of the ten names that NameList binds. A shorter list would still
// compile: the array fills up with empty names, and make_controls would make a group box for each.
// The empty delete_hint blanks the hint line after a deletion.
const NameListKind warehouses{
    .class_name = "w_mdmc_modify",
    .title = "仓库目录",
    .name = books::Name::warehouse,
    .dataobject = "dw_mdmc_ml",
    .creation_order = {"cb_5", "st_1", "cb_4", "cb_3", "cb_2", "cb_1", "sle_1", "dw_1", "gb_1", "gb_2"},
    .open_hint = "新增仓库名称，使用【新增保存】按钮保存；\r修改仓库名称，使用【修改更新】按钮保存。",
    .entry_hint = "在新增行填写仓库名称，请保持仓库名称唯一。\r新增仓库名称，使用【新增保存】按钮保存。",
    .rename_hint = "在编辑栏修改仓库名称。\r修改仓库名称，使用【修改更新】按钮保存。",
    .delete_hint = "",
    .rename_question = {"",
                        "仓库名称被修改，是否更新全部单据中的仓库名称?\r选‘是’更新所有单据；选‘否’仅更新仓库目录。"},
    .closing_question = {"", "您所修改的信息尚未保存数据，是否保存?"},
    .failure_title = "错误信息",
};

// NameList keeps a reference to its kind, so these stay objects of static lifetime; the header's
// extern declarations let other sources use them despite const. Here cb_1 is made first, unlike in
// the other two lists.
const NameListKind units{
    .class_name = "w_ggdw_modify",
    .title = "单位目录",
    .name = books::Name::unit,
    .dataobject = "dw_ggdw_ml",
    .creation_order = {"cb_1", "cb_5", "st_1", "cb_4", "cb_3", "cb_2", "sle_1", "dw_1", "gb_1", "gb_2"},
    .open_hint = "新增单位名称，使用【新增保存】按钮保存；\r修改单位名称，使用【修改更新】按钮保存。",
    .entry_hint = "在新增行填写单位。\r新增单位名称，使用【新增保存】按钮保存。",
    .rename_hint = "在编辑栏修改单位。\r修改单位名称，使用【修改更新】按钮保存。",
    .delete_hint = "",
    .rename_question = {"",
                        "单位名称被修改，是否更新全部单据中的单位名称?\r选‘是’更新所有单据；选‘否’仅更新单位目录。"},
    .closing_question = {"", "您所修改的信息尚未保存数据，是否保存?"},
    .failure_title = "错误信息",
};

// The one kind with a delete_hint, so a deletion here tells the operator to save. Its hints say
// 【保存】 because the constructor gives cb_3 that caption for books::Name::category alone.
const NameListKind categories{
    .class_name = "w_splb_modify",
    .title = "商品分类",
    .name = books::Name::category,
    .dataobject = "dw_splb_ml",
    .creation_order = {"cb_5", "cb_4", "cb_3", "cb_2", "cb_1", "st_1", "sle_1", "dw_1", "gb_1", "gb_2"},
    .open_hint = "新增分类，使用【保存】按钮保存；\r修改分类，使用【修改更新】按钮保存。",
    .entry_hint = "在新增行填写分类。\r新增分类，使用【保存】按钮保存。",
    .rename_hint = "在编辑栏修改分类。\r修改分类，使用【修改更新】按钮保存。",
    .delete_hint = "删除分类，使用【保存】按钮保存。",
    .rename_question = {"提示",
                        "分类名称被修改，是否更新全部单据中的分类名称?\r选‘是’更新全部单据；选‘否’仅更新分类目录。"},
    .closing_question = {"提示", "正在编辑的单据尚未保存，是否保存?"},
    .failure_title = "错误",
};

}  // namespace lists
