/*
 * Checks the set of permission flags that decides what an operator may do. A set can be reached by
 * member name and by position, and the position also matches the list of column names, so the
 * tests fill or count by position and then read by name. Sets come from fixed values, from a list
 * of stored flags or from the books by operator name.
 */
#include "common/rights.h"

#include <gtest/gtest.h>

#include "tests/support/books.h"

namespace {

int count(const s_rights& set, const std::string& value) {
    int n = 0;
    for (std::size_t k = 0; k < s_rights::size; ++k) n += set.at(k) == value;
    return n;
}

TEST(Rights, MembersFollowTheirPlaceInThePermissionRow) {
    s_rights set;
    // Each member gets its own position as its value, so a member moved, added or dropped in the
    // middle shows up as a wrong number.
    for (std::size_t k = 0; k < s_rights::size; ++k) set.at(k) = std::to_string(k);
    EXPECT_EQ(set.ware_stock, "0");
    EXPECT_EQ(set.ware_sales, "1");
    EXPECT_EQ(set.finance_query, "9");
    EXPECT_EQ(set.doc_modify, "21");
    EXPECT_EQ(set.hide_cost, "29");
    EXPECT_EQ(set.ware_stock_remove, "30");
    EXPECT_EQ(set.ware_stock_income, "37");
    EXPECT_EQ(set.ware_stock_modifyvalue, "40");
    EXPECT_EQ(set.hide_client_print, "43");
    EXPECT_EQ(set.hide_hsjj, "44");
    EXPECT_EQ(set.right45, "45");
    EXPECT_EQ(rights::names[29], "hide_cost");
    EXPECT_EQ(rights::names[43], "hide_client_print");
    EXPECT_EQ(rights::names[45], "right45");
}

TEST(Rights, TheAdministratorMayDoEverythingAndSeeEverything) {
    const s_rights set = rights::administrator();
    // 43 + 3 = 46, the whole set. The three refused are the hide flags below, where Y takes
    // something out of sight instead of granting it.
    EXPECT_EQ(count(set, "Y"), 43);
    EXPECT_EQ(count(set, "N"), 3);
    EXPECT_EQ(set.hide_cost, "N");
    EXPECT_EQ(set.hide_client_print, "N");
    EXPECT_EQ(set.hide_hsjj, "N");
    EXPECT_EQ(count(rights::none(), "N"), 46);
}

TEST(Rights, StoredFlagsReadAsTheyAct) {
    std::vector<std::optional<std::string>> flags(46, std::string("Y"));
    flags[0] = std::nullopt;      // null grants nothing
    flags[1] = std::string("y");  // nor does anything but "Y"
    flags[43] = std::string("");  // any value but "N" hides the customer line
    flags[29] = std::nullopt;     // a null hide_cost hides nothing
    const s_rights set = rights::from_flags(flags);
    EXPECT_EQ(set.ware_stock, "N");
    EXPECT_EQ(set.ware_sales, "N");
    EXPECT_EQ(set.finance_income, "Y");
    EXPECT_EQ(set.hide_client_print, "Y");
    EXPECT_EQ(set.hide_cost, "N");
    // Null and odd values must not pass through: every member comes out as Y or N.
    EXPECT_EQ(count(set, "Y") + count(set, "N"), 46);
}

TEST(Rights, TheLoginReadsTheOperatorsRow) {
    rt::sql::Transaction sql;
    testing_support::Books books{sql};
    std::string columns = "empid, empname", values = "'0001', '张三'";
    for (std::size_t k = 0; k < s_rights::size; ++k) {
        columns += ", " + std::string(rights::names[k]);
        // Only position 1, ware_sales, is granted, so a single Y in that member shows that columns
        // and members line up.
        values += k == 1 ? ", 'Y'" : ", 'N'";
    }
    books.run("insert into emp_right (" + columns + ") values (" + values + ")");
    EXPECT_EQ(count(rights::for_operator(sql, "张三"), "Y"), 1);
    EXPECT_EQ(rights::for_operator(sql, "张三").ware_sales, "Y");
    EXPECT_EQ(count(rights::for_operator(sql, "李四"), "N"), 46);   // no row: nothing
    EXPECT_EQ(count(rights::for_operator(sql, "张三 "), "N"), 46);  // a blank makes another name
    books.run("insert into emp_right (empname, ware_stock) values ('系统管理员', 'N')");
    EXPECT_EQ(count(rights::for_operator(sql, "系统管理员"), "Y"), 43);  // never read for the administrator
}

}  // namespace
