// Printing where there is no printer: the pages go to a PDF in the user's documents folder, every
// page with its heading, readable by an independent reader, Chinese included.
#include "desktop/printing.h"

#include <gtest/gtest.h>

#include <QPrinterInfo>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "tests/desktop/qt_test_application.h"
#include "tests/support/books.h"

namespace desktop {
namespace {

std::string pdf_text(const std::filesystem::path& file) {
    std::string command = "pdftotext -layout '" + file.string() + "' -";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    std::string text;
    std::array<char, 4096> chunk{};
    while (pipe && std::fgets(chunk.data(), chunk.size(), pipe.get())) text += chunk.data();
    return text;
}

rt::print::Plan sales_list(int lines) {
    rt::print::Plan plan{.title = "销 售 单"};
    plan.heading = {.height = 40,
                    .items = {{.x = 24,
                               .y = 8,
                               .width = 300,
                               .height = 24,
                               .text = "销售单 20140310-0001",
                               .bold = true,
                               .font_size = 14}}};
    for (int i = 1; i <= lines; ++i)
        plan.details.push_back({.height = 24,
                                .items = {{.x = 24, .width = 200, .height = 24, .text = "螺丝"},
                                          {.x = 300,
                                           .width = 100,
                                           .height = 24,
                                           .text = std::to_string(i) + ".50",
                                           .align = rt::print::Align::right}}});
    return plan;
}

TEST(Printing, WithNoPrinterThePagesGoToAPdfInTheDocumentsFolder) {
    testing::application();
    if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "this machine has a printer";
    // The clerk's own folders: a home of the test's, so nothing lands in the real one.
    testing_support::Folder home;
    const std::string real_home = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::setenv("HOME", home.path().c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
    rt::print::Plan plan = sales_list(80);
    plan.number = "20140310-0001";
    const rt::print::Document document = rt::print::paginate(plan);
    ASSERT_GT(document.pages.size(), 1u);

    const rt::print::Outcome outcome = print_document(document);
    ASSERT_TRUE(outcome.ok) << outcome.error;
    EXPECT_TRUE(outcome.to_file);
    EXPECT_TRUE(std::filesystem::exists(outcome.where));
    // Named after the document, its title's spacing for the page left out; a second print of it
    // goes beside the first.
    EXPECT_EQ(std::filesystem::path(outcome.where).filename().string(), "销售单 20140310-0001.pdf");
    const rt::print::Outcome again = print_document(document);
    ASSERT_TRUE(again.ok) << again.error;
    EXPECT_EQ(std::filesystem::path(again.where).filename().string(), "销售单 20140310-0001 (2).pdf");
    EXPECT_TRUE(std::filesystem::exists(outcome.where));
    const std::string text = pdf_text(outcome.where);
    EXPECT_NE(text.find("螺丝"), std::string::npos);
    EXPECT_NE(text.find("80.50"), std::string::npos);
    // The heading stands on every page.
    std::size_t headings = 0;
    for (auto at = text.find("20140310-0001"); at != std::string::npos; at = text.find("20140310-0001", at + 1))
        ++headings;
    EXPECT_EQ(headings, document.pages.size());
    EXPECT_EQ(std::filesystem::path(outcome.where).parent_path().parent_path(), home.path());
    ::setenv("HOME", real_home.c_str(), 1);
    ::unsetenv("XDG_CONFIG_HOME");
}

TEST(Printing, AnEmptyPrintAndAnUnwritablePathAreReportedAsFailures) {
    testing::application();
    EXPECT_FALSE(print_document(rt::print::Document{}).ok);
    const rt::print::Outcome outcome =
        print_to_pdf(rt::print::paginate(sales_list(1)), "/nonexistent-folder/no/销售单.pdf");
    EXPECT_FALSE(outcome.ok);
    EXPECT_FALSE(outcome.error.empty());
}

// Where a figure ends its column and a text begins the next, the two stay apart on paper.
TEST(Printing, AFigureAtTheRightOfItsColumnDoesNotTouchTheTextThatFollows) {
    testing::application();
    testing_support::Folder folder;
    rt::print::Plan plan{.title = "库存分类统计"};
    plan.details.push_back(
        {.height = 24,
         .items = {{.x = 24, .width = 100, .height = 24, .text = "425.00", .align = rt::print::Align::right},
                   {.x = 124, .width = 100, .height = 24, .text = "正常"}}});
    const auto file = folder / "stock.pdf";
    ASSERT_TRUE(print_to_pdf(rt::print::paginate(plan), file).ok);
    // Each word's box in points, from an independent reader.
    std::string command = "pdftotext -bbox '" + file.string() + "' -";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    std::string html;
    std::array<char, 4096> chunk{};
    while (pipe && std::fgets(chunk.data(), chunk.size(), pipe.get())) html += chunk.data();
    const auto edge = [&](const std::string& word, const std::string& side) {
        const auto at = html.find(">" + word + "<");
        const auto line_start = html.rfind("<word", at);
        if (at == std::string::npos || line_start == std::string::npos) return -1.0;
        const auto value = html.find(side + "=\"", line_start) + side.size() + 2;
        return std::stod(html.substr(value));
    };
    const double figure_ends = edge("425.00", "xMax"), text_begins = edge("正常", "xMin");
    ASSERT_GT(figure_ends, 0) << html;
    ASSERT_GT(text_begins, 0) << html;
    EXPECT_GE(text_begins - figure_ends, 3.0) << html;
}

}  // namespace
}  // namespace desktop
