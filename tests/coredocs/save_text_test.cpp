// The line checks as a save calls them: by name, with its window and that window's grid.
#include <gtest/gtest.h>

#include "common/functions.h"
#include "runtime/datawindow/definition.h"
#include "runtime/windows/controls.h"
#include "runtime/windows/datawindow.h"
#include "runtime/windows/window.h"
#include "tests/support/books.h"

namespace {

// The sales grid's columns by position: the name first, the four numbers at 5 to 8.
rt::dw::Definition sales_lines() {
    rt::dw::Definition d;
    d.name = "d_test_sales_lines";
    // The order of these pushes is the column number: four texts fill 1 to 4, which puts spsj,
    // xssl, xsje and xscb at 5 to 8. A column slipped in ahead would shift what the checks read,
    // while set_item, going by name, would not notice.
    for (const char* name : {"spmc", "spbh", "sptm", "splb"}) d.columns.push_back({.name = name});
    for (const char* name : {"spsj", "xssl", "xsje", "xscb"})
        d.columns.push_back({.name = name, .type = rt::dw::ColumnType::decimal});
    for (const char* name : {"ggdw", "ggxh", "spys", "mdmc", "spdemo", "bh"}) d.columns.push_back({.name = name});
    d.columns.push_back({.name = "idbh", .type = rt::dw::ColumnType::integer});
    return d;
}

class Sales : public rt::Window {
  public:
    // The class name selects the rules, so one window type can stand in for a sale, an amendment
    // or a window without rules.
    explicit Sales(std::string class_name = "w_ware_sales") : Window(std::move(class_name)) {
        dw_1.set_definition(sales_lines());
    }
    void line(const char* spmc, const char* price) {
        const long row = dw_1.insert_row();
        dw_1.set_item(row, "spmc", rt::Value(spmc));
        for (const char* column : {"spsj", "xssl", "xsje", "xscb"})
            dw_1.set_item(row, column, rt::Value(rt::Decimal(1)));
        // Overwrites the 1 set by the loop. A null price leaves the cell null; any other text must
        // parse, as the result is used unchecked.
        dw_1.set_item(row, "spsj", price ? rt::Value(*rt::Decimal::parse(price)) : rt::Value());
    }
    rt::DataWindow dw_1{*this, "dw_1"};
    rt::DropDownListBox ddlb_1{*this, "ddlb_1"};
};

class SaveText : public ::testing::Test {
  protected:
    void SetUp() override { testing_support::offer_library(); }
    testing_support::Boxes boxes;
};

// Each step mends only the fault just reported, which brings the next one forward: no lines, then
// the null price in row 2, then the customer.
TEST_F(SaveText, ChecksTheSalesLinesAndCustomer) {
    Sales w;
    EXPECT_EQ(fn::f_save_text(&w, &w.dw_1), "no");
    w.line("螺丝", "2.5");
    w.line("螺母", nullptr);
    EXPECT_EQ(fn::f_save_text(&w, &w.dw_1), "no");
    // Zero is enough; a sale refuses only a missing price.
    w.dw_1.set_item(2, "spsj", rt::Value(rt::Decimal(0)));
    EXPECT_EQ(fn::f_save_text(&w, &w.dw_1), "no");
    w.ddlb_1.set_text("零售客户");
    EXPECT_EQ(fn::f_save_text(&w, &w.dw_1), "yes");
    // Three texts for four calls, as the last one passed without a box.
    EXPECT_EQ(boxes.texts(),
              (std::vector<std::string>{"请添加商品信息!", "第2行数量、价格不能为空缺!", "请选择客户名称!"}));
    for (const auto& box : boxes.shown) EXPECT_EQ(box.title, "提示");
}

// A filter hides lines from the operator, not from the save: they are checked after the shown ones.
TEST_F(SaveText, LinesAFilterHidesAreCheckedToo) {
    Sales w;
    w.ddlb_1.set_text("零售客户");
    w.line("螺丝", "2.5");
    w.line("螺母", nullptr);
    w.line("垫圈", "1");
    // Hides the faulty second line. The two shown lines count as 1 and 2, so the hidden one is
    // reported as row 3.
    w.dw_1.set_filter("spmc <> '螺母'");
    w.dw_1.filter();
    ASSERT_EQ(w.dw_1.row_count(), 2);
    EXPECT_EQ(fn::f_save_text(&w, &w.dw_1), "no");
    // Now the faulty line is the only one shown and is reported as row 1.
    w.dw_1.set_filter("spmc = '螺母'");
    w.dw_1.filter();
    EXPECT_EQ(fn::f_save_text(&w, &w.dw_1), "no");
    // Row 1 is the faulty line only while this filter stands, so it is mended before the next
    // filter is set.
    w.dw_1.set_item(1, "spsj", rt::Value(rt::Decimal(3)));
    // Matches nothing. The save still passes, since hidden lines count as lines and the document
    // is not taken for empty.
    w.dw_1.set_filter("spmc = '无'");
    w.dw_1.filter();
    EXPECT_EQ(fn::f_save_text(&w, &w.dw_1), "yes");
    EXPECT_EQ(boxes.texts(), (std::vector<std::string>{"第3行数量、价格不能为空缺!", "第1行数量、价格不能为空缺!"}));
}

TEST_F(SaveText, AWindowWithoutRulesOrNoWindowPasses) {
    Sales opening("w_report_cred_temp");
    // An empty name and a null price, both of which the sales rules would refuse.
    opening.line("", nullptr);
    EXPECT_EQ(fn::f_save_text(&opening, &opening.dw_1), "yes");
    EXPECT_EQ(fn::f_save_text(nullptr, nullptr), "yes");
    EXPECT_TRUE(boxes.shown.empty());
}

// The same grid and the same faults as a sale; only the class name differs, and with it both
// texts.
TEST_F(SaveText, TheAmendmentSaysItsOwnTexts) {
    Sales w("w_ware_sales_modify");
    w.line("螺丝", nullptr);
    EXPECT_EQ(fn::f_save_text(&w, &w.dw_1), "no");
    w.dw_1.set_item(1, "spsj", rt::Value(rt::Decimal(3)));
    EXPECT_EQ(fn::f_save_text(&w, &w.dw_1), "no");
    EXPECT_EQ(boxes.texts(), (std::vector<std::string>{"第1行数量、价格不能空缺!", "请选择客户单位!"}));
}

}  // namespace
