#include "coredocs/cashbook/closing.h"

#include "common/globals.h"
#include "runtime/windows/application.h"
#include "runtime/windows/controls.h"
#include "runtime/windows/datawindow.h"
#include "runtime/windows/message_box.h"

namespace cashbook {

long ask_to_save(rt::DataWindow& form, const std::function<bool()>& save) {
    // A refused cell keeps the window open, with the cursor in it.
    if (form.accept_text() != 1) return 1;
    if (form.modified_count() + form.deleted_count() <= 0) return 0;
    const int answer =
        rt::message_box("", "正在编辑的单据尚未保存，是否保存?", rt::Icon::exclamation, rt::Buttons::yes_no, 2);
    if (answer != 1) return 0;
    return save() ? 0 : 1;
}

void list_partners(rt::DataWindow& form, const std::vector<rt::Value>& arguments) {
    auto& partners = form.get_child("khmc");
    partners.set_trans_object(SQLCA);
    partners.retrieve(arguments);
}

bool look_up_partner(rt::DataWindow& form, const std::string& window) {
    const long row = form.get_row();
    if (row < 1) return false;
    const auto text = form.get_item_string(row, "khmc");
    if (!text) return false;
    // The typed text is bound, never spliced: its "%" and "_" stay wildcards, nothing else acts.
    const rt::Value key("%" + *text + "%");
    const auto count = SQLCA.select_one("select count(*) from clientml where khmc like ?1", {key});
    if (!count || count->front().as_integer().value_or(0) <= 0) return false;
    gstr_parm.parm1 = key;
    rt::open("w_gysml_query", window);
    return true;
}

}  // namespace cashbook
