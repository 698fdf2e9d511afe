#include "common/trade/hint_line.h"

#include <gtest/gtest.h>

#include "common/trade/texts.h"
#include "runtime/windows/controls.h"
#include "runtime/windows/window.h"

namespace {

struct Hinted : rt::Window {
    Hinted() : rt::Window("w_hinted") {}
    rt::StaticText st_2{*this, "st_2"};
};

// What the grid names under the pointer decides the hint; a name with "_t" or "t_" is a text of the
// grid and never hints, and where a name holds several columns the last of them in the table wins.
TEST(HintLine, TheObjectUnderThePointerChoosesTheColumnHint) {
    const auto hints = trade::texts::sales_hints();
    const std::string before = "提示：之前的提示";
    struct Case {
        const char* object;
        std::string_view shown;
    };
    const Case cases[] = {
        {"spmc\t3", trade::texts::goods_hint},
        {"spsj\t1", "提示：双击单价栏选择销售价格，可以在商品目录预先设置销售价格。"},
        {"splb_spsj\t2", "提示：双击单价栏选择销售价格，可以在商品目录预先设置销售价格。"},
        {"spmc_t\t0", before},  // the heading
        {"t_spmc\t0", before},  // a free text of the grid
        {"sptm\t1", before},    // a column without a hint
        {"xsje_sum\t0", before},
        {"", before},  // between the cells
    };
    for (const Case& c : cases) {
        Hinted window;
        window.st_2.set_text(before);
        trade::HintLine(window.st_2).show_column(hints, c.object);
        EXPECT_EQ(window.st_2.text(), c.shown) << c.object;
    }
}

}  // namespace
