/*
 * Logs operators in against new books on the shared SQLCA and checks who gets in, which rights
 * they hold and what becomes of windows already open. log_in returns an empty string on success
 * and the refusal's text otherwise, and leaves the operator in gstr_user and the rights in
 * gstr_rights. Those globals outlive a test, so the fixture clears them at the end. New books
 * already hold the administrator, 0000; the fixture adds two operators beside him.
 */
#include "host/login.h"

#include <gtest/gtest.h>

#include "common/globals.h"
#include "host/menu_table.h"
#include "runtime/services/password.h"
#include "runtime/windows/application.h"
#include "runtime/windows/frame.h"
#include "tests/support/books.h"

namespace host {
namespace {

// Walks the rights by index, so a test can check the set as a whole and not only the rights it
// names.
int count(const s_rights& set, const std::string& value) {
    int n = 0;
    for (std::size_t k = 0; k < s_rights::size; ++k) n += set.at(k) == value;
    return n;
}

struct Login : ::testing::Test {
    testing_support::Books books{SQLCA};
    void SetUp() override {
        // One password is stored as a hash; an empty emppass means the operator has none and gets
        // in with an empty entry.
        books.run("insert into emp(empid, empname, emppass) values ('0001', '张三', ?1), ('0002', '李四', '')",
                  {rt::Value(rt::password::hash("三三"))});
    }
    void TearDown() override {
        gstr_user = {};
        gstr_rights = rights::none();
    }
};

TEST_F(Login, TheAdministratorOfNewBooksHasNoPasswordAndTheFixedSet) {
    EXPECT_TRUE(administrator_without_password());
    EXPECT_EQ(log_in("0000", ""), "");
    EXPECT_EQ(gstr_user.empid, "0000");
    EXPECT_EQ(gstr_user.empname, "系统管理员");
    EXPECT_EQ(count(gstr_rights, "Y"), 43);
    EXPECT_EQ(gstr_rights.hide_cost, "N");
    EXPECT_TRUE(administrator_logged_in());
    EXPECT_NE(rt::frame().status().find("系统管理员"), std::string::npos);
    EXPECT_NE(rt::frame().status().find(books.file().string()), std::string::npos);
}

TEST_F(Login, AnOperatorLogsInByNumberOrNameWithTheRightPasswordOnly) {
    struct Case {
        std::string name, password, refusal;
    };
    // The space after the second 三三 matters: a password is not trimmed before it is compared. An
    // empty entry is refused for 张三 but accepted for 李四, who has no password.
    const Case cases[] = {
        {"张三", "三三", ""},
        {"0001", "三三", ""},
        {"张三", "", "密码错误，请重新输入!"},
        {"张三", "三三 ", "密码错误，请重新输入!"},
        {"王五", "", "没有这个操作员!"},
        {"", "", "请选择操作员!"},
        {"李四", "", ""},
    };
    for (const Case& c : cases) {
        // A refusal leaves gstr_user as it was, so without this the name from an earlier case
        // would still stand and the check on empname would fail.
        gstr_user = {};
        EXPECT_EQ(log_in(c.name, c.password), c.refusal) << c.name << " / " << c.password;
        EXPECT_EQ(gstr_user.empname.empty(), !c.refusal.empty()) << c.name;
    }
}

TEST_F(Login, AnOperatorWithoutAPermissionRowGetsNothingAndOneWithARowGetsIt) {
    ASSERT_EQ(log_in("张三", "三三"), "");
    EXPECT_EQ(count(gstr_rights, "N"), 46);
    EXPECT_FALSE(administrator_logged_in());

    // The row is built from rights::names, so every right has a value in it and ware_sales alone
    // is "Y".
    std::string columns = "empid, empname", values = "'0002', '李四'";
    for (auto name : rights::names) {
        columns += ", " + std::string(name);
        values += name == "ware_sales" ? ", 'Y'" : ", 'N'";
    }
    books.run("insert into emp_right(" + columns + ") values (" + values + ")");
    ASSERT_EQ(log_in("李四", ""), "");
    EXPECT_EQ(gstr_rights.ware_sales, "Y");
    EXPECT_EQ(gstr_rights.ware_stock, "N");
}

TEST_F(Login, ANamesakeOfTheAdministratorIsNotTheAdministrator) {
    books.run("insert into emp(empid, empname, emppass) values ('0009', '系统管理员', '')");
    // The name now fits both 0000 and 0009, so it is refused instead of one being picked. The
    // administrator is known by his number: 0009 gets in but holds no rights.
    EXPECT_EQ(log_in("系统管理员", ""), "有几个操作员同名，请输入操作员编号登录!");
    ASSERT_EQ(log_in("0009", ""), "");
    EXPECT_EQ(count(gstr_rights, "N"), 46);
    EXPECT_FALSE(administrator_logged_in());
    ASSERT_EQ(log_in("0000", ""), "");
    EXPECT_EQ(count(gstr_rights, "Y"), 43);
}

// The list offers names, so a name chosen is that operator's even where it is another's number: the
// password and the rights are the named one's.
TEST_F(Login, TheNameChosenIsLookedUpBeforeAnyNumber) {
    // Names and numbers are crossed here: 0002 takes 张三's number as a name, and a new operator has
    // the administrator's name as a number. Their passwords differ, so each result shows whose row
    // was used.
    books.run("update emp set empname = '0001' where empid = '0002'");
    books.run("insert into emp(empid, empname, emppass) values ('系统管理员', '王五', ?1)",
              {rt::Value(rt::password::hash("五五"))});
    books.run("insert into emp_right(empid, empname, ware_stock) values ('0002', '0001', 'Y')");
    books.run("update emp set emppass = ?1 where empid = '0000'", {rt::Value(rt::password::hash("管理"))});

    ASSERT_EQ(log_in("0001", ""), "");
    EXPECT_EQ(gstr_user.empid, "0002");
    EXPECT_EQ(gstr_rights.ware_stock, "Y");
    EXPECT_FALSE(administrator_logged_in());
    // This is the password of the operator numbered 0001, which must not open the account named
    // 0001.
    EXPECT_EQ(log_in("0001", "三三"), "密码错误，请重新输入!");

    // The administrator's name is the administrator's, with his password alone.
    EXPECT_EQ(log_in("系统管理员", "五五"), "密码错误，请重新输入!");
    EXPECT_EQ(log_in("系统管理员", ""), "密码错误，请重新输入!");
    // The two refusals above left the earlier operator logged in.
    EXPECT_EQ(gstr_user.empid, "0002");
    ASSERT_EQ(log_in("系统管理员", "管理"), "");
    EXPECT_TRUE(administrator_logged_in());
    // A number is looked up where no operator has the text for a name.
    books.run("delete from emp where empid = '0000'");
    // No name matches any more, so the text is tried as a number and finds 王五, who has no
    // permission row and gains nothing from having the administrator's name as a number.
    ASSERT_EQ(log_in("系统管理员", "五五"), "");
    EXPECT_EQ(gstr_user.empname, "王五");
    EXPECT_FALSE(administrator_logged_in());
    EXPECT_EQ(count(gstr_rights, "N"), 46);
}

TEST_F(Login, TwoOperatorsOfOneNameMustUseTheirNumber) {
    books.run("insert into emp(empid, empname, emppass) values ('0003', '李四', '')");
    EXPECT_EQ(log_in("李四", ""), "有几个操作员同名，请输入操作员编号登录!");
    EXPECT_EQ(log_in("0003", ""), "");
}

TEST_F(Login, TheMenuTestsRightsAndKeepsTheAdministratorsWindowsToItself) {
    testing_support::Boxes boxes;
    rt::MenuEntry sales = entry("销售管理/商品销售", "w_nowhere", &s_rights::ware_sales, "您没有商品销售操作权限!");
    rt::MenuEntry operators = administrator_entry("系统维护/操作员管理", "w_nowhere");
    ASSERT_EQ(log_in("张三", "三三"), "");
    // A refused entry yields no window and shows one box, so the two texts below stand in the
    // order of the choices.
    EXPECT_EQ(rt::frame().choose(sales), nullptr);
    EXPECT_EQ(rt::frame().choose(operators), nullptr);
    EXPECT_EQ(boxes.texts(), (std::vector<std::string>{"您没有商品销售操作权限!", "只有系统管理员可以使用此功能!"}));
    ASSERT_EQ(log_in("0000", ""), "");
    // allowed() asks about the right alone, without opening the entry's window.
    EXPECT_TRUE(sales.allowed());
    EXPECT_TRUE(operators.allowed());
}

// A window that refuses to close when its closequery answers 1 and lets itself be closed on 0.
class Sheet : public rt::Window {
  public:
    explicit Sheet(bool keeps_open) : Window("w_some_sheet") {
        on("closequery", [keeps_open] { return keeps_open ? 1 : 0; });
    }
};

TEST_F(Login, LoggingInAgainClosesTheLastOperatorsWindowsOrWaitsForThem) {
    testing_support::Boxes boxes;
    rt::open(std::make_unique<Sheet>(false));
    rt::open(std::make_unique<w_login>());
    EXPECT_EQ(rt::find_window("w_some_sheet"), nullptr);

    rt::Window* stubborn = rt::open(std::make_unique<Sheet>(true));
    rt::open(std::make_unique<w_login>());
    // One refusal is enough to call off the new login: the sheet stays open, no login window
    // remains and the box says why.
    EXPECT_EQ(rt::find_window("w_some_sheet"), stubborn);
    EXPECT_EQ(rt::find_window("w_login"), nullptr);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"请先保存并关闭正在使用的窗口，再重新登录!"});
    // The sheet would refuse an ordinary close, so it is dropped outright and must not linger into
    // the next test.
    rt::drop_all();
    rt::collect_windows();
}

}  // namespace
}  // namespace host
