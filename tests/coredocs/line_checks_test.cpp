/*
 * Drives the line checks with rows held in memory and compares the first fault text given for each
 * window class. Most tests hand a table of cases to one runner, which builds a fake window per
 * case; a case usually takes a row that passes and spoils one or two of its cells. Two tests look
 * instead at the log of cells read, one at the box and answer of save_text, and the last walks the
 * rule table itself. Rows and columns count from 1, as in the messages.
 */
#include "coredocs/document_functions/line_checks.h"

#include <gtest/gtest.h>

#include <map>

#include "tests/support/books.h"

namespace {

using Cells = std::map<int, rt::Value>;

// A saving window as the checks see it: rows of cells by column number and a partner box.
class FakeLines : public line_checks::Lines {
  public:
    // The partner has three states that the checks tell apart: a text, an empty text, and nothing,
    // which stands for a box whose text is null.
    FakeLines(std::string window, std::vector<Cells> rows, std::optional<std::string> partner = "甲")
        : window_(std::move(window)), rows_(std::move(rows)), partner_(std::move(partner)) {}

    std::string window_class() const override { return window_; }
    long line_count() const override { return static_cast<long>(rows_.size()); }
    // Fixed at 1, so a case for a one-record form puts its record in the first row.
    long current_row() const override { return 1; }
    std::optional<std::string> text(long row, int column) const override { return cell(row, column).as_text(); }
    rt::Num number(long row, int column) const override { return cell(row, column).as_num(); }
    std::optional<std::string> partner() const override { return partner_; }

    // Cells in the order they were asked for. Mutable because the overridden readers are const and
    // still have to log.
    mutable std::vector<std::pair<long, int>> read;

  private:
    // Both readers come through here, so no read escapes the log, not even one of a column the row
    // lacks. Such a column answers a null value, while a row outside 1 to line_count() throws from
    // at(), which fails the test instead of passing as an empty line.
    rt::Value cell(long row, int column) const {
        read.emplace_back(row, column);
        const auto& cells = rows_.at(row - 1);
        auto it = cells.find(column);
        return it == cells.end() ? rt::Value() : it->second;
    }
    std::string window_;
    std::vector<Cells> rows_;
    std::optional<std::string> partner_;
};

// A line whose name and numbers all pass: name at `name_column`, the numbers at `numbers`.
Cells good(int name_column, std::vector<int> numbers) {
    Cells cells{{name_column, rt::Value("螺丝")}};
    // Two rather than zero, because the return documents refuse a zero quantity and this row has
    // to pass there too.
    for (int column : numbers) cells[column] = rt::Value(rt::Decimal(2));
    return cells;
}
// Works on its own copy, so the good row stays usable for the next case and calls can be nested:
// with(with(cash, 6, empty), 4, null) spoils two cells of one row. A column the row did not have
// is added.
Cells with(Cells cells, int column, rt::Value value) {
    cells[column] = std::move(value);
    return cells;
}

// One row of a test table. The text in `what` is printed on a mismatch, the only way to tell which
// case of a run failed.
struct Case {
    const char* what;
    std::string window;
    std::vector<Cells> rows;
    std::optional<std::string> partner;
    std::optional<std::string> fault;  // nothing: "yes"
};

// Three kinds of nothing that the rules treat differently: a null number is refused where zero
// passes, and a name is refused when null or empty but not when it holds blanks.
const rt::Value null;
const rt::Value empty("");
const rt::Value zero(rt::Decimal(0));

void run(const std::vector<Case>& cases) {
    for (const auto& c : cases) {
        const FakeLines lines(c.window, c.rows, c.partner);
        // EXPECT rather than ASSERT, so one wrong case does not hide those after it.
        EXPECT_EQ(line_checks::first_fault(lines), c.fault) << c.what;
    }
}

TEST(LineChecks, ListsAndCatalogue) {
    // Passing filler that pushes the faulty row down: two of them in front make the message say
    // row 3, eleven make it say row 12.
    const Cells name{{1, rt::Value("x")}};
    run({
        {"empty catalogue grid passes", "w_spmc_modify", {}, "", std::nullopt},
        {"blank name is a name", "w_spmc_modify", {{{1, rt::Value("  ")}}}, "", std::nullopt},
        {"empty name", "w_spmc_modify", {name, name, {{1, empty}}}, "", "第3行商品名称不能空缺!"},
        {"null unit", "w_ggdw_modify", {{{1, null}}}, "", "第1行单位不能空缺!"},
        {"warehouse", "w_mdmc_modify", {{{1, empty}}}, "", "第1行仓库不能空缺!"},
        {"category", "w_splb_modify", {{{1, empty}}}, "", "第1行分类名称不能空缺!"},
        {"partner list row 12",
         "w_gysml_modify",
         {name, name, name, name, name, name, name, name, name, name, name, {{1, empty}}},
         "",
         "第12行单位名称不能空缺!"},
        {"unlisted column never fails", "w_spmc_modify", {{{1, rt::Value("x")}, {2, empty}}}, "", std::nullopt},
    });
}

// These forms hold a single record, so their messages carry no row number.
TEST(LineChecks, OneRecordForms) {
    // Column 1 is left out on purpose, and both amounts are zero to show that zero counts as
    // filled in. With column 4 null and column 6 empty, the amount is reported, as it is checked
    // first.
    const Cells cash{{2, rt::Value("营业收入")}, {3, rt::Value("甲")}, {4, zero}, {5, zero}, {6, rt::Value("乙")}};
    run({
        {"repair without device", "w_repair_temp", {{{5, empty}}}, "", "商品名称不能空缺!"},
        {"repair with device", "w_repair_temp", {{{5, rt::Value("手机")}}}, "", std::nullopt},
        {"cash with zeros", "w_finance_income", {cash}, "", std::nullopt},
        {"amount before handler", "w_finance_outlay", {with(with(cash, 6, empty), 4, null)}, "", "请填写金额!"},
        {"empty partner", "w_finance_income", {with(cash, 3, empty)}, "", "收支项目、客户名称、经办人不能空缺!"},
        {"column 1 is not read", "w_finance_income", {with(cash, 1, empty)}, "", std::nullopt},
    });
}

// Rows are the outer loop and checks the inner one: a null number in row 1 is reported before an
// empty name in row 2, but within one row the name comes first. A document without lines passes
// for the opening stock and is refused, with differing texts, for gain and loss and for transfers.
TEST(LineChecks, StockDocuments) {
    const Cells opening = good(1, {5, 6, 7});
    // The name stands in column 2 here and the numbers start at 7, so a rule that took column 1
    // for the name would find nothing there.
    const Cells gain = good(2, {7, 8, 9});
    const Cells transfer = good(1, {6, 7, 8});
    run({
        {"opening empty passes", "w_ware_stock_setvalue", {}, "", std::nullopt},
        {"opening row 1 before row 2",
         "w_ware_stock_setvalue",
         {with(opening, 6, null), with(opening, 1, empty)},
         "",
         "第1行数量、价格不能空缺!"},
        {"name before numbers",
         "w_ware_stock_setvalue",
         {with(with(opening, 1, empty), 6, null)},
         "",
         "第1行商品名称不能空缺!"},
        {"negative passes", "w_ware_stock_setvalue", {with(opening, 6, rt::Value(rt::Decimal(-3)))}, "", std::nullopt},
        {"gain and loss empty", "w_ware_stock_income_temp", {}, "", "没有商品信息!"},
        {"gain and loss name in column 2",
         "w_ware_stock_income_temp",
         {with(gain, 2, empty)},
         "",
         "第1行商品名称不能空缺!"},
        {"gain and loss amount", "w_ware_stock_income_temp", {with(gain, 9, null)}, "", "第1行数量、价格不能空缺!"},
        {"transfer quantity",
         "w_ware_stock_remove",
         {transfer, with(transfer, 7, null)},
         "",
         "第2行调拨数量、价格信息不能空缺!"},
        {"transfer without partner", "w_ware_stock_remove", {transfer}, "", std::nullopt},
        {"transfer empty", "w_ware_stock_remove", {}, "", "请添加商品信息!"},
        {"issue", "w_ware_stock_strcuct_ck", {with(good(1, {5, 6, 7}), 5, null)}, "", "第1行数量、价格信息不能空缺!"},
        {"receipt", "w_ware_stock_strcuct_rk", {good(1, {5, 6, 7})}, "", std::nullopt},
    });
}

// The order is fixed: no lines at all, then the lines, then the supplier. An empty document with
// no supplier therefore reports the lines.
TEST(LineChecks, PurchaseSide) {
    // Column 5 is the price, 6 the quantity and 7 the amount. A return checks them in that order
    // with its own texts: a null price wins over a zero quantity, and a zero quantity over a null
    // amount. Only zero or null is refused as a quantity, so -1 passes.
    const Cells line = good(1, {5, 6, 7});
    const Cells adjust = good(1, {6, 7, 8, 9, 10});
    run({
        {"purchase empty before supplier", "w_ware_stock", {}, "", "请添加商品信息!"},
        {"purchase zero passes", "w_ware_stock", {with(line, 6, zero)}, "甲", std::nullopt},
        {"purchase price", "w_ware_stock_modify", {line, line, with(line, 5, null)}, "甲", "第3行数量、价格不能空缺!"},
        {"line before supplier", "w_ware_stock", {with(line, 7, null)}, "", "第1行数量、价格不能空缺!"},
        {"supplier", "w_ware_stock", {line}, "", "请选择供货商!"},
        {"blank supplier passes", "w_ware_stock_modify", {line}, " ", std::nullopt},
        {"return of nothing", "w_ware_stock_reback", {with(line, 6, zero)}, "甲", "第1行退货数量不能空缺!"},
        {"return price before quantity",
         "w_ware_stock_reback_modify",
         {with(with(line, 5, null), 6, zero)},
         "甲",
         "第1行退货价格信息不能空缺!"},
        {"return quantity before amount",
         "w_ware_stock_reback",
         {with(with(line, 6, zero), 7, null)},
         "甲",
         "第1行退货数量不能空缺!"},
        {"negative return passes",
         "w_ware_stock_reback",
         {with(line, 6, rt::Value(rt::Decimal(-1)))},
         "甲",
         std::nullopt},
        {"adjustment empty", "w_ware_stock_modifyvalue_temp", {}, "", "没有商品信息!"},
        {"adjustment amount",
         "w_ware_stock_modifyvalue_temp",
         {with(adjust, 10, null)},
         "",
         "第1行价格、数量等不能空缺!"},
        {"adjustment asks no supplier", "w_ware_stock_modifyvalue_temp", {adjust}, "", std::nullopt},
    });
}

TEST(LineChecks, SalesSide) {
    // Four numbers against the purchase side's three; the cost in column 8 must be filled in as
    // well. Quotations and orders have theirs at 4 to 6 and build their own rows.
    const Cells line = good(1, {5, 6, 7, 8});
    run({
        {"sales empty", "w_ware_sales", {}, "", "请添加商品信息!"},
        {"sales cost", "w_ware_sales", {with(line, 8, null), with(line, 1, empty)}, "甲", "第1行数量、价格不能为空缺!"},
        {"amendment says it without 为",
         "w_ware_sales_modify",
         {with(line, 6, null)},
         "甲",
         "第1行数量、价格不能空缺!"},
        {"sales customer", "w_ware_sales", {line}, "", "请选择客户名称!"},
        {"amendment customer", "w_ware_sales_modify", {line}, "", "请选择客户单位!"},
        {"blank customer passes", "w_ware_sales", {line}, " ", std::nullopt},
        {"null box text is not empty", "w_ware_sales", {line}, std::nullopt, std::nullopt},
        {"zero sale passes", "w_ware_sales", {with(with(line, 5, zero), 6, zero)}, "甲", std::nullopt},
        {"return quantity before price",
         "w_ware_sales_reback",
         {with(with(line, 5, zero), 6, null)},
         "甲",
         "第1行退货数量不能空缺!"},
        {"return price", "w_ware_sales_reback_modify", {with(line, 8, null)}, "甲", "第1行退货价格信息不能空缺!"},
        {"return customer", "w_ware_sales_reback_modify", {line}, "", "请选择客户名称!"},
        {"quotation", "w_ware_sales_temp", {with(good(1, {4, 5, 6}), 4, null)}, "甲", "第1行数量、价格信息不能空缺!"},
        {"quotation customer", "w_ware_sales_temp_modify", {good(1, {4, 5, 6})}, "", "请选择客户名称!"},
        {"order supplier", "w_ware_stock_temp", {good(1, {4, 5, 6})}, "", "请选择供货商!"},
        {"order line before supplier",
         "w_ware_stock_temp_modify",
         {with(good(1, {4, 5, 6}), 6, null)},
         "",
         "第1行数量、价格信息不能空缺!"},
    });
}

TEST(LineChecks, WindowsWithoutARuleSetPassUnread) {
    for (const char* window : {"w_finance_income_setvalue", "w_report_cred_temp", "w_report_debt_temp", "w_other"}) {
        // Column 1 and the partner are both empty, so a rule set applied by mistake would have
        // something to find. The first name begins with w_finance_income, which does have rules:
        // class names must match whole, not by their beginning.
        const FakeLines lines(window, {{{1, empty}}}, "");
        EXPECT_EQ(line_checks::first_fault(lines), std::nullopt) << window;
        // Stronger than passing: the window is turned away by its name before a cell is touched.
        EXPECT_TRUE(lines.read.empty()) << window;
    }
}

TEST(LineChecks, OnlyListedColumnsAreRead) {
    const FakeLines lines("w_ware_sales", {good(1, {5, 6, 7, 8})}, "甲");
    EXPECT_EQ(line_checks::first_fault(lines), std::nullopt);
    std::vector<int> columns;
    for (const auto& [row, column] : lines.read) columns.push_back(column);
    // Comparing whole vectors also fixes the order and that no cell is read twice.
    EXPECT_EQ(columns, (std::vector<int>{1, 5, 6, 7, 8}));
}

TEST(LineChecks, AFaultIsShownUnderTipAndAnsweredNo) {
    // Has to exist before save_text runs, since it records the box that call puts up.
    testing_support::Boxes boxes;
    const FakeLines faulty("w_ware_sales", {}, "");
    EXPECT_EQ(line_checks::save_text(&faulty), "no");
    // ASSERT, because the lines below index the first box.
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, "提示");
    EXPECT_EQ(boxes.shown[0].text, "请添加商品信息!");
    EXPECT_EQ(boxes.shown[0].icon, rt::Icon::stop);
    EXPECT_EQ(boxes.shown[0].buttons, rt::Buttons::ok);

    const FakeLines fine("w_ware_sales", {good(1, {5, 6, 7, 8})}, "甲");
    EXPECT_EQ(line_checks::save_text(&fine), "yes");
    EXPECT_EQ(line_checks::save_text(nullptr), "yes");
    // Still the one box from the faulty window: neither the passing save nor the null pointer
    // shows anything.
    EXPECT_EQ(boxes.shown.size(), 1u);
}

TEST(LineChecks, TheTableListsOnlyColumnsItWalks) {
    // The failure text names a set by its first window, as sets have no name of their own.
    for (const auto& rules : line_checks::rule_sets())
        for (const auto& check : rules.checks)
            for (int column : check.columns) EXPECT_LE(column, rules.columns) << rules.windows.front();
    // A fixed count, to be changed together with the table when a set is added or merged.
    EXPECT_EQ(line_checks::rule_sets().size(), 19u);  // 26 windows, twins sharing a set
}

}  // namespace
