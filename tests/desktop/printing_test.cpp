// Printing where there is no printer: the pages go to a PDF in the user's documents folder, every
// page with its heading, readable by an independent reader, Chinese included.
#include "desktop/printing.h"

#include <gtest/gtest.h>

#include <QPrinterInfo>
#include <algorithm>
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

// Each word of the PDF with its box in points, as an independent reader finds them.
struct Word {
    std::string text;
    double x_min = 0, y_min = 0, x_max = 0, y_max = 0;
};

std::vector<Word> pdf_words(const std::filesystem::path& file) {
    std::string command = "pdftotext -bbox '" + file.string() + "' -";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    std::string html;
    std::array<char, 4096> chunk{};
    while (pipe && std::fgets(chunk.data(), chunk.size(), pipe.get())) html += chunk.data();
    std::vector<Word> words;
    for (auto at = html.find("<word"); at != std::string::npos; at = html.find("<word", at + 1)) {
        const auto value = [&](const std::string& side) {
            return std::stod(html.substr(html.find(side + "=\"", at) + side.size() + 2));
        };
        const auto begins = html.find('>', at) + 1;
        words.push_back({.text = html.substr(begins, html.find('<', begins) - begins),
                         .x_min = value("xMin"),
                         .y_min = value("yMin"),
                         .x_max = value("xMax"),
                         .y_max = value("yMax")});
    }
    return words;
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
    const std::vector<Word> words = pdf_words(file);
    const auto word = [&](const std::string& text) {
        const auto found = std::find_if(words.begin(), words.end(), [&](const Word& w) { return w.text == text; });
        return found == words.end() ? Word{} : *found;
    };
    const double figure_ends = word("425.00").x_max, text_begins = word("正常").x_min;
    ASSERT_GT(figure_ends, 0);
    ASSERT_GT(text_begins, 0);
    EXPECT_GE(text_begins - figure_ends, 3.0);
}

// A code and a quantity too wide for their columns stand on paper as large as the name beside them,
// as the PDF's own text boxes read, where the sheet has room to the right of the list; a list wider
// than its sheet sets them smaller, each whole on the page.
TEST(Printing, AFigureStandsAtTheSizeOfTheNameBesideItWhereTheSheetHasRoom) {
    testing::application();
    testing_support::Folder folder;
    for (const int right : {330, 1100}) {
        rt::print::Plan plan{.title = "库存分类统计"};
        rt::print::Band row{
            .height = 22,
            .items = {
                {.width = 120, .height = 20, .text = "螺丝刀"},
                {.x = 120, .width = 70, .height = 20, .text = "6901234567892123"},
                {.x = 190, .width = 80, .height = 20, .text = "1234567890123.45", .align = rt::print::Align::right},
                {.x = 270, .width = 60, .height = 20, .text = "积压"},
                {.kind = rt::print::Item::Kind::line, .y = 21, .width = right}}};
        plan.details.push_back(row);
        const auto file = folder / ("stock " + std::to_string(right) + ".pdf");
        ASSERT_TRUE(print_to_pdf(rt::print::paginate(plan), file).ok);
        const std::vector<Word> words = pdf_words(file);
        const auto word = [&](const std::string& text) {
            const auto found = std::find_if(words.begin(), words.end(), [&](const Word& w) { return w.text == text; });
            return found == words.end() ? Word{} : *found;
        };
        const Word name = word("螺丝刀"), code = word("6901234567892123"), amount = word("1234567890123.45");
        ASSERT_GT(name.y_max, 0);
        ASSERT_GT(code.y_max, 0) << "the code is not whole on paper in a list to " << right;
        ASSERT_GT(amount.y_max, 0) << "the quantity is not whole on paper in a list to " << right;
        const double size = name.y_max - name.y_min;
        for (const Word& figure : {code, amount}) {
            if (right < rt::print::a4_width) {
                EXPECT_NEAR(figure.y_max - figure.y_min, size, 0.01) << figure.text;
            } else {
                EXPECT_LT(figure.y_max - figure.y_min, size) << figure.text;
            }
            EXPECT_LE(figure.x_max, 595.28) << figure.text;
        }
        // The status moves along, clear of the quantity.
        EXPECT_GE(word("积压").x_min - amount.x_max, 3.0) << right;
    }
}

// A name, a model and a warehouse too long for their columns, on a row that fills its sheet, stand
// on paper whole, each inside its own column in as many lines as it takes, and the next line of the
// document below them all.
TEST(Printing, ATextTooLongForItsColumnStandsWholeInsideItOnPaper) {
    testing::application();
    testing_support::Folder folder;
    struct Column {
        int x, width;
        std::string text;
    };
    const std::vector<Column> columns{{0, 180, "超长商品名称一二三四五六七八九十甲乙丙丁"},
                                      {180, 80, "XL-2000-PRO-MAX型"},
                                      {260, 80, "第一分店东区二号库房"},
                                      {340, rt::print::a4_width - 48 - 340, "收货人王先生"}};
    rt::print::Plan plan{.title = "销 售 单"};
    rt::print::Band row{.height = 22};
    for (const Column& c : columns) row.items.push_back({.x = c.x, .width = c.width, .height = 22, .text = c.text});
    plan.details.push_back(row);
    plan.details.push_back({.height = 22, .items = {{.width = 180, .height = 22, .text = "螺丝"}}});
    const auto file = folder / "sale.pdf";
    ASSERT_TRUE(print_to_pdf(rt::print::paginate(plan), file).ok);
    // The page is the document's width in points; the bands stand inside the left margin. The
    // page number at the foot is no line of the document.
    const double scale = 595.28 / rt::print::a4_width;
    std::vector<Word> words = pdf_words(file);
    std::erase_if(words, [&](const Word& w) { return w.y_min > 1000 * scale; });
    const double left = plan.margin_left * scale;
    double row_bottom = 0;
    for (const Column& c : columns) {
        const double from = left + c.x * scale, to = left + (c.x + c.width) * scale;
        std::string read;
        for (const Word& w : words) {
            if (w.x_min < from || w.x_min >= to || w.text == "螺丝") continue;
            read += w.text;
            EXPECT_LE(w.x_max, to) << w.text << " reaches past its column";
            row_bottom = std::max(row_bottom, w.y_max);
        }
        EXPECT_EQ(read, c.text);
    }
    const auto next = std::find_if(words.begin(), words.end(), [](const Word& w) { return w.text == "螺丝"; });
    ASSERT_NE(next, words.end());
    EXPECT_GT(next->y_min, row_bottom);
}

}  // namespace
}  // namespace desktop
