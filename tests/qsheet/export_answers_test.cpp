// The export's reading of the grid engine's answers: values and expressions taken apart, texts cut and joined,
// display formats as number formats and pen widths as border styles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qsheet/export/answers.h"
#include "qsheet/export/formats.h"

namespace qsheet {
namespace {

TEST(ExportAnswers, ValueAndExpressionComeApartAtTheFirstTab) {
    struct Case {
        std::string answer, value, expression;
    } cases[] = {
        {"!", "", ""},
        {"?", "", ""},
        {" 12 ", "12", ""},
        {"\"0\tif(a=1,255,0)\"", "0", "if(a=1,255,0)"},
        {"0\tif(a=1,255,0)", "0", "if(a=1,255,0)"},
        {"\"0\tif(a=1,255,0)\"  ", "0", "if(a=1,255,0)\"  "},  // the last byte is a blank: the quote stays
        {"\tx\ty", "", "x\ty"},
        {"\"12\"", "\"12\"", ""},  // no tab: its quotes stay
    };
    for (const Case& c : cases) {
        Answer a = of_split_describe(c.answer);
        EXPECT_EQ(a.value, c.value) << c.answer;
        EXPECT_EQ(a.expression, c.expression) << c.answer;
    }
}

TEST(ExportAnswers, TextsAreCutJoinedAndReplaced) {
    EXPECT_EQ(of_split("a,,b,", ","), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(of_split("abc", ","), (std::vector<std::string>{"abc"}));
    EXPECT_TRUE(of_split("   ", ",").empty());
    EXPECT_EQ(of_split("aXbxc", "x"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(of_join({"a", "", "", "b"}, ";"), "a;b");
    EXPECT_EQ(of_replace_all("a'b'c", "'", "\""), "a\"b\"c");
    EXPECT_EQ(of_replace_all("aaa", "a", "aa"), "aaaaaa");
}

TEST(ExportAnswers, DisplayFormatsBecomeNumberFormatsByColumnKind) {
    const std::string money = "￥#,##0.00";
    struct Case {
        std::string format, kind, converted, expression;
    } cases[] = {
        {"[general]", "D", "dd.mm.yyyy", ""},
        {"[General]", "DT", "dd.mm.yyyy hh:mm", ""},
        {"[GENERAL]", "T", "hh:mm", ""},
        {"[general]", "N", "General", ""},
        {"[general]", "", "General", ""},
        {"(@@@)@@@-@@@@", "S", "General", ""},
        {"(@@@)@@@-@@@@", "D", "dd.mm.yyyy", ""},
        {"[currency];-[currency]", "N", money + ";-" + money, ""},
        {"[shortdate] [time]", "DT", "dd.mm.yyyy hh:mm", ""},
        {"[date]", "D", "dd.mm.yyyy", ""},
        {"[red]0.00", "N", "[red]0.00", ""},
        {"0.00' 元'", "N", "0.00\" 元\"", ""},
        {"0;(0);0;'无'", "N", "0;(0);0", ""},
        {"yyyy;mm;dd;hh", "D", "yyyy;mm;dd;hh", ""},
        {"0;-0;0;", "N", "0;-0;0;", ""},
        {"?", "N", "General", ""},
        {"!", "S", "General", ""},
        // The expression comes back as written; its value is converted once it has been evaluated.
        {"\"0.00\tif(sl>1,'0.000;-0.000;0;x','0')\"", "N", "0.00", "if(sl>1,'0.000;-0.000;0;x','0')"},
    };
    for (const Case& c : cases) {
        ConvertedFormat f = of_convert_format(c.format, c.kind, money);
        EXPECT_EQ(f.format, c.converted) << c.format << " " << c.kind;
        EXPECT_EQ(f.expression, c.expression) << c.format;
    }
    EXPECT_EQ(of_get_currency_format(), money);
}

TEST(ExportAnswers, PenWidthsBecomeBorderStylesByUnits) {
    for (auto [width, style] : {std::pair{0L, 1}, {5L, 1}, {6L, 2}, {10L, 2}, {11L, 5}, {40L, 5}, {-3L, 1}})
        EXPECT_EQ(of_convert_penwidth(width, "0"), style) << width;
    EXPECT_EQ(of_convert_penwidth(7, "x"), 2);  // unknown units: taken as the report's own units
    EXPECT_EQ(of_convert_penwidth(1, "1"), 1);
    EXPECT_EQ(of_convert_penwidth(3, "1"), 5);   // 3 pixels are 12 units
    EXPECT_EQ(of_convert_penwidth(31, "2"), 2);  // 2.976 pixels: 2 whole ones
    EXPECT_EQ(of_convert_penwidth(79, "3"), 2);  // 2.9862 pixels
}

}  // namespace
}  // namespace qsheet
