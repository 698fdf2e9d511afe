// The page model: the heading on every page, page numbers, nothing lost between pages, and a
// failed print reported.
#include <gtest/gtest.h>

#include <stdexcept>

#include "runtime/services/print_lines.h"
#include "runtime/services/printing.h"
#include "runtime/values/clock.h"
#include "runtime/windows/headless.h"

namespace rt::print {
namespace {

Plan lines(int count) {
    Plan plan{.title = "销售单"};
    plan.heading = Band{.height = 60, .items = {Item{.x = 0, .y = 10, .width = 300, .height = 20, .text = "销售单"}}};
    for (int i = 1; i <= count; ++i)
        plan.details.push_back(
            Band{.height = 20, .items = {Item{.width = 100, .height = 20, .text = "行" + std::to_string(i)}}});
    plan.summary = Band{.height = 30, .items = {Item{.width = 100, .height = 20, .text = "合计"}}};
    return plan;
}

std::vector<std::string> texts(const Page& page) {
    std::vector<std::string> all;
    for (const auto& item : page.items) all.push_back(item.text);
    return all;
}

TEST(Printing, EveryPageHasTheHeadingAndItsNumberAndNoLineIsLost) {
    Document document = paginate(lines(120));
    ASSERT_GT(document.pages.size(), 1u);
    int seen = 0;
    for (const Page& page : document.pages) {
        auto all = texts(page);
        EXPECT_EQ(all.front(), "销售单");
        std::string number =
            "第 " + std::to_string(page.number) + " 页 共 " + std::to_string(document.pages.size()) + " 页";
        EXPECT_NE(std::find(all.begin(), all.end(), number), all.end());
        for (const auto& item : page.items) {
            EXPECT_LE(item.y + item.height, a4_height) << item.text;
            if (item.text.starts_with("行")) {
                EXPECT_EQ(item.text, "行" + std::to_string(++seen));
            }
        }
    }
    EXPECT_EQ(seen, 120);
    EXPECT_NE(document.text().find("合计"), std::string::npos);
}

// Bands are laid from x = 0; on paper they stand inside the margin. A band wider than the paper
// makes a larger page of the paper's shape, so the printer shrinks the whole print to fit.
TEST(Printing, BandsStandInsideTheMarginAndAWideOneShrinksThePage) {
    struct Case {
        int band_width;
        int page_width;
    };
    for (const Case& c : {Case{300, a4_width}, Case{a4_width - 48, a4_width}, Case{1500, 1548}}) {
        Plan plan = lines(1);
        plan.details.front().items.front().width = c.band_width;
        const Document document = paginate(plan);
        EXPECT_EQ(document.width, c.page_width) << c.band_width;
        EXPECT_NEAR(double(document.height) / document.width, double(a4_height) / a4_width, 0.01) << c.band_width;
        for (const Item& item : document.pages.front().items) {
            if (item.text == "销售单" || item.text == "行1" || item.text == "合计") {
                EXPECT_EQ(item.x, 24) << item.text << " in a band " << c.band_width << " wide";
            }
            EXPECT_LE(item.x + item.width, document.width) << item.text;
        }
    }
}

TEST(Printing, AShortPrintIsOnePageAndAnEmptyOneStillPrintsItsHeading) {
    EXPECT_EQ(paginate(lines(3)).pages.size(), 1u);
    Document empty = paginate(lines(0));
    ASSERT_EQ(empty.pages.size(), 1u);
    EXPECT_EQ(empty.text().substr(0, 9), "销售单");
}

TEST(Printing, ABandThatAsksForANewPageStartsOne) {
    Plan plan = lines(4);
    plan.details[2].new_page = true;
    Document document = paginate(plan);
    ASSERT_EQ(document.pages.size(), 2u);
    EXPECT_NE(document.pages[1].items.size(), 0u);
    auto second = texts(document.pages[1]);
    EXPECT_EQ(second.front(), "销售单");
    EXPECT_NE(std::find(second.begin(), second.end(), "行3"), second.end());
}

// The width between a portrait sheet's margins.
constexpr int sheet_width = a4_width - 48;

// Rows whose name is too long for its column, on a sheet they fill: each takes the lines it needs,
// its row grows with the rule under it, and the pages break between rows, each under the heading.
TEST(Printing, ATextTooWideForItsColumnTakesMoreLinesAndPagesBreakBetweenRows) {
    const std::string name = "超长商品名称一二三四五六七八九十甲乙丙丁";
    Plan plan = lines(0);
    for (int i = 1; i <= 60; ++i)
        plan.details.push_back(Band{.height = 20,
                                    .items = {Item{.width = 100, .height = 20, .text = name + std::to_string(i)},
                                              Item{.x = 100, .width = sheet_width - 100, .height = 20, .text = "12.50"},
                                              Item{.kind = Item::Kind::line, .y = 20, .width = sheet_width}}});
    const Document document = paginate(plan);
    ASSERT_GT(document.pages.size(), 1u);
    const int bottom = a4_height - 24 - 20;  // above the page number
    int rows = 0;
    for (const Page& page : document.pages) {
        ASSERT_EQ(page.items.front().text, "销售单") << page.number;
        const Item* above = nullptr;  // the last row's rule
        for (std::size_t i = 0; i < page.items.size(); ++i) {
            const Item& cell = page.items[i];
            if (!cell.text.starts_with(name)) continue;
            ++rows;
            std::string whole;
            for (const std::string& line : cell.lines) whole += line;
            EXPECT_EQ(whole, cell.text);
            EXPECT_EQ(cell.lines.size(), 3u) << cell.text;
            EXPECT_EQ(cell.height, 20 + 2 * line_pitch(cell));
            // The figure stays on the name's first line, the rule goes under its last.
            const Item& figure = page.items[i + 1];
            const Item& rule = page.items[i + 2];
            EXPECT_EQ(figure.y, cell.y);
            EXPECT_EQ(figure.height, 20);
            EXPECT_EQ(rule.y, cell.y + cell.height);
            EXPECT_EQ(rule.height, 0);
            if (above) {
                EXPECT_GE(cell.y, above->y) << cell.text;
            }
            EXPECT_LE(rule.y, bottom) << cell.text << " on page " << page.number;
            above = &rule;
        }
    }
    EXPECT_EQ(rows, 60);
}

// A remark longer than a page begins below the lines and goes on over the next pages, cut between
// its lines, each line once and in order, none of them below the room above the page number; the
// frame around it, across the sheet, goes on too.
TEST(Printing, ATextTallerThanAPageGoesOnOverTheNextBetweenItsLines) {
    std::string remark;
    for (int i = 0; i < 120; ++i) remark += "备注" + std::to_string(1000 + i) + "。";
    Plan plan = lines(2);
    plan.summary = Band{.height = 40,
                        .items = {Item{.width = 100, .height = 20, .text = remark},
                                  Item{.kind = Item::Kind::frame, .width = sheet_width, .height = 40}}};
    const Document document = paginate(plan);
    ASSERT_GT(document.pages.size(), 1u);
    const int bottom = a4_height - 24 - 20;
    std::string read;
    int frames = 0;
    for (const Page& page : document.pages) {
        EXPECT_EQ(page.items.front().text, "销售单") << page.number;
        for (const Item& item : page.items) {
            frames += item.kind == Item::Kind::frame ? 1 : 0;
            // The remark's parts, and nothing else of the page.
            if (item.kind != Item::Kind::text || item.text == "销售单" || item.text.starts_with("行") ||
                item.text.starts_with("第 "))
                continue;
            const std::vector<std::string> set = item.lines.empty() ? std::vector{item.text} : item.lines;
            for (const std::string& line : set) read += line;
            const int pitch = line_pitch(item);
            const int first = item.height - static_cast<int>(set.size() - 1) * pitch;
            EXPECT_LE(item.y + (first - pitch) / 2 + static_cast<int>(set.size()) * pitch, bottom) << page.number;
        }
    }
    EXPECT_TRUE(read == remark) << read.size() << " of " << remark.size();
    // It begins below the lines, on the first page.
    EXPECT_EQ(frames, static_cast<int>(document.pages.size()));
}

// A form's field that takes more lines pushes what stands below it down, and a frame around them
// grows; what stands beside it stays.
TEST(Printing, WhatStandsBelowAGrownTextMovesDownAndAFrameAroundItGrows) {
    Band band{.height = 70,
              .items = {Item{.width = 80, .height = 20, .text = "备注：这是一条写得很长很长的备注"},
                        Item{.x = 100, .width = 80, .height = 20, .text = "经办人"},
                        Item{.y = 30, .width = 80, .height = 20, .text = "签字"},
                        Item{.kind = Item::Kind::frame, .width = 200, .height = 60}}};
    const Band set = set_texts(band);
    const int grown = set.items[0].height - 20;
    ASSERT_GT(grown, 0);
    EXPECT_GT(set.items[0].lines.size(), 1u);
    EXPECT_EQ(set.items[1].y, 0);
    EXPECT_TRUE(set.items[1].lines.empty());
    EXPECT_EQ(set.items[2].y, 30 + grown);
    EXPECT_EQ(set.items[3].y, 0);
    EXPECT_EQ(set.items[3].height, 60 + grown);
    EXPECT_EQ(set.height, 70 + grown);
    // Words of letters and figures break between them, a word too long for a line inside it,
    // and a line break in the text starts a line.
    const measure::Font font{.points = 9};
    struct Case {
        const char* text;
        double width;
        std::vector<std::string> lines;
    };
    for (const Case& c :
         {Case{"abc def ghi", 60, {"abc def", "ghi"}}, Case{"abcdefghijkl", 40, {"abcde", "fghij", "kl"}},
          Case{"第一行\n第二行", 200, {"第一行", "第二行"}}, Case{"螺丝", 40, {"螺丝"}}})
        EXPECT_EQ(break_lines(c.text, font, c.width), c.lines) << c.text;
}

// A figure (a number, an amount, a date and its time, a document's number) is never broken across
// lines: too wide for its column, it is set in the largest smaller type at which it fits, alone or
// as a word of its text. Texts, and words of letters among figures, wrap at their own size.
TEST(Printing, AFigureTooWideForItsColumnIsSetSmallerOnOneLine) {
    struct Case {
        const char* text;
        int width;
        const char* figure;  // the figure that stands whole on one line; none: the text keeps its size
    };
    const std::vector<Case> cases{
        {"123456789012.34", 100, "123456789012.34"},
        {"-123456789012.34", 100, "-123456789012.34"},
        {"20140310-0002", 70, "20140310-0002"},
        {"2014-03-10 12:00:00", 90, "2014-03-10 12:00:00"},
        {"合计：123456789012.34", 100, "123456789012.34"},
        {"12.50", 60, nullptr},
        {"超长商品名称一二三四五六七八九十甲乙丙丁", 100, nullptr},
        {"XL-2000-PRO-MAX-ULTRA", 60, nullptr},
        {"1 2 3 4 5 6 7 8 9 10 11 12 13 14", 60, nullptr},
    };
    Band band{.height = 20};
    for (const Case& c : cases) band.items.push_back(Item{.width = c.width, .height = 20, .text = c.text});
    const Band set = set_texts(band);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const Item& item = set.items[i];
        const double room = c.width - 2 * text_room;
        const std::vector<std::string> lines = item.lines.empty() ? std::vector{item.text} : item.lines;
        if (!c.figure) {
            EXPECT_EQ(item.font_size, 9) << c.text;
            continue;
        }
        EXPECT_LT(item.font_size, 9) << c.text;
        EXPECT_TRUE(std::ranges::find(lines, c.figure) != lines.end() || lines == std::vector<std::string>{c.text})
            << c.text << " broke its figure";
        EXPECT_LE(paper_width(font_of(item), c.figure), room) << c.text;
        Item larger = item;
        ++larger.font_size;
        EXPECT_GT(paper_width(font_of(larger), c.figure), room) << c.text << " is set smaller than it needs";
    }
    // A figure alone keeps its box's height; the wrapped texts grow the band as before.
    EXPECT_EQ(set.items[0].height, 20);
    EXPECT_GT(set.items[6].lines.size(), 1u);
    EXPECT_GT(set.items[7].lines.size(), 1u);
}

// A list of the stock: name, code, quantity and status under their headings, the quantity's total
// under its column, the title over them all, and a rule under the row that reaches to `right`.
Plan stock_list(int right, std::string name = "螺丝刀") {
    Plan plan{.title = "库存分类统计"};
    const std::vector<std::pair<int, int>> columns{{0, 120}, {120, 70}, {190, 80}, {270, 60}};
    plan.heading = Band{.height = 50, .items = {Item{.width = 330, .height = 26, .text = "库存分类统计"}}};
    const char* headings[] = {"商品名称", "货号", "库存数量", "库存状态"};
    const std::string cells[] = {std::move(name), "6901234567892", "1234567890123.45", "积压"};
    Band row{.height = 22};
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const auto [x, width] = columns[i];
        plan.heading.items.push_back(Item{.x = x, .y = 28, .width = width, .height = 20, .text = headings[i]});
        row.items.push_back(Item{.x = x, .width = width, .height = 20, .text = cells[i]});
    }
    row.items.push_back(Item{.kind = Item::Kind::line, .y = 21, .width = right});
    plan.details.push_back(row);
    plan.summary = Band{.height = 22, .items = {Item{.x = 190, .width = 80, .height = 20, .text = cells[2]}}};
    return plan;
}

const Item& printed(const Document& document, const std::string& text, std::size_t nth = 0) {
    for (const Item& item : document.pages.front().items)
        if (item.text == text && nth-- == 0) return item;
    throw std::runtime_error("not printed: " + text);
}

// A column too narrow for its figure takes the room that the sheet has to the right of the list,
// its heading and total with it, and what stands to its right moves along: the figure keeps the
// print's own size. Where the room is short it is shared, and the figures are set as much smaller
// as they still must be; a list as wide as its sheet or wider keeps its columns, and its figures
// are set smaller, whole, as a page wider than the sheet is shrunk to it.
TEST(Printing, AColumnTooNarrowForItsFigureTakesTheSheetsFreeWidthFirst) {
    const int sheet = a4_width - 48;
    struct Case {
        int right;         // where the list ends before any column grows
        int code, amount;  // the widths the code's and the quantity's columns come to
        bool own_size;     // the figures stand at the print's own size
    };
    // Reckoned without a screen, the code lacks 30 units and the quantity 42.
    for (const Case& c : {Case{330, 100, 122, true}, Case{sheet - 40, 90, 100, false}, Case{sheet, 70, 80, false},
                          Case{sheet + 200, 70, 80, false}}) {
        const Document document = paginate(stock_list(c.right));
        const Item& code = printed(document, "6901234567892");
        const Item& amount = printed(document, "1234567890123.45");
        const Item& total = printed(document, "1234567890123.45", 1);
        EXPECT_EQ(code.width, c.code) << c.right;
        EXPECT_EQ(amount.width, c.amount) << c.right;
        for (const Item* figure : {&code, &amount, &total}) {
            EXPECT_TRUE(figure->lines.empty()) << figure->text << " broken in a list to " << c.right;
            EXPECT_LE(paper_width(font_of(*figure), figure->text), figure->width - 2 * text_room) << c.right;
            EXPECT_EQ(figure->font_size == 9, c.own_size) << figure->text << " in a list to " << c.right;
        }
        // The heading and the total stand with their column, the status moves along, the title
        // spans them all, and nothing reaches past the sheet's margin that was not past it before.
        EXPECT_EQ(printed(document, "库存数量").x, amount.x) << c.right;
        EXPECT_EQ(printed(document, "库存数量").width, amount.width) << c.right;
        EXPECT_EQ(total.x, amount.x) << c.right;
        EXPECT_EQ(code.x + code.width, amount.x) << c.right;
        const Item& status = printed(document, "积压");
        EXPECT_EQ(amount.x + amount.width, status.x) << c.right;
        EXPECT_EQ(printed(document, "库存分类统计").x + printed(document, "库存分类统计").width,
                  status.x + status.width)
            << c.right;
        EXPECT_EQ(printed(document, "螺丝刀").width, 120) << c.right;
        for (const Item& item : document.pages.front().items) {
            if (!item.text.starts_with("第 ")) {
                EXPECT_LE(item.x + item.width - 24, std::max(sheet, c.right)) << c.right;
            }
        }
        EXPECT_EQ(document.width, std::max(a4_width, c.right + 48)) << c.right;
    }
    // The figures are served before the texts that would only take another line: with room for
    // the figures alone, the long name wraps and the figures keep their size.
    const Document document = paginate(stock_list(sheet - 72, "超长商品名称一二三四五六七八九十"));
    EXPECT_EQ(printed(document, "6901234567892").font_size, 9);
    EXPECT_EQ(printed(document, "1234567890123.45").font_size, 9);
    EXPECT_EQ(printed(document, "超长商品名称一二三四五六七八九十").width, 120);
    EXPECT_GT(printed(document, "超长商品名称一二三四五六七八九十").lines.size(), 1u);
}

TEST(Printing, AFileIsNamedAfterItsDocumentOrAListAfterItsDay) {
    clock::set(DateTime(Date(2014, 3, 10), Time(9, 0, 0)));
    struct Case {
        const char* title;
        const char* number;
        const char* name;
    };
    for (const Case& c : {Case{"销 售 单", "20140310-0002", "销售单 20140310-0002"},
                          Case{"库存分类统计", "", "库存分类统计 2014-03-10"}, Case{"", "", "打印 2014-03-10"},
                          // Nothing in a title or a number leads the file out of its folder.
                          Case{"a/b", "../20140310:1", "a_b .._20140310_1"}})
        EXPECT_EQ(file_name(Document{.title = c.title, .number = c.number}), c.name) << c.title;
    clock::set(std::nullopt);
}

TEST(Printing, AFailedPrintIsReported) {
    auto headless = std::make_unique<HeadlessBackend>();
    headless->print_error = "打印机脱机";
    auto* backend = headless.get();
    auto previous = set_backend(std::move(headless));
    Outcome outcome = print(paginate(lines(1)));
    EXPECT_FALSE(outcome.ok);
    ASSERT_EQ(backend->unanswered.size(), 1u);
    EXPECT_EQ(backend->unanswered[0].text, "打印失败!\r打印机脱机");
    EXPECT_TRUE(backend->printed.empty());
    set_backend(std::move(previous));
}

}  // namespace
}  // namespace rt::print
