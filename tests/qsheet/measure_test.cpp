// The blanks that pad a joined or indented text: measured in the cell's font on a hidden text that the export
// opens on the grid's window, and closes once the footer is written.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "qsheet/export/exporter.h"
#include "qsheet/worksheet/cell.h"
#include "runtime/datawindow/builder.h"
#include "runtime/datawindow/datastore.h"
#include "runtime/windows/application.h"
#include "runtime/windows/controls.h"
#include "runtime/windows/datawindow.h"
#include "runtime/windows/headless.h"
#include "tests/qsheet/support.h"

namespace qsheet {
namespace {

using rt::measure::Font;

// Measures as told, and lets a test look at the windows while the export measures.
class Measuring : public rt::HeadlessBackend {
  public:
    std::optional<double> text_width(const Font& font, std::string_view text) override {
        asked.push_back(font);
        if (while_measuring) while_measuring();
        return answer ? answer(font) : HeadlessBackend::text_width(font, text);
    }
    std::function<std::optional<double>(const Font&)> answer;
    std::function<void()> while_measuring;
    std::vector<Font> asked;
};

// A grid on the window itself and one on a tab page.
class Report : public rt::Window {
  public:
    Report() : Window("w_measured") {}
    rt::DataWindow dw_1{*this, "dw_1"};
    rt::Tab tab_1{*this, "tab_1"};
    rt::TabPage tabpage_1{tab_1, "tabpage_1"};
    rt::DataWindow dw_2{tabpage_1, "dw_2"};
};

int measuring_texts(const rt::Window& window) {
    int count = 0;
    for (const rt::Control* control : window.controls()) count += control->name() == "st_measure";
    return count;
}

class Measure : public ::testing::Test {
  protected:
    Measure() {
        auto installed = std::make_unique<Measuring>();
        backend = installed.get();
        previous = rt::set_backend(std::move(installed));
        report = dynamic_cast<Report*>(rt::open(std::make_unique<Report>()));
    }
    ~Measure() override {
        rt::drop_all();
        rt::collect_windows();
        rt::set_backend(std::move(previous));
    }
    // The exporter writing a cell of this face, size and weight.
    n_cst_dw2excel& writing(const char* face, int points, int weight = 400) {
        exporter.inv_format.is_font_name = face;
        exporter.inv_format.ii_font_size = static_cast<std::uint16_t>(points);
        exporter.inv_format.ii_font_weight = static_cast<std::uint16_t>(weight);
        exporter.inv_cell = &cell;
        return exporter;
    }
    Measuring* backend = nullptr;
    std::unique_ptr<rt::Backend> previous;
    Report* report = nullptr;
    n_cst_dw2excel exporter;
    n_qsheet_cell cell;
};

TEST_F(Measure, TheHiddenTextOpensOnTheNearestWindowAboveTheGridAndOnlyTheLastOneStays) {
    ASSERT_NE(report, nullptr);
    exporter.of_close_measure();  // nothing open yet: nothing happens
    exporter.idw_control = &report->dw_2;
    EXPECT_TRUE(exporter.of_find_parent());
    EXPECT_EQ(exporter.iw_parent, report);  // past the tab page
    ASSERT_NE(exporter.ist_measure, nullptr);
    EXPECT_EQ(report->find("st_measure"), exporter.ist_measure);
    EXPECT_FALSE(exporter.ist_measure->visible());
    EXPECT_EQ(exporter.ist_measure->text(), " ");

    exporter.idw_control = &report->dw_1;
    EXPECT_TRUE(exporter.of_find_parent());
    EXPECT_EQ(exporter.iw_parent, report);
    EXPECT_EQ(measuring_texts(*report), 1);
    EXPECT_EQ(report->find("st_measure"), exporter.ist_measure);
    exporter.of_close_measure();
    exporter.of_close_measure();
    EXPECT_EQ(measuring_texts(*report), 0);

    // Rows that no window shows, and a window that is not open.
    exporter.idw_control = nullptr;
    EXPECT_FALSE(exporter.of_find_parent());
    EXPECT_EQ(exporter.iw_parent, nullptr);
    rt::Window unopened("w_unopened");
    rt::DataWindow grid(unopened, "dw_1");
    exporter.idw_control = &grid;
    EXPECT_FALSE(exporter.of_find_parent());
    EXPECT_EQ(exporter.iw_parent, &unopened);
    EXPECT_EQ(exporter.ist_measure, nullptr);
    EXPECT_EQ(unopened.find("st_measure"), nullptr);
}

TEST_F(Measure, ACellGetsFourFifthsOfTheBlanksThatFitInItsFaceAndSizeSetBold) {
    exporter.idw_control = &report->dw_1;
    backend->answer = [](const Font&) { return 7; };  // 32 units wide
    // Whole blanks that fit, and blanks given.
    const std::pair<int, int> counts[] = {{0, 0}, {1, 0}, {2, 1},  {3, 2},  {4, 3},  {5, 4},
                                          {6, 4}, {7, 5}, {10, 8}, {11, 8}, {20, 16}};
    for (auto [fit, given] : counts) {
        EXPECT_EQ(writing("宋体", 9).of_get_text_width(fit * 32), std::string(given, ' ')) << fit;
        EXPECT_EQ(writing("宋体", 9).of_get_text_width(fit * 32 + 31), std::string(given, ' ')) << fit;
    }
    for (int weight : {400, 700}) {
        backend->asked.clear();
        EXPECT_EQ(writing("黑体", 12, weight).of_get_text_width(5 * 32), "    ");
        ASSERT_EQ(backend->asked.size(), 1u);
        EXPECT_EQ(backend->asked[0], (Font{.face = "黑体", .points = 12, .weight = 700}));
    }
    // The hidden text was opened at the first measurement, and keeps the font of the last.
    EXPECT_EQ(measuring_texts(*report), 1);
    EXPECT_EQ(exporter.ist_measure->font, (Font{.face = "黑体", .points = 12, .weight = 700}));

    // A blank that cannot be measured, or is narrower than a pixel: no blanks.
    for (std::optional<double> failed :
         {std::optional<double>(), std::optional<double>(0), std::optional<double>(0.77), std::optional<double>(-3)}) {
        backend->answer = [failed](const Font&) { return failed; };
        EXPECT_EQ(writing("宋体", 9).of_get_text_width(20 * 32), "");
    }
}

TEST_F(Measure, WithNoCellNothingIsMeasuredAndWithNoScreenTheTableCounts) {
    exporter.idw_control = &report->dw_1;
    EXPECT_EQ(exporter.of_get_text_width(1000), "");
    EXPECT_TRUE(backend->asked.empty());
    EXPECT_EQ(exporter.iw_parent, nullptr);
    EXPECT_EQ(measuring_texts(*report), 0);

    // The table, whatever the face: a blank of 10 points is 4 pixels, 18 units; of 20 points 8 pixels, 37 units.
    EXPECT_EQ(writing("宋体", 10).of_get_text_width(5 * 18), "    ");
    EXPECT_EQ(writing("Arial", 10).of_get_text_width(5 * 18 - 1), "   ");
    EXPECT_EQ(writing("Arial", 20).of_get_text_width(10 * 37), std::string(8, ' '));
    EXPECT_EQ(writing("Arial", 0).of_get_text_width(1000), "");
    // A blank of 2 points is 0.8 pixels, narrower than a pixel: no blanks, however wide the object.
    EXPECT_EQ(writing("Arial", 2).of_get_text_width(1000), "");
    EXPECT_EQ(rt::measure::table_width({.points = 10}, "   "), 12);
    EXPECT_EQ(rt::measure::table_width({.points = 10}, "ab"), std::nullopt);
}

TEST_F(Measure, EachExportMeasuresOnAHiddenTextOfItsOwnAndLeavesNoneBehind) {
    // A value and its unit in one column share a cell: the value is filled up with blanks.
    rt::dw::Definition d;
    d.name = "t_joined";
    d.style = rt::dw::Style::freeform;
    d.columns = {{.name = "spmc"}};
    d.bands = {{"header", 0, {}}, {"detail", 30, {}}, {"summary", 0, {}}, {"footer", 30, {}}};
    auto place = [&d](const char* name, rt::dw::ObjectType type, int x, int width) -> rt::dw::Object& {
        rt::dw::Object& o = d.objects.emplace_back();
        o.name = name;
        o.type = type;
        o.band = "detail";
        for (auto [k, v] : {std::pair{"x", x}, {"y", 5}, {"width", width}, {"height", 20}}) o.set(k, std::to_string(v));
        return o;
    };
    place("spmc", rt::dw::ObjectType::column, 10, 60);
    place("unit", rt::dw::ObjectType::text, 14, 20).set("text", "件");
    report->dw_1.set_definition(std::move(d));
    report->dw_1.set_item(report->dw_1.insert_row(0), "spmc", rt::Value("螺丝"));

    test::ScratchDir dir;
    test::SeenBoxes boxes;
    exporter.of_set_open_prompt(false);
    std::vector<int> shown_while_measuring;
    backend->while_measuring = [&] {
        const auto* text = dynamic_cast<const rt::StaticText*>(report->find("st_measure"));
        shown_while_measuring.push_back(text && !text->visible() ? measuring_texts(*report) : 0);
    };
    for (const char* name : {"first.xls", "second.xls"}) {
        shown_while_measuring.clear();
        ASSERT_EQ(exporter.of_export(&report->dw_1, dir.path(name)), 1) << name;
        ASSERT_FALSE(shown_while_measuring.empty()) << name;
        for (int shown : shown_while_measuring) EXPECT_EQ(shown, 1) << name;
        EXPECT_EQ(measuring_texts(*report), 0) << name;
    }
}

}  // namespace
}  // namespace qsheet
