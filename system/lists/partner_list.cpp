#include "system/lists/partner_list.h"

#include <array>
#include <utility>

#include "common/functions.h"
#include "common/globals.h"
#include "common/parm_layouts.h"
#include "common/vocabulary.h"
#include "runtime/windows/application.h"
#include "system/list_editing/list_editing.h"

namespace lists {
namespace {

constexpr std::string_view show_all = "显示全部";

// The texts of the kind box and the filters they set. The filters are constants: no operator
// text enters them.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kind_filters{{
    {partners::supplier, "flag='供货商'"},
    {partners::customer, "flag='客户'"},
    {partners::account, "flag='收支科目'"},
    {show_all, ""},
}};

}  // namespace

w_gysml_modify::w_gysml_modify() : Window("w_gysml_modify") {
    set_title("客户供应商资料");
    // The grid's definition is part of the window, there before its view is made.
    dw_1.set_dataobject("dw_clientml");
    st_1.set_text("提示：新增、修改客户资料请用【新增】【修改】按钮；删除后请按【保存】保存。");
    st_9.set_text("单位类别");
    cb_6.set_text("查找打印");
    cb_5.set_text("新增");
    cb_4.set_text("关闭");
    cb_3.set_text("保存");
    cb_2.set_text("删除");
    cb_1.set_text("修改");
    gb_2.set_text("客户供应商资料");
    ddlb_1.allow_edit = false;
    for (const auto& [text, filter] : kind_filters) ddlb_1.add_item(std::string(text));
    ddlb_1.set_text(std::string(show_all));
    layout(rt::Column{rt::Row{st_9, ddlb_1, rt::Space{}}, rt::Grow{dw_1}, st_1,
                      rt::Row{cb_5, cb_1, cb_2, cb_6, rt::Space{}, cb_3, cb_4}});
    tab_as_laid_out();

    on("open", [this] { open(); });
    on("timer", [this] { list_editing::blink(st_1); });
    on("closequery", [this] {
        return list_editing::ask_before_closing(dw_1, {"", "您所修改的信息尚未保存数据，是否保存?"},
                                                [this] { return save(); });
    });
    ddlb_1.on("selectionchanged", [this] { filter_by_kind(); });
    cb_5.on("clicked", [] { rt::open("w_gysml_edit", "客户资料新增"); });
    cb_1.on("clicked", [this] { modify(); });
    dw_1.on("doubleclicked", [this] { cb_1.trigger("clicked"); });
    cb_2.on("clicked", [this] { list_editing::delete_current(dw_1); });
    cb_3.on("clicked", [this] { save(); });
    cb_4.on("clicked", [this] { close(); });
    cb_6.on("clicked", [] { rt::open("w_list_tool", "w_gysml_modify"); });
}

void w_gysml_modify::open() {
    fn::f_window_init(*this);
    dw_1.set_trans_object(SQLCA);
    dw_1.retrieve();
    start_timer(0.5);
}

void w_gysml_modify::filter_by_kind() {
    // What is being typed belongs to the row it is typed in, which the filter may hide.
    if (dw_1.accept_text() != 1) return;
    for (const auto& [text, filter] : kind_filters) {
        if (ddlb_1.text() != text) continue;
        dw_1.set_filter(filter);
        dw_1.filter();
        return;
    }
}

void w_gysml_modify::modify() {
    const long row = dw_1.get_row();
    if (dw_1.row_count() < 1 || row < 1) return;
    layouts::put(gstr_parm, layouts::read_row(dw_1, row, layouts::partner_items), layouts::partner_items);
    rt::open("w_gysml_edit", "客户资料修改");
}

// Rows that the kind filter hides are stored too, so they are checked too: when one lacks its
// name, every row is shown, and the check names the row where the operator can see it.
void w_gysml_modify::show_rows_to_check() {
    for (long row = 1; row <= dw_1.filtered_count(); ++row) {
        if (!list_editing::is_empty(dw_1.get_item_string(row, "khmc", rt::dw::Buffer::filter))) continue;
        ddlb_1.set_text(std::string(show_all));
        dw_1.set_filter("");
        dw_1.filter();
        return;
    }
}

bool w_gysml_modify::save() {
    if (dw_1.accept_text() != 1) return false;
    show_rows_to_check();
    if (fn::f_save_text(this, &dw_1) != "yes") return false;
    return list_editing::store(dw_1, "错误");
}

}  // namespace lists
