// The tooltip object: one window made with the first tool, ids in turn, and tips cut to what fits.
#include "system/skinned_button/tooltip.h"

#include <gtest/gtest.h>

#include "runtime/values/gbk.h"
#include "tests/system/skinned_button/fixture.h"

namespace skinned_button_testing {
namespace {

// Each test drives its own uo_tooltip against the fixture's button and reads the result back
// through the object's window or through rt::ToolTips::tip_for, which looks a tip up by control.
// The window does not exist until the first of_add_tool, so settings that shape it must be
// assigned before that call.
class Tooltip : public ButtonTest {};

TEST_F(Tooltip, TheFirstToolMakesTheWindowAndLaterOnesTakeTheNextIds) {
    uo_tooltip tips;
    tips.of_relay_msg(button());  // no window yet: nothing happens
    EXPECT_EQ(tips.window(), nullptr);
    tips.ii_balloon = 1;
    EXPECT_EQ(tips.of_add_tool(button(), "一", 0), 1);
    const rt::ToolTips* made = tips.window();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->balloon());
    tips.ii_balloon = 0;
    tips.il_bkcolor = rt::rgb(1, 2, 3);
    EXPECT_EQ(tips.of_add_tool(button(), "二", 0), 2);
    EXPECT_EQ(tips.window(), made);
    // The balloon style is fixed when the window is made, so clearing ii_balloon afterwards
    // changes nothing, while the colour set at the same point still reaches the second tip.
    EXPECT_TRUE(made->balloon());
    ASSERT_EQ(made->tools().size(), 2u);
    // Both tools belong to the same button, and the lookup yields the later one.
    const auto tip = rt::ToolTips::tip_for(button());
    EXPECT_EQ(tip->text, "二");
    EXPECT_EQ(tip->background, rt::rgb(1, 2, 3));
    EXPECT_FALSE(rt::ToolTips::tip_for(window->sle_1));
}

TEST_F(Tooltip, ATipHoldsTheWholeCharactersThatFitInSeventyNineBytes) {
    std::string chinese;
    for (int i = 0; i < 40; ++i) chinese += "货";
    // The limit counts GBK bytes, two per Chinese character: 40 of them take 80, so 39 are kept at
    // 78, and a leading single-byte letter brings that to 79.
    struct Case {
        std::string text;
        std::size_t bytes;
    } cases[] = {
        {std::string(79, 'a'), 79}, {std::string(85, 'a'), 79}, {chinese, 78}, {"a" + chinese, 79}, {"", 0},
    };
    uo_tooltip tips;
    for (const auto& c : cases) {
        const long id = tips.of_add_tool(button(), c.text, 0);
        const std::string& kept = tips.window()->tools().back().text;
        EXPECT_EQ(rt::gbk::byte_length(kept), c.bytes) << c.text;
        EXPECT_EQ(c.text.compare(0, kept.size(), kept), 0);
        EXPECT_TRUE(tips.of_set_tool_text(id, c.text));
    }
    // The five cases took ids 1 to 5, so 99 matches no tool.
    EXPECT_FALSE(tips.of_set_tool_text(99, "x"));
}

TEST_F(Tooltip, ABalloonReadsAmpersandsAsMarksAndEndsAtATabARectangleShowsThem) {
    struct Case {
        // A pair of ampersands leaves one and a lone one vanishes, so three in a row leave one.
        std::string text, in_balloon;
    } cases[] = {{"保存&S", "保存S"}, {"进&&出", "进&出"}, {"单据\t说明", "单据"}, {"尾&", "尾"}, {"&&&", "&"}};
    for (const auto& c : cases) {
        uo_tooltip balloon;
        balloon.ii_balloon = 1;
        balloon.of_add_tool(button(), c.text, 0);
        EXPECT_EQ(rt::ToolTips::tip_for(button())->text, c.in_balloon) << c.text;
    }
    uo_tooltip rectangle;
    rectangle.of_add_tool(button(), "进&&出\t&S", 0);
    EXPECT_EQ(rt::ToolTips::tip_for(button())->text, "进&&出\t&S");
}

TEST_F(Tooltip, AnObjectThatNeverAddedAToolGoesQuietly) {
    { uo_tooltip unused; }
    uo_tooltip tips;
    tips.of_add_tool(button(), "x", 0);
    { uo_tooltip other; }
    // Destroying an object that has no window must leave another object's tip in place.
    EXPECT_TRUE(rt::ToolTips::tip_for(button()));
}

}  // namespace
}  // namespace skinned_button_testing
