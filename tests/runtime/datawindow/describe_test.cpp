/*
 * Builds report definitions in code and checks what a DataStore answers about them, what it lets
 * callers change, and where objects land. sales_list() is the shared input: the fixture loads it
 * into a store, describe reads it as text, modify edits it as text, and band_plan turns the result
 * into placed objects per band. The expected names and numbers therefore trace back to that one
 * function, and a change there moves expectations in several tests. The last two tests build
 * smaller definitions of their own for protection and for the freeform style.
 */
#include <gtest/gtest.h>

#include "runtime/datawindow/band_plan.h"
#include "runtime/datawindow/builder.h"
#include "runtime/datawindow/datastore.h"

namespace rt::dw {
namespace {

// A sales list as the host writes one: a hidden column, a money column with a total, a computed
// field, a group by customer, a title, a line and a nested report.
Definition sales_list() {
    // The capital matters: the tests ask for l_1 and find l_1 in the band plan, so names come out
    // in lower case however the caller wrote them.
    Object line{.name = "L_1", .type = ObjectType::line, .band = "header"};
    line.set("x1", "1");
    line.set("y2", "50");
    // The third argument is an expression kept beside the plain value. describe returns both with
    // a tab between them, as the l_1.pen.color case expects.
    line.set("pen.color", "0", "if(currentrow() > 0, 255, 0)");
    Object nested{.name = "r_lines", .type = ObjectType::report, .band = "detail"};
    nested.set("dataobject", "t_lines");
    // build() derives further objects from the columns: je gives the heading je_t, a total without
    // a group becomes je_sum in the summary band, and the one with group 1 becomes je_sum1 in
    // trailer.1. bh is hidden but still has a heading and a total, so the tests can check that
    // both follow its visibility.
    return build(
        {.name = "t_sales",
         .query = "select bh, khmc, rq, je from sales_head",
         .columns = {{.name = "bh", .heading = "单号", .visible = false},
                     {.name = "khmc", .heading = "客户", .width = 120, .edit = dddw("t_partners", "khmc", "khmc")},
                     {.name = "rq", .type = ColumnType::date, .heading = "日期", .format = "yyyy-mm-dd"},
                     {.name = "je", .type = ColumnType::decimal, .heading = "金额", .format = "#,##0.00"}},
         .computes = {{.name = "je_tax", .expression = "round(je * 0.17, 2)", .heading = "税额", .format = "0.00"},
                      {.name = "label", .expression = "khmc + ':' + string(je)", .heading = "说明"}},
         .totals = {{.under = "je"}, {.under = "je", .group = 1}, {.under = "bh", .expression = "count(bh for all)"}},
         .groups = {{.by = {"khmc"}, .newpage = true}},
         .title = "销售单列表",
         .objects = {line, nested}});
}

// GoogleTest constructs a new fixture object for each test, so a modify or an inserted row in one
// test cannot reach the next.
class DescribeTest : public ::testing::Test {
  protected:
    void SetUp() override { store.set_definition(sales_list()); }
    DataStore store;
};

TEST_F(DescribeTest, AnswersTheExportsQuestions) {
    struct Case {
        const char* request;
        const char* answer;
    };
    // Besides plain values, the answers use "!" for an object, band or property that does not
    // exist and "?" for a tag that was not set. je.x1 gives "!" while l_1.x1 gives "1", so which
    // properties exist depends on the object's type. Some requests carry capitals or a trailing
    // space, and neither may change the answer.
    const Case cases[] = {
        {"datawindow.processing", "1"},
        {"DataWindow.Units ", "1"},
        {"datawindow.rows_per_detail", "1"},
        {"datawindow.zoom ", "100"},
        {"datawindow.sparse", ""},
        {"datawindow.nested", "no"},
        {"datawindow.bands", "header\theader.1\tdetail\ttrailer.1\tsummary\tfooter"},
        {"datawindow.header.1.height", "0"},
        {"datawindow.header[1].height", "0"},
        {"datawindow.trailer[1].height", "22"},
        {"datawindow.header[2].height", "!"},
        {"datawindow.detail.color", "16777215"},
        {"datawindow.print.paper.size", "9"},
        {"datawindow.print.orientation", "0"},
        {"datawindow.nosuch", "!"},
        {"je.type", "column"},
        {"je.band", "detail"},
        {"JE.Format ", "#,##0.00"},
        {"khmc.format", "[general]"},
        {"je.coltype", "decimal(2)"},
        {"khmc.coltype", "char(255)"},
        {"rq.coltype", "date"},
        {"je_tax.coltype", "number"},
        {"label.coltype", "char(255)"},
        {"je_sum.coltype", "number"},
        {"bh_sum.coltype", "long"},
        {"je_tax.expression", "round(je * 0.17, 2)"},
        {"je.alignment", "1"},
        {"khmc.edit.style", "dddw"},
        {"je.edit.style", "edit"},
        {"je.edit.codetable", "no"},
        {"je.tag", "?"},
        {"je.visible", "1"},
        {"bh.visible", "0"},
        {"bh_t.visible", "0"},    // a hidden column takes its heading with it
        {"bh_sum.visible", "0"},  // and its total
        {"je_t.text", "金额"},
        {"je_t.band", "header"},
        {"je_t.type", "text"},
        {"report_title.text", "销售单列表"},
        {"report_title.band", "header"},
        {"je_t.background.color", "536870912"},
        {"je.x1", "!"},
        {"nosuch.x", "!"},
        {"je.nosuch", "!"},
        {"je_sum.band", "summary"},
        {"je_sum1.band", "trailer.1"},
        {"l_1.type", "line"},
        {"l_1.band", "header"},
        {"l_1.tag", "?"},
        {"l_1.x1", "1"},
        {"l_1.y2", "50"},
        {"l_1.pen.width", "1"},
        {"l_1.pen.color", "0\tif(currentrow() > 0, 255, 0)"},
        {"l_1.format", "!"},
        {"r_lines.type", "report"},
        {"r_lines.dataobject", "t_lines"},
        {"r_lines.visible", "1"},
    };
    for (const Case& c : cases) EXPECT_EQ(store.describe(c.request), c.answer) << c.request;
    // Several requests may share one string, separated by spaces. Their answers are joined by
    // newlines, which keeps them apart from the tab inside a value with an expression.
    EXPECT_EQ(store.describe("je.type je.band"), "column\ndetail");
    EXPECT_EQ(store.definition().groups.at(0).newpage, true);
    EXPECT_EQ(store.definition().row_in_detail("je"), 1);
}

TEST_F(DescribeTest, ModifyChangesPropertiesAndExpressions) {
    // The callback adds 1 only for a change of kind properties, so the later check for 1 proves
    // that three assignments in one modify call are announced once.
    int notified = 0;
    Subscription s = store.subscribe([&](const Change& c) { notified += c.kind == Change::Kind::properties; });
    // Assignments are separated by spaces, so a value containing a space needs quotes. An empty
    // result means success; a refused change returns some text instead.
    EXPECT_EQ(store.modify("je.visible=0 je_t.text='总 金额' datawindow.header.1.height=30"), "");
    EXPECT_EQ(store.describe("je.visible"), "0");
    EXPECT_EQ(store.describe("je_t.visible"), "0");
    EXPECT_EQ(store.describe("je_sum.visible"), "0");
    EXPECT_EQ(store.describe("je_t.text"), "总 金额");
    EXPECT_EQ(store.describe("datawindow.header[1].height"), "30");
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(store.modify("je.visible=yes"), "");
    EXPECT_EQ(store.describe("je.visible"), "1");
    // Inside a quoted value ~t stands for a tab. The part before it is the plain value and the
    // part after it the expression, so describe returns a real tab here.
    EXPECT_EQ(store.modify("je.visible='1~tif(je > 0, 1, 0)'"), "");
    EXPECT_EQ(store.describe("je.visible"), "1\tif(je > 0, 1, 0)");
    // A plain value replaces the earlier value and its expression together, and the heading
    // becomes visible again with its column.
    EXPECT_EQ(store.modify("je.visible=1"), "");
    EXPECT_EQ(store.describe("je_t.visible"), "1");
    EXPECT_EQ(store.modify("je.color=\"0~tif(je < 0, 255, 0)\""), "");
    EXPECT_EQ(store.describe("je.color"), "0\tif(je < 0, 255, 0)");
    // The store has no rows yet, so the inserted one is row 1. With je at -5 the color expression
    // tests -5 < 0 and gives 255, while describe would still return the stored text.
    store.insert_row(0);
    store.set_item(1, "je", Value(-5));
    EXPECT_EQ(store.object_property("je", "color", 1), "255");
    // A changed expression applies to rows already present: -5 * 2 gives -10.
    EXPECT_EQ(store.modify("je_tax.expression='je * 2'"), "");
    EXPECT_EQ(store.get_item(1, "je_tax"), Value(Decimal(-10)));
    EXPECT_NE(store.modify("je_tax.expression='je +'"), "");
    EXPECT_EQ(store.get_item(1, "je_tax"), Value(Decimal(-10)));  // a refused change leaves it
    EXPECT_NE(store.modify("nosuch.x=1"), "");
    // The column type can be described but not modified.
    EXPECT_NE(store.modify("je.coltype=long"), "");
    EXPECT_EQ(store.modify("datawindow.rows_per_detail=0"), "");
    EXPECT_EQ(store.describe("datawindow.rows_per_detail"), "1");  // 0 would never advance
    // The request runs an expression against the data instead of reading a property: the single
    // row sums to -5, and doubled that is -10.
    EXPECT_EQ(store.describe("evaluate('sum(je for all) * 2', 0)"), "-10");
}

TEST_F(DescribeTest, BuilderKeepsItsLayoutRules) {
    const Definition& d = store.definition();
    auto x = [&](const char* name) { return d.object(name)->number("x"); };
    // The right edge is x plus width, so a gap of one unit means the next object starts at right +
    // 1 or later. Both helpers dereference the lookup, so the name must exist.
    auto right = [&](const char* name) { return x(name) + d.object(name)->number("width"); };
    // Columns one unit apart, in order; headings and totals within their column's span.
    EXPECT_GE(x("khmc"), right("bh") + 1);
    EXPECT_GE(x("rq"), right("khmc") + 1);
    EXPECT_GE(x("je_tax"), right("je") + 1);
    for (const char* column : {"bh", "khmc", "rq", "je", "je_tax", "label"}) {
        std::string heading = std::string(column) + "_t";
        EXPECT_GE(x(heading.c_str()), x(column));
        EXPECT_LE(right(heading.c_str()), right(column));
        EXPECT_EQ(d.object(heading)->band, "header");
    }
    EXPECT_EQ(x("je_sum"), x("je"));
    EXPECT_EQ(right("je_sum"), right("je"));
    // Stacked objects one unit apart: the title above the headings.
    const Object& title = *d.object("report_title");
    EXPECT_GE(d.object("je_t")->number("y"), title.number("y") + title.number("height") + 1);
    // In the definition the title runs from bh, although bh is hidden, to label. Hidden columns
    // keep their place here; band_plan closes the gaps later.
    EXPECT_EQ(title.number("x"), x("bh"));
    EXPECT_EQ(title.number("x") + title.number("width"), right("label"));
    EXPECT_EQ(store.describe("rq.format"), "yyyy-mm-dd");
    // Column names are compared without regard to case, so "a" and "A" are duplicates. The next
    // line refuses a total under a column that does not exist.
    EXPECT_THROW(build({.name = "bad", .columns = {{.name = "a"}, {.name = "A"}}}), std::invalid_argument);
    EXPECT_THROW(build({.name = "bad", .columns = {{.name = "a"}}, .totals = {{.under = "b"}}}), std::invalid_argument);
}

TEST_F(DescribeTest, BandPlanLeavesHiddenColumnsOut) {
    store.modify("rq.visible=0");
    std::vector<BandPlan> plan = band_plan(store.definition());
    // ASSERT stops the test on a wrong count, since the indexing below would otherwise read past
    // the end. The order is header, header.1, detail, trailer.1, summary, footer.
    ASSERT_EQ(plan.size(), 6u);
    auto names = [](const BandPlan& b) {
        std::vector<std::string> out;
        for (const Placed& p : b.objects) out.push_back(p.object->name);
        return out;
    };
    EXPECT_EQ(plan[0].band->name, "header");
    // Objects passed in by the caller come first, then the title, then the headings from left to
    // right. bh_t and rq_t are absent because their columns are hidden.
    EXPECT_EQ(names(plan[0]),
              (std::vector<std::string>{"l_1", "report_title", "khmc_t", "je_t", "je_tax_t", "label_t"}));
    EXPECT_EQ(names(plan[2]), (std::vector<std::string>{"r_lines", "khmc", "je", "je_tax", "label"}));
    EXPECT_EQ(plan[3].group, 1);
    EXPECT_EQ(names(plan[4]), (std::vector<std::string>{"je_sum"}));
    // y2 is 50 and sales_list sets no y1, so the height of 50 comes from a start at 0.
    EXPECT_EQ(plan[0].objects[0].height, 50);  // a line: from y1 to y2
    // The hidden columns' slots close up: khmc starts where bh did.
    const Definition& d = store.definition();
    const Placed& khmc = plan[2].objects[1];
    const Placed& je = plan[2].objects[2];
    EXPECT_EQ(khmc.x, d.object("bh")->number("x"));
    EXPECT_EQ(je.x, khmc.x + khmc.width + 1);
    // The title still spans exactly the columns shown.
    const Placed& title = plan[0].objects[1];
    const Placed& last = plan[2].objects.back();
    EXPECT_EQ(title.x, khmc.x);
    EXPECT_EQ(title.x + title.width, last.x + last.width);
}

TEST(Protect, APlainValueOrAnExpressionJudgedByRow) {
    DataStore s;
    s.set_definition(
        build({.name = "t_protect",
               .columns = {{.name = "bh", .protect = "1"},
                           {.name = "spsj", .type = ColumnType::decimal, .protect = "if(isnull(bh), 0, 1)"},
                           {.name = "demo"}}}));
    // A plain value is described as it was given, whereas an expression is stored behind a default
    // of 0. A column with no protect setting also reports 0.
    EXPECT_EQ(s.describe("bh.protect"), "1");
    EXPECT_EQ(s.describe("spsj.protect"), "0\tif(isnull(bh), 0, 1)");
    EXPECT_EQ(s.describe("demo.protect"), "0");
    s.insert_row(0);
    // bh is still null in the new row, so the expression gives 0. Once bh holds "D1" the same call
    // gives 1, without the definition being touched.
    EXPECT_EQ(s.object_property("spsj", "protect", 1), "0");
    s.set_item(1, "bh", Value("D1"));
    EXPECT_EQ(s.object_property("spsj", "protect", 1), "1");
}

TEST(FormLayout, FieldsStackOneUnitApartWithTheirLabels) {
    Definition d = build({.name = "t_form",
                          .columns = {{.name = "khmc", .heading = "客户名称"},
                                      {.name = "memo", .heading = "备注", .visible = false},
                                      {.name = "je", .type = ColumnType::decimal, .heading = "金额"}},
                          .style = Style::freeform});
    // The freeform style reports 0 here, where the sales list reports 1.
    EXPECT_EQ(d.processing(), "0");
    const Object& first = *d.object("khmc");
    const Object& second = *d.object("je");  // the hidden field goes last, leaving no hole
    EXPECT_GE(second.number("y"), first.number("y") + first.number("height") + 1);
    EXPECT_GT(d.object("memo")->number("y"), second.number("y"));
    const Object& label = *d.object("khmc_t");
    // A label shares its field's y and ends at least one unit to its left, so each field and its
    // label form one line of the form.
    EXPECT_EQ(label.number("y"), first.number("y"));
    EXPECT_GE(first.number("x"), label.number("x") + label.number("width") + 1);
    EXPECT_EQ(d.object("je")->get("alignment"), "1");
}

}  // namespace
}  // namespace rt::dw
