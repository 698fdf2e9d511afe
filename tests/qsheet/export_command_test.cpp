// The export as the frame and the library's windows reach it: by name, on a grid of a window, with a wait window.
#include <gtest/gtest.h>

#include "qsheet/windows/windows.h"

#include <string>
#include <utility>
#include <vector>

#include "runtime/datawindow/builder.h"
#include "runtime/objects/exporter.h"
#include "runtime/objects/registry.h"
#include "runtime/values/clock.h"
#include "runtime/windows/application.h"
#include "runtime/windows/headless.h"
#include "tests/qsheet/support.h"

namespace qsheet {
namespace {

using rt::Value;

// The new name lives only in the edit control when the export starts: the item still holds the old
// one. Finding the new name both in the grid and in the file shows that the export accepts the
// pending text before it reads the rows.
TEST(ExportCommand, TheOfferedExportTakesTheCellBeingTypedAndClosesItsWaitWindow) {
    // The lookup by name below depends on this call, as do the windows that the other tests open
    // by name.
    offer_export(rt::Registry::instance());
    auto exporter = rt::Registry::instance().find_object<rt::GridExporter>("grid_exporter");
    ASSERT_NE(exporter, nullptr);
    test::ScratchDir dir;
    rt::Window window("w_sheet");
    rt::DataWindow grid(window, "dw_1");
    grid.set_definition(rt::dw::build({.name = "t_typed", .columns = {{.name = "spmc", .heading = "商品名称"}}}));
    grid.set_item(grid.insert_row(0), "spmc", Value("旧名"));
    // Row and column must be current before the text is set, since typed text belongs to the
    // current cell.
    grid.set_row(1);
    grid.set_column("spmc");
    grid.set_text("新名");  // still being typed
    test::SeenBoxes boxes;
    std::string file = dir.path("typed.xls");
    rt::ExportOptions options{.wait_window = "w_tipsabc", .wait_text = "正在生成Excel文件,请稍候....."};
    EXPECT_EQ(exporter->export_grid(grid, file, options), 1);
    EXPECT_EQ(rt::find_window("w_tipsabc"), nullptr);
    EXPECT_EQ(grid.get_item_string(1, "spmc"), "新名");
    // The grid has no title, so its headings take sheet row 0 and grid row 1 lands in sheet row 1;
    // the reader counts both rows and columns from 0.
    std::string cells = test::xlrd("print(xlrd.open_workbook(sys.argv[1]).sheet_by_index(0).cell(1, 0).value)", file);
    EXPECT_EQ(cells, "新名\n");
    // The offer to open the file, answered with its default: No.
    ASSERT_EQ(boxes.texts().size(), 1u);
    EXPECT_NE(boxes.texts()[0].find("你是否需要现在就打开这个Excel文件?"), std::string::npos);
}

// The wait window and the clock float beside the sheets, where no scenario reaches them: their
// controls are held here, each window's in the order it makes them.
TEST(ExportCommand, EachWindowOfTheLibraryHoldsItsOwnControlsInTheOrderItMakesThem) {
    offer_export(rt::Registry::instance());
    const std::vector<std::pair<std::string, std::vector<std::string>>> windows{
        {"w_tipsabc", {"dw_1", "st_1"}},
        {"w_timer", {"st_1"}},
        {"w_qsheet", {"cb_2", "cb_1", "dw_1"}},
    };
    for (const auto& [name, controls] : windows) {
        rt::Window* window = rt::open(name, "");
        ASSERT_NE(window, nullptr) << name;
        std::vector<std::string> held;
        // The names are copied, so the comparison needs nothing of the window's controls.
        for (const rt::Control* control : window->controls()) held.push_back(control->name());
        EXPECT_EQ(held, controls) << name;
        window->close();
    }
    rt::collect_windows();
}

TEST(ExportCommand, TheWaitWindowShowsItsTextThreeTimesAsItStands) {
    offer_export(rt::Registry::instance());
    // The second text carries apostrophes, which would end a quoted literal early if the text were
    // put into one without escaping.
    for (const char* text : {"正在生成Excel文件,请稍候.....", "it's 'quoted'"}) {
        auto* wait = dynamic_cast<w_tipsabc*>(rt::open("w_tipsabc", text));
        ASSERT_NE(wait, nullptr);
        EXPECT_EQ(wait->st_1.text(), text);
        EXPECT_EQ(wait->dw_1.describe("st_text1.text"), text);
        EXPECT_EQ(wait->dw_1.describe("st_text.text"), text);
        wait->close();
        rt::collect_windows();
    }
}

TEST(ExportCommand, TheSampleWindowExportsToTheFileChosenWithTheWorkbookExtension) {
    offer_export(rt::Registry::instance());
    auto& headless = dynamic_cast<rt::HeadlessBackend&>(rt::backend());
    test::ScratchDir dir;
    test::SeenBoxes boxes;
    auto* sample = dynamic_cast<w_qsheet*>(rt::open("w_qsheet", ""));
    ASSERT_NE(sample, nullptr);
    std::vector<rt::FileRequest> asked;
    // Empty stands for a cancelled dialog. The handler reads this variable by reference, so
    // assigning it between the clicks changes what the second one gets.
    std::optional<std::filesystem::path> answer;
    headless.on_file = [&](const rt::FileRequest& request) {
        asked.push_back(request);
        return answer;
    };
    sample->cb_1.trigger("clicked");  // cancelled: nothing is written and nothing is said
    EXPECT_TRUE(boxes.texts().empty());
    // The chosen name has no extension; the file is expected as 商品.xls, so the export has to add
    // it.
    answer = dir.dir() / "商品";
    sample->cb_1.trigger("clicked");
    // The handler refers to locals of this test and must not stay in the shared backend after they
    // are gone.
    headless.on_file = nullptr;
    // Both clicks asked for a file, the cancelled one included, while only the second led to a
    // message.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].title, "请选择输出到文件名:");
    EXPECT_TRUE(std::filesystem::exists(dir.dir() / "商品.xls"));
    ASSERT_EQ(boxes.texts().size(), 1u);
    EXPECT_NE(boxes.texts()[0].find("商品.xls >!"), std::string::npos) << boxes.texts()[0];
    EXPECT_EQ(rt::find_window("w_tipsabc"), nullptr);
    sample->close();
    rt::collect_windows();
}

TEST(ExportCommand, TheClockStaysOnTopAndShowsTheTimeAtEveryTick) {
    offer_export(rt::Registry::instance());
    rt::clock::set(rt::DateTime::parse("2014-03-10 09:00:00"));
    auto* clock = dynamic_cast<w_timer*>(rt::open("w_timer"));
    ASSERT_NE(clock, nullptr);
    EXPECT_TRUE(clock->topmost());
    EXPECT_EQ(clock->timer_interval(), 1);
    // Opening alone shows no time; the text first appears with a tick.
    EXPECT_EQ(clock->st_1.text(), "");
    for (const char* now : {"09:00:01", "09:00:02"}) {
        rt::clock::set(rt::DateTime::parse(std::string("2014-03-10 ") + now));
        // The tick is raised by hand, so the test never waits for the real timer: with the clock
        // set to 2014-03-10 09:00:01 the window shows 09:00:01, without the date.
        clock->user_tick();
        EXPECT_EQ(clock->st_1.text(), now);
    }
    // Another window opened later is no top-most one.
    auto* sample = rt::open("w_qsheet", "");
    ASSERT_NE(sample, nullptr);
    EXPECT_FALSE(sample->topmost());
    EXPECT_TRUE(clock->topmost());
    rt::drop_all();
    rt::collect_windows();
    // The set time is shared by the whole process, so it is cleared for the tests that follow.
    rt::clock::set(std::nullopt);
}

}  // namespace
}  // namespace qsheet
