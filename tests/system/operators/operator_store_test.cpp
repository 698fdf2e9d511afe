/*
 * Edits operators in a grid and checks what is refused, what reaches the emp table and what
 * becomes of the emp_right rows. Each test starts with new books on the shared SQLCA, holding the
 * administrator and two added operators, already read into the grid. From there a test changes
 * cells and either asks first_fault, which needs no save, or calls store() and looks at the
 * tables. Rows are found by the name the grid shows at that moment, so a renamed operator must be
 * sought under the new name.
 */
#include "system/operators/operator_store.h"

#include <gtest/gtest.h>

#include "common/globals.h"
#include "host/grids/catalogue.h"
#include "runtime/datawindow/datastore.h"
#include "runtime/services/password.h"
#include "tests/support/books.h"

namespace {

class OperatorStore : public ::testing::Test {
  protected:
    OperatorStore() {
        host::grids::add_catalogue_grids();
        books.run("insert into emp (empid, empname, emppass) values ('0001', '张三', ''), ('0002', '李四', '')");
        books.run(
            "insert into emp_right (empid, empname, ware_sales) values ('0001', '张三', 'Y'), ('0002', '李四', 'N')");
        read();
    }
    void read() {
        grid.set_dataobject("dw_emp_edit");
        grid.set_trans_object(SQLCA);
        grid.retrieve();
    }
    // Grid rows count from 1, so 0 can stand for a name that no row has.
    long row_of(const std::string& name) {
        for (long row = 1; row <= grid.row_count(); ++row)
            if (grid.get_item_string(row, "empname") == name) return row;
        return 0;
    }
    // The order matters: passwords are hashed before update() so that the typed text is not what
    // gets written, and the operators and their permissions are committed as one unit of work.
    // Only after the commit are the rows marked as stored, which gives the next save its starting
    // names.
    void store() {
        operators::hash_typed_passwords(grid);
        rt::sql::UnitOfWork work{SQLCA};
        grid.update();
        operators::follow_operators(SQLCA, grid);
        work.commit();
        operators::mark_stored(grid);
    }
    // Sorted by name, not number, so a swap of names also swaps the places of the two entries in
    // the expected text.
    std::string rights() {
        std::string all;
        for (const auto& row : SQLCA.query("select empid, empname, ware_sales from emp_right order by empname").rows)
            all += row[0].display() + " " + row[1].display() + " " + row[2].display() + ";";
        return all;
    }
    // Declared before the grid, so the books are open when the constructor inserts its rows and
    // are closed only after the grid is gone.
    testing_support::Books books{SQLCA};
    rt::dw::DataStore grid;
};

TEST_F(OperatorStore, ThePageChecksNumbersAndNamesTheListStoresThemAsTypedAndBothKeepTheAdministrator) {
    struct Case {
        const char* column;
        rt::Value value;
        const char* fault;
    };
    const Case cases[] = {
        {"empid", rt::Value(), "请正确填写操作员编号和操作员姓名！"},
        {"empname", rt::Value(""), "请正确填写操作员编号和操作员姓名！"},
        {"empid", rt::Value("0001"), "操作员编号“0001”重复，请修改！"},
        {"empname", rt::Value("张三"), "操作员姓名“张三”重复，请修改！"},
        {"empname", rt::Value("系统管理员"), "操作员姓名“系统管理员”重复，请修改！"},
        {"empname", rt::Value(" 张三"), nullptr},  // blanks make another name
    };
    for (const auto& c : cases) {
        // Reading again drops the edit of the case before; nothing here is saved.
        read();
        grid.set_item(row_of("李四"), c.column, c.value);
        const auto fault = operators::first_fault(grid);
        if (c.fault)
            EXPECT_EQ(fault.value_or("none"), c.fault) << c.column << " " << c.value.display();
        else
            EXPECT_FALSE(fault) << *fault;
    }
    // The plain list stores every one of them as typed.
    for (const auto& c : cases) {
        read();
        grid.set_item(row_of("李四"), c.column, c.value);
        // The administrator's name alone passes here, because the row keeps its own number 0002;
        // it takes his number and name together to be refused, as checked below.
        const auto fault = operators::first_fault(grid, operators::Checks::administrator);
        EXPECT_FALSE(fault) << c.column << " " << c.value.display() << ": " << *fault;
    }
    // Both keep the administrator: his number and name stay, and no other row takes both.
    for (const auto checks : {operators::Checks::names, operators::Checks::administrator}) {
        read();
        grid.set_item(row_of("系统管理员"), "empname", rt::Value("老板"));
        EXPECT_EQ(operators::first_fault(grid, checks).value_or("none"), "系统管理员的编号和姓名不能修改!");
        // He is still recognised under the changed name, so the test does not rest on the name the
        // grid shows.
        EXPECT_TRUE(operators::is_administrator(grid, row_of("老板")));
        read();
        grid.set_item(row_of("李四"), "empid", rt::Value("0000"));
        grid.set_item(row_of("李四"), "empname", rt::Value("系统管理员"));
        EXPECT_EQ(operators::first_fault(grid, checks).value_or("none"), "操作员编号“0000”重复，请修改！");
    }
}

TEST_F(OperatorStore, APasswordIsStoredOnlyAsItsHashAndKeptUntilANewOneIsTyped) {
    const std::string secret = "芝麻开门2014";
    grid.set_item(row_of("张三"), "newpass", rt::Value(secret));
    store();
    const std::string hash = books.value("select emppass from emp where empname = '张三'");
    EXPECT_TRUE(rt::password::verify(hash, secret));
    EXPECT_FALSE(rt::password::verify(hash, "芝麻开门"));
    EXPECT_EQ(books.value("select emppass from emp where empname = '李四'"), "");

    // The grid is not read again after the first save, so the stored hash must come through a
    // second hash_typed_passwords unchanged when only the number was edited.
    grid.set_item(row_of("张三"), "empid", rt::Value("0009"));
    store();
    EXPECT_EQ(books.value("select emppass from emp where empname = '张三'"), hash);

    // The books are closed before their files are read as raw bytes. SQLite may remove the two
    // side files on closing, so a missing one is skipped.
    SQLCA.close();
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const auto file = books.file().string() + suffix;
        if (std::filesystem::exists(file)) {
            EXPECT_EQ(testing_support::bytes_of(file).find(secret), std::string::npos) << file;
        }
    }
}

TEST_F(OperatorStore, PermissionsFollowARenameAndGoWithADeletion) {
    grid.set_item(row_of("张三"), "empname", rt::Value("张三丰"));
    grid.delete_row(row_of("李四"));
    store();
    EXPECT_EQ(rights(), "0001 张三丰 Y;");

    // A newcomer who takes the name of one who left gets nothing of his.
    const long row = grid.insert_row();
    grid.set_item(row, "empid", rt::Value("0003"));
    grid.set_item(row, "empname", rt::Value("李四"));
    // The number 0003 is new and only the name is reused; the save neither revives the deleted
    // permissions nor adds a row for him.
    store();
    EXPECT_EQ(rights(), "0001 张三丰 Y;");
}

TEST_F(OperatorStore, TwoOperatorsMaySwapNamesAndEachKeepsHisOwnPermissions) {
    // The passing name keeps the rows apart while row_of looks them up by name; it is never
    // stored. The one save therefore sees 0001 go from 张三 to 李四 and 0002 from 李四 to 张三.
    grid.set_item(row_of("张三"), "empname", rt::Value("临时"));
    grid.set_item(row_of("李四"), "empname", rt::Value("张三"));
    grid.set_item(row_of("临时"), "empname", rt::Value("李四"));
    store();
    EXPECT_EQ(rights(), "0002 张三 N;0001 李四 Y;");
    // A second save in the same window renames from what was stored, not from what was read.
    grid.set_item(row_of("李四"), "empname", rt::Value("王五"));
    // By now 张三 is the name of 0002, so a rename that started from the name first read for 0001
    // would point at the wrong operator's permissions.
    store();
    EXPECT_EQ(rights(), "0002 张三 N;0001 王五 Y;");
}

}  // namespace
