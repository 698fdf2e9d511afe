#include "host/login.h"

#include "common/globals.h"
#include "common/rights.h"
#include "common/vocabulary.h"
#include "host/books/books_file.h"
#include "host/program.h"
#include "runtime/services/password.h"
#include "runtime/windows/application.h"
#include "runtime/windows/frame.h"
#include "runtime/windows/message_box.h"

namespace host {
namespace {

bool logged_in_by_window = false;
std::string books_refusal;

struct Operator {
    std::string empid, empname, emppass;
};

// By the name chosen first, as the list offers names; by number only when no operator has that
// name, so an operator whose number is another's name never logs in as that one. Two operators of
// one name cannot be told apart by it: their numbers can.
std::optional<Operator> find_operator(std::string_view name, std::string& refusal) {
    auto read = [](const rt::sql::Result& result) {
        const auto& row = result.rows.front();
        return Operator{row[0].display(), row[1].display(), row[2].display()};
    };
    auto by_name = SQLCA.query("select empid, empname, emppass from emp where empname = ?1", {rt::Value(name)});
    if (by_name.rows.size() == 1) return read(by_name);
    if (by_name.rows.size() > 1) {
        refusal = "有几个操作员同名，请输入操作员编号登录!";
        return std::nullopt;
    }
    auto by_id = SQLCA.query("select empid, empname, emppass from emp where empid = ?1", {rt::Value(name)});
    if (by_id.rows.size() == 1) return read(by_id);
    refusal = "没有这个操作员!";
    return std::nullopt;
}

// The administrator is number "0000" by the name "系统管理员"; another operator who takes that name
// is not, and gets nothing (no permission row can be kept for the name).
s_rights rights_of(const Operator& found) {
    if (found.empname == operators::administrator)
        return found.empid == operators::administrator_id ? rights::administrator() : rights::none();
    return rights::for_operator(SQLCA, found.empname);
}

}  // namespace

std::string log_in(std::string_view operator_name, std::string_view password) {
    if (const books::Opened sound = books::await_sound(SQLCA); !sound.ok()) throw StartError(sound.message);
    if (operator_name.empty()) return "请选择操作员!";
    std::string refusal;
    auto found = find_operator(operator_name, refusal);
    if (!found) return refusal;
    if (!rt::password::verify(found->emppass, password)) return "密码错误，请重新输入!";
    gstr_user = s_user{found->empid, found->empname};
    gstr_rights = rights_of(*found);
    rt::frame().set_status("操作员：" + found->empname + "    帐套：" + SQLCA.file().string());
    return {};
}

bool administrator_without_password() {
    auto row = SQLCA.select_one("select emppass from emp where empid = ?1 and empname = ?2",
                                {rt::Value(operators::administrator_id), rt::Value(operators::administrator)});
    return row && !rt::password::is_set((*row)[0].display());
}

w_login::w_login() : Window("w_login", rt::WindowType::response) {
    set_title("登录");
    preferred_size = {440, 230};
    st_1.set_text("进销存  操作员登录");
    sle_1.password = true;
    cb_1.set_text("登录");
    cb_1.is_default = true;
    cb_2.set_text("退出");
    cb_2.is_cancel = true;
    layout(rt::Column{st_1, rt::Form{{"操作员", ddlb_1}, {"密码", sle_1}}, st_2, rt::Space{},
                      rt::Row{rt::Space{}, cb_1, cb_2}});
    on("open", [this] {
        logged_in_by_window = false;
        books_refusal.clear();
        // A new operator starts with no window of the last one open: their rights went with them.
        if (!close_other_windows()) {
            rt::message_box("提示", "请先保存并关闭正在使用的窗口，再重新登录!", rt::Icon::exclamation);
            close();
            return;
        }
        // Books damaged where the operators are kept fail here, before their whole reading ends.
        try {
            fill_operators();
            if (administrator_without_password())
                st_2.set_text(
                    "系统管理员还没有设置密码，谁都可以用它登录。\r请登录后在“系统维护/操作员管理”中为它设置密码。");
        } catch (const rt::sql::Error&) {
            if (books_sound()) throw;
            return;
        }
        sle_1.set_focus();
    });
    cb_1.on("clicked", [this] { confirm(); });
    cb_2.on("clicked", [this] { close(); });
}

bool w_login::close_other_windows() {
    auto windows = rt::open_windows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        if (*it != this && (*it)->type() != rt::WindowType::popup && !(*it)->close()) return false;
    return true;
}

void w_login::fill_operators() {
    ddlb_1.reset();
    auto names = SQLCA.query("select empname from emp order by empid");
    for (const auto& row : names.rows) ddlb_1.add_item(row[0].display());
    if (!names.rows.empty()) ddlb_1.set_text(names.rows.front()[0].display());
}

bool w_login::books_sound() {
    std::optional<rt::WaitWindow> wait;
    if (SQLCA.checking()) wait.emplace("正在检查帐套文件,请稍候.....");
    const books::Opened sound = books::await_sound(SQLCA);
    wait.reset();
    if (sound.ok()) return true;
    books_refusal = sound.message;
    close();
    return false;
}

void w_login::confirm() {
    if (!books_sound()) return;
    std::string refusal = log_in(ddlb_1.text(), sle_1.text());
    if (!refusal.empty()) {
        rt::message_box("提示", refusal, rt::Icon::stop);
        sle_1.set_text("");
        sle_1.set_focus();
        return;
    }
    logged_in_by_window = true;
    close();
}

bool w_login::succeeded() { return logged_in_by_window; }

const std::string& w_login::refusal() { return books_refusal; }

}  // namespace host
