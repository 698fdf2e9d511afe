// Tab order: creation order by default, the order in which the layout shows the controls, pages
// of a tab control included, for a window whose controls were made from the bottom right up, or a
// road the window states apart from either.
#include "fixture.h"
#include "runtime/windows/controls.h"

namespace rt::testing {
namespace {

// Made as a register is: the close button first, the date boxes last.
class Register : public Window {
  public:
    explicit Register(bool as_laid_out) : Window("w_register") {
        layout(Column{Row{uo_1, uo_2, cb_6}, Grow{tab_1}, sle_3, Row{cb_3, cb_5}});
        tabpage_1.layout(Column{sle_2, sle_1});
        if (as_laid_out) tab_as_laid_out();
        cb_5.on("clicked", [this] { close(); });
    }
    Button cb_5{*this, "cb_5"};
    Button cb_3{*this, "cb_3"};
    Tab tab_1{*this, "tab_1"};
    TabPage tabpage_1{tab_1, "tabpage_1"};
    SingleLineEdit sle_1{tabpage_1, "sle_1"};
    SingleLineEdit sle_2{tabpage_1, "sle_2"};
    SingleLineEdit sle_3{*this, "sle_3"};  // where a register has its list
    Button hidden{*this, "hidden"};        // named by no layout
    Button cb_6{*this, "cb_6"};
    DateControl uo_2{*this, "uo_2"};
    DateControl uo_1{*this, "uo_1"};
};

std::vector<std::string> tab_walk(Window& window, Key key) {
    std::vector<std::string> walked{window.focused()->name()};
    for (int i = 0; i < 12; ++i) {
        window.focused()->user_key(key);
        if (window.focused()->name() == walked.front()) break;
        walked.push_back(window.focused()->name());
    }
    return walked;
}

using TabOrder = WindowsTest;

TEST_F(TabOrder, FollowsTheLayoutWhenTheWindowAsksForIt) {
    auto* w = show<Register>("", true);
    EXPECT_EQ(w->focused(), &w->uo_1);  // it opens in its first box, not on its close button
    EXPECT_EQ(tab_walk(*w, Key::tab),
              (std::vector<std::string>{"uo_1", "uo_2", "cb_6", "sle_2", "sle_1", "sle_3", "cb_3", "cb_5", "hidden"}));
    w->uo_1.set_focus();
    EXPECT_EQ(tab_walk(*w, Key::back_tab),
              (std::vector<std::string>{"uo_1", "hidden", "cb_5", "cb_3", "sle_3", "sle_1", "sle_2", "cb_6", "uo_2"}));
    // Enter where it opens leaves it open: on the close button it would have closed it.
    w->uo_1.user_key(Key::enter);
    EXPECT_TRUE(w->is_open());
}

TEST_F(TabOrder, IsCreationOrderOtherwise) {
    auto* w = show<Register>("", false);
    EXPECT_EQ(w->focused(), &w->cb_5);
    EXPECT_EQ(tab_walk(*w, Key::tab),
              (std::vector<std::string>{"cb_5", "cb_3", "sle_1", "sle_2", "sle_3", "hidden", "cb_6", "uo_2", "uo_1"}));
}

// A document window makes its controls in its description's order and states its road apart.
class Stated : public Window {
  public:
    Stated() : Window("w_stated") {
        layout(Column{Row{uo_1, sle_2}, Row{cb_1, Grow{sle_1}, cb_3}});
        tab_road({&uo_1, &sle_2, &cb_1, &sle_1, &cb_3});
    }
    Button cb_3{*this, "cb_3"};
    StaticText st_1{*this, "st_1"};
    Button cb_1{*this, "cb_1"};
    SingleLineEdit sle_1{*this, "sle_1"};
    SingleLineEdit sle_2{*this, "sle_2"};
    DateControl uo_1{*this, "uo_1"};
};

TEST_F(TabOrder, GoesByTheRoadTheWindowStatesAndPassesOverWhatCannotTakeTheFocus) {
    auto* w = show<Stated>("");
    EXPECT_EQ(w->focused(), &w->uo_1);
    EXPECT_EQ(tab_walk(*w, Key::tab), (std::vector<std::string>{"uo_1", "sle_2", "cb_1", "sle_1", "cb_3"}));
    w->sle_2.set_visible(false);
    w->cb_1.set_enabled(false);
    EXPECT_EQ(tab_walk(*w, Key::back_tab), (std::vector<std::string>{"uo_1", "cb_3", "sle_1"}));
}

// The operators' window keeps its rights on pages: Ctrl+Page Down and Up turn them from inside.
class Pages : public Window {
  public:
    Pages() : Window("w_pages") {
        tabpage_2.set_visible(false);  // a page hidden is passed over
        tab_1.on("selectionchanged", [this](const EventArgs& e) { turned.push_back(e.row); });
    }
    SingleLineEdit sle_1{*this, "sle_1"};
    Tab tab_1{*this, "tab_1"};
    TabPage tabpage_1{tab_1, "tabpage_1"};
    SingleLineEdit sle_2{tabpage_1, "sle_2"};
    TabPage tabpage_2{tab_1, "tabpage_2"};
    SingleLineEdit sle_3{tabpage_2, "sle_3"};
    TabPage tabpage_3{tab_1, "tabpage_3"};
    CheckBox cbx_1{tabpage_3, "cbx_1"};
    std::vector<long> turned;
};

TEST_F(TabOrder, CtrlPageDownAndUpTurnThePagesAroundTheFocus) {
    auto* w = show<Pages>();
    w->sle_2.set_focus();
    w->sle_2.user_key(Key::ctrl_page_down);
    EXPECT_EQ(w->tab_1.selected_index(), 3);
    EXPECT_EQ(w->focused(), &w->cbx_1);      // the first control of the page shown
    w->cbx_1.user_key(Key::ctrl_page_down);  // the last page stays
    EXPECT_EQ(w->tab_1.selected_index(), 3);
    w->cbx_1.user_key(Key::ctrl_page_up);
    EXPECT_EQ(w->tab_1.selected_index(), 1);
    EXPECT_EQ(w->focused(), &w->sle_2);
    EXPECT_EQ(w->turned, (std::vector<long>{3, 1}));
    w->sle_1.set_focus();
    w->sle_1.user_key(Key::ctrl_page_down);  // outside the tab control it turns nothing
    EXPECT_EQ(w->tab_1.selected_index(), 1);
}

}  // namespace
}  // namespace rt::testing
