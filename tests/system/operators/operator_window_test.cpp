// The operator and permission window driven as the operator would, from a new operator to his
// first login.
#include <gtest/gtest.h>

#include "common/globals.h"
#include "host/grids/catalogue.h"
#include "host/host_windows.h"
#include "host/login.h"
#include "runtime/windows/application.h"
#include "runtime/windows/controls.h"
#include "runtime/windows/datawindow.h"
#include "tests/support/books.h"

namespace {

// Looks the control up by its path and casts it to the type the test needs. A path that finds
// nothing and a control of another type both end as null here, so one check covers them, and the
// throw puts the path in the failure message instead of letting the test use a null pointer.
template <class C>
C& control(rt::Window& window, std::string_view path) {
    auto* found = dynamic_cast<C*>(window.find(path));
    if (!found) throw std::runtime_error("no control " + std::string(path));
    return *found;
}

struct OperatorWindow : ::testing::Test {
    OperatorWindow() {
        testing_support::offer_library();
        host::offer_host_services(rt::Registry::instance());
        host::grids::add_catalogue_grids();
    }
    // The body runs before boxes and books are destroyed, so the windows go while the database
    // they work on is still there. The two globals outlive the fixture and are emptied so that no
    // login carries over into the next test.
    ~OperatorWindow() override {
        rt::drop_all();
        rt::collect_windows();
        gstr_user = {};
        gstr_rights = rights::none();
    }
    testing_support::Books books{SQLCA};
    testing_support::Boxes boxes;
};

TEST_F(OperatorWindow, ANewOperatorLogsInWithHisPasswordAndExactlyTheRightsHeWasGiven) {
    const std::string secret = "芝麻开门";
    rt::Window* window = rt::open("w_emp_user");
    ASSERT_NE(window, nullptr);
    auto& grid = control<rt::DataWindow>(*window, "tab_1.tabpage_1.dw_1");
    control<rt::Button>(*window, "tab_1.tabpage_1.cb_7").user_click();
    grid.user_type(2, "empid", "0001");
    grid.user_type(2, "empname", "张三");
    grid.user_type(2, "newpass", secret);
    control<rt::Button>(*window, "tab_1.tabpage_1.cb_4").user_click();
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"接下来请设置操作员权限。"});

    control<rt::DropDownListBox>(*window, "tab_1.tabpage_2.ddlb_1").user_pick("张三");
    control<rt::CheckBox>(*window, "tab_1.tabpage_2.cbx_10").user_click();  // sales
    control<rt::CheckBox>(*window, "tab_1.tabpage_2.cbx_8").user_click();   // transfers
    control<rt::Button>(*window, "tab_1.tabpage_2.cb_2").user_click();
    EXPECT_EQ(boxes.texts().back(), "操作员权限修改成功！再次登录软件时生效!");
    EXPECT_EQ(rt::find_window("w_emp_user"), nullptr);

    // The wrong password is the right one without its last character, so a comparison of prefixes
    // would fail here. An empty answer is the sign of success.
    EXPECT_EQ(host::log_in("张三", "芝麻开"), "密码错误，请重新输入!");
    ASSERT_EQ(host::log_in("张三", secret), "");
    // Goes through the whole list of rights, so one granted by mistake fails as surely as one left
    // out.
    for (std::size_t k = 0; k < s_rights::size; ++k) {
        const bool given = rights::names[k] == "ware_sales" || rights::names[k] == "ware_stock_remove";
        EXPECT_EQ(gstr_rights.at(k), given ? "Y" : "N") << rights::names[k];
    }

    // The connection is closed before its files are read. SQLite may remove the write-ahead log on
    // closing, hence the check that each file exists.
    SQLCA.close();
    for (const char* suffix : {"", "-wal"}) {
        const auto file = books.file().string() + suffix;
        if (std::filesystem::exists(file)) {
            EXPECT_EQ(testing_support::bytes_of(file).find(secret), std::string::npos) << file;
        }
    }
}

}  // namespace
