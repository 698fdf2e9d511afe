// The grid control's editing: where typed text goes, when `itemchanged` runs and what it decides.
#include "runtime/windows/datawindow.h"
#include "fixture.h"
#include "runtime/datawindow/builder.h"
#include "runtime/datawindow/definition.h"
#include "runtime/windows/controls.h"

namespace rt::testing {
namespace {

dw::Definition lines() {
    dw::Definition d;
    d.name = "d_test_lines";
    d.columns = {
        dw::Column{.name = "spmc", .type = dw::ColumnType::text},
        dw::Column{.name = "xssl", .type = dw::ColumnType::decimal},
        dw::Column{.name = "spsj", .type = dw::ColumnType::decimal},
        dw::Column{.name = "bh", .type = dw::ColumnType::text, .visible = false},
    };
    return d;
}

class Lines : public Window {
  public:
    Lines() : Window("w_lines") {
        dw_1.set_definition(lines());
        dw_1.on("itemchanged", [this](const EventArgs& e) {
            changes.push_back(e.column + "=" + e.data);
            return on_change ? on_change(e) : 0L;
        });
    }
    DataWindow dw_1{*this, "dw_1"};
    SingleLineEdit sle_1{*this, "sle_1"};
    std::vector<std::string> changes;
    std::function<long(const EventArgs&)> on_change;

    Num qty(long row) { return dw_1.get_item_decimal(row, "xssl"); }
};

class Grid : public WindowsTest {
  protected:
    void SetUp() override {
        WindowsTest::SetUp();
        w = show<Lines>();
        w->dw_1.insert_row();
        w->dw_1.insert_row();
    }
    Lines* w = nullptr;
};

TEST_F(Grid, PendingTextSurvivesTheFocusLeavingAndIsAcceptedByACellMove) {
    w->dw_1.user_type(1, "xssl", "4");
    w->sle_1.user_focus();
    EXPECT_TRUE(w->qty(1).is_null());
    EXPECT_EQ(w->dw_1.get_text(), "4");
    EXPECT_TRUE(w->changes.empty());
    w->dw_1.user_click(2, "xssl");  // a move to another cell accepts it, with the old cell current
    EXPECT_EQ(w->qty(1), Num::parse("4"));
    EXPECT_EQ(w->changes, (std::vector<std::string>{"xssl=4"}));
    EXPECT_EQ(w->dw_1.get_row(), 2);
}

TEST_F(Grid, AcceptTextFromAnotherControlStoresWithItsCellStillCurrent) {
    long row_seen = 0;
    w->on_change = [&](const EventArgs&) {
        row_seen = w->dw_1.get_row();
        return 0L;
    };
    w->dw_1.user_type(2, "spsj", "12.5");
    w->sle_1.on("getfocus", [this] { w->dw_1.accept_text(); });
    w->sle_1.user_focus();
    EXPECT_EQ(row_seen, 2);
    EXPECT_EQ(w->dw_1.get_item_decimal(2, "spsj"), Num::parse("12.5"));
}

TEST_F(Grid, DeletingTheRowDropsItsPendingText) {
    w->dw_1.user_type(1, "spmc", "螺丝");
    w->dw_1.delete_row(1);
    EXPECT_FALSE(w->dw_1.pending_text());
    EXPECT_EQ(w->dw_1.accept_text(), 1);
    EXPECT_EQ(w->dw_1.row_count(), 1);
    EXPECT_FALSE(w->dw_1.get_item_string(1, "spmc"));
    EXPECT_TRUE(w->changes.empty());
}

TEST_F(Grid, TextThatDoesNotChangeTheValueRaisesNothing) {
    w->dw_1.set_item(1, "xssl", Value(*Decimal::parse("2.5")));
    w->dw_1.user_type(1, "xssl", "2.50");
    EXPECT_EQ(w->dw_1.accept_text(), 1);
    EXPECT_TRUE(w->changes.empty());
}

TEST_F(Grid, InsideItemchangedAcceptTextStoresAndWhatTheHandlerWritesStays) {
    int raised = 0;
    w->on_change = [&](const EventArgs&) {
        ++raised;
        EXPECT_EQ(w->dw_1.accept_text(), 1);  // stores, raises nothing
        EXPECT_EQ(w->qty(1), Num::parse("3"));
        w->dw_1.set_item(1, "xssl", Value(*Decimal::parse("30")));
        return 0L;
    };
    w->dw_1.user_type(1, "xssl", "3");
    w->dw_1.accept_text();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(w->qty(1), Num::parse("30"));
}

TEST_F(Grid, AValueTheHandlerNeverAcceptedIsStoredWhenItReturns) {
    Num seen;
    w->on_change = [&](const EventArgs&) {
        seen = w->qty(1);
        return 0L;
    };
    w->dw_1.user_type(1, "xssl", "7");
    w->dw_1.accept_text();
    EXPECT_TRUE(seen.is_null());
    EXPECT_EQ(w->qty(1), Num::parse("7"));
}

TEST_F(Grid, ReturnCodesOfItemchangedRejectAndKeepOrRejectAndMove) {
    w->on_change = [](const EventArgs&) { return 1L; };
    w->dw_1.user_type(1, "xssl", "5");
    w->dw_1.user_click(2, "xssl");
    EXPECT_EQ(w->dw_1.get_row(), 1);  // kept: the cursor stays with the text
    EXPECT_EQ(w->dw_1.get_text(), "5");
    EXPECT_TRUE(w->qty(1).is_null());

    w->on_change = [](const EventArgs&) { return 2L; };
    w->dw_1.user_click(2, "xssl");
    EXPECT_EQ(w->dw_1.get_row(), 2);  // the focus moves, the value is not taken
    EXPECT_TRUE(w->qty(1).is_null());
    EXPECT_FALSE(w->dw_1.pending_text());
}

TEST_F(Grid, RefusedTextIsReportedAndTheCursorStays) {
    w->dw_1.user_type(1, "xssl", "abc");
    w->dw_1.user_key(Key::tab);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(w->dw_1.get_row(), 1);
    EXPECT_EQ(w->dw_1.get_column_name(), "xssl");
    EXPECT_EQ(w->dw_1.get_text(), "abc");
    EXPECT_TRUE(w->changes.empty());
    EXPECT_EQ(w->dw_1.accept_text(), -1);  // a save that accepts first stops here
}

// Escape gives up a text once it is refused, and only then: the screen handing the same text over
// again keeps the refusal, another text typed is tried anew. The key then goes on to the window.
TEST_F(Grid, EscapeDropsARefusedTextAndGoesOnToTheWindow) {
    int escapes = 0;
    w->on("key", [&](const EventArgs& e) { escapes += e.key == Key::escape ? 1 : 0; });
    w->dw_1.user_type(1, "xssl", "4");
    w->dw_1.user_key(Key::escape);  // a text never refused stays
    EXPECT_EQ(w->dw_1.get_text(), "4");
    w->dw_1.user_type(1, "xssl", "abc");
    w->dw_1.user_key(Key::tab);
    w->dw_1.user_type(1, "xssl", "abc");
    EXPECT_TRUE(w->dw_1.holds_refused());
    w->dw_1.user_type(1, "xssl", "abcd");
    EXPECT_FALSE(w->dw_1.holds_refused());
    w->dw_1.user_key(Key::tab);
    w->dw_1.user_key(Key::escape);
    EXPECT_EQ(boxes.size(), 2u);
    EXPECT_FALSE(w->dw_1.pending_text());
    EXPECT_EQ(w->dw_1.get_text(), "");  // the value it held: none
    EXPECT_TRUE(w->qty(1).is_null());
    EXPECT_EQ(escapes, 2);
    EXPECT_EQ(w->dw_1.get_column_name(), "xssl");
    EXPECT_TRUE(w->changes.empty());
    w->dw_1.user_key(Key::tab);
    EXPECT_EQ(w->dw_1.get_column_name(), "spsj");
}

// Closing drops a refused text before `closequery`, which then finds nothing to refuse; a text not
// yet refused is the window's own to accept, and its refusal there keeps the window open.
TEST_F(Grid, ClosingDropsARefusedTextBeforeTheWindowIsAsked) {
    std::vector<std::string> asked;
    w->on("closequery", [&] {
        asked.push_back(w->dw_1.pending_text().value_or("none"));
        return w->dw_1.accept_text() == 1 ? 0L : 1L;
    });
    w->dw_1.user_type(1, "xssl", "abc");
    w->user_close();
    EXPECT_TRUE(w->is_open());
    EXPECT_EQ(boxes.size(), 1u);
    w->user_close();
    EXPECT_EQ(find_window("w_lines"), nullptr);  // gone, and with it its grid
    EXPECT_EQ(asked, (std::vector<std::string>{"abc", "none"}));
    EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(Grid, EnterRaisesUeEnterBeforeAcceptingAndItsMovePressesNoKey) {
    std::vector<std::string> order;
    int tabs = 0;
    w->dw_1.on("ue_key", [&] {
        if (key_down(Key::tab)) ++tabs;
    });
    w->on_change = [&](const EventArgs&) {
        order.push_back("itemchanged");
        return 0L;
    };
    w->dw_1.on("ue_enter", [&] {
        order.push_back(w->dw_1.get_item(2, "spsj").is_null() ? "enter, not yet accepted" : "enter, accepted");
        w->dw_1.accept_text();
        order.push_back("after accept");
        w->dw_1.move_as_tab();
        return -1;
    });
    w->dw_1.user_type(2, "spsj", "9");  // the last shown cell of the last row
    w->dw_1.user_key(Key::enter);
    EXPECT_EQ(order, (std::vector<std::string>{"enter, not yet accepted", "itemchanged", "after accept"}));
    EXPECT_EQ(tabs, 0);  // Enter's move at the last cell adds no line
    EXPECT_EQ(w->dw_1.get_item_decimal(2, "spsj"), Num::parse("9"));
}

TEST_F(Grid, OnlyARealTabOutOfTheLastCellRaisesUeKey) {
    int raised = 0;
    w->dw_1.on("ue_key", [&] { raised += key_down(Key::tab) ? 1 : 100; });
    w->dw_1.user_focus_cell(1, "spsj");
    w->dw_1.user_key(Key::tab);  // on to the next row: the hidden `bh` takes no focus
    EXPECT_EQ(w->dw_1.get_row(), 2);
    EXPECT_EQ(w->dw_1.get_column_name(), "spmc");
    EXPECT_EQ(raised, 0);
    w->dw_1.user_focus_cell(2, "spsj");
    w->dw_1.move_as_tab();
    EXPECT_EQ(raised, 0);
    w->dw_1.user_key(Key::tab);
    EXPECT_EQ(raised, 1);
}

// Ctrl+Tab and Ctrl+Shift+Tab leave the grid from any cell, and Tab from the last where the grid
// has no `ue_key`: each takes the cell being typed first, and stays where the cell refuses it.
TEST_F(Grid, EveryKeyOutOfTheGridAcceptsTheTypingFirstAndStaysOnARefusal) {
    struct Case {
        Key key;
        long row;
        const char* column;
        const char* typed;
    };
    for (const Case& c : {Case{Key::ctrl_tab, 1, "xssl", "7"}, Case{Key::ctrl_back_tab, 2, "spsj", "8"},
                          Case{Key::tab, 2, "spsj", "9"}}) {
        SCOPED_TRACE(key_name(c.key));
        w->changes.clear();
        boxes.clear();
        w->dw_1.user_type(c.row, c.column, "abc");
        w->dw_1.user_key(c.key);
        EXPECT_EQ(boxes.size(), 1u);
        EXPECT_EQ(w->focused(), &w->dw_1);
        EXPECT_EQ(w->dw_1.get_text(), "abc");
        w->dw_1.user_type(c.row, c.column, c.typed);
        w->dw_1.user_key(c.key);
        EXPECT_EQ(w->focused(), &w->sle_1);  // the one control beside the grid, either way
        EXPECT_EQ(w->changes, (std::vector<std::string>{std::string(c.column) + "=" + c.typed}));
        EXPECT_FALSE(w->dw_1.pending_text());
        EXPECT_EQ(w->dw_1.get_row(), c.row);
    }
    // Round from the first control to the last, and back.
    w->sle_1.user_key(Key::ctrl_back_tab);
    EXPECT_EQ(w->focused(), &w->dw_1);
}

// Where the window gives the Tab out of the last cell an action of its own, that is all it does.
TEST_F(Grid, ATabOfTheWindowsOwnOutOfTheLastCellKeepsTheKeyboard) {
    int raised = 0;
    w->dw_1.on("ue_key", [&] { ++raised; });
    w->dw_1.user_focus_cell(2, "spsj");
    w->dw_1.user_key(Key::tab);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(w->focused(), &w->dw_1);
    w->dw_1.user_key(Key::ctrl_tab);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(w->focused(), &w->sle_1);
}

// A window may ask for `ue_key` on every key, before the grid acts on it: a code of 1 takes the key.
TEST_F(Grid, AGridThatRaisesEveryKeyLetsItsHandlerTakeOne) {
    std::vector<std::string> seen;
    w->dw_1.raise_key_on_every_key();
    w->dw_1.on("ue_key", [&](const EventArgs& e) {
        seen.emplace_back(key_name(e.key));
        return key_down(Key::back_tab) ? 1 : 0;
    });
    w->dw_1.user_focus_cell(1, "xssl");
    w->dw_1.user_key(Key::tab);
    EXPECT_EQ(w->dw_1.get_column_name(), "spsj");
    w->dw_1.user_key(Key::back_tab);  // taken: the cursor stays
    EXPECT_EQ(w->dw_1.get_column_name(), "spsj");
    w->dw_1.move_as_tab();  // presses no key
    EXPECT_EQ(seen, (std::vector<std::string>{"Tab", "Backtab"}));
    EXPECT_EQ(w->dw_1.get_row(), 2);
}

TEST_F(Grid, AHiddenColumnTakesNoFocusButCodeReadsIt) {
    w->dw_1.set_item(1, "bh", Value("20140310-0001"));
    EXPECT_EQ(w->dw_1.set_column("bh"), -1);
    EXPECT_FALSE(w->dw_1.column_takes_focus(w->dw_1.column_number("bh")));
    EXPECT_EQ(w->dw_1.get_item_string(1, "bh"), "20140310-0001");
}

TEST_F(Grid, SetItemRaisesNothingAndAPickIsAcceptedAtOnce) {
    w->dw_1.set_item(1, "spmc", Value("螺母"));
    EXPECT_TRUE(w->changes.empty());
    w->dw_1.user_pick(1, "spmc", "螺丝");
    EXPECT_EQ(w->changes, (std::vector<std::string>{"spmc=螺丝"}));
    EXPECT_EQ(w->dw_1.get_item_string(1, "spmc"), "螺丝");
    EXPECT_FALSE(w->dw_1.pending_text());
}

TEST_F(Grid, InAReadOnlyListTheRowStillMovesAndDoubleClicksTellIt) {
    auto list = lines();
    for (auto& column : list.columns) column.protect = "1";
    w->dw_1.set_definition(list);
    for (int i = 0; i < 3; ++i) w->dw_1.insert_row();
    long chosen = 0;
    w->dw_1.on("doubleclicked", [&](const EventArgs& e) { chosen = e.row; });
    EXPECT_EQ(w->dw_1.scroll_to_row(2), 1);
    EXPECT_EQ(w->dw_1.get_row(), 2);
    w->dw_1.user_double_click(3, "spmc");
    EXPECT_EQ(w->dw_1.get_row(), 3);
    EXPECT_EQ(w->dw_1.get_clicked_row(), 3);
    EXPECT_EQ(chosen, 3);
    w->dw_1.user_key(Key::up);
    EXPECT_EQ(w->dw_1.get_row(), 2);
}

TEST_F(Grid, ScrollingToANewRowAcceptsWhatWasTypedAbove) {
    // The add-line road: a button click leaves the text pending; the scroll to the new row takes it.
    w->dw_1.user_type(2, "xssl", "3");
    w->sle_1.user_focus();
    long added = w->dw_1.insert_row();
    w->dw_1.scroll_to_row(added);
    EXPECT_EQ(w->qty(2), Num::parse("3"));
    EXPECT_EQ(w->dw_1.get_row(), 3);
}

// The pointer names what it is over as the hints read it, and a move changes nothing else.
TEST_F(Grid, APointerMoveNamesTheObjectUnderItAndRaisesOnlyUeMousemove) {
    w->dw_1.set_definition(dw::build({.name = "d_pointed",
                                      .columns = lines().columns,
                                      .computes = {{.name = "je", .expression = "xssl * spsj"}},
                                      .totals = {{.under = "xssl"}}}));
    w->dw_1.insert_row();
    w->dw_1.insert_row();
    std::vector<std::string> raised;
    for (const char* event : {"getfocus", "clicked", "itemfocuschanged", "rowfocuschanged", "itemchanged"})
        w->dw_1.on(event, [&raised, event] { raised.emplace_back(event); });
    w->dw_1.on("ue_mousemove", [&] { raised.push_back(w->dw_1.get_object_at_pointer()); });
    w->sle_1.user_focus();
    w->dw_1.user_type(1, "xssl", "4");
    w->sle_1.user_focus();
    raised.clear();
    using Pointer = DataWindow::Pointer;
    w->dw_1.user_point(Pointer::cell, 2, "spmc");
    w->dw_1.user_point(Pointer::cell, 1, "je");  // a computed field is named like a column
    w->dw_1.user_point(Pointer::heading, 0, "spsj");
    w->dw_1.user_point(Pointer::total, 0, "xssl");
    w->dw_1.user_point(Pointer::total, 0, "spsj");  // no total stands under the price
    w->dw_1.user_point(Pointer::nothing);
    w->dw_1.user_point(Pointer::cell, 3, "spmc");  // there is no third row
    EXPECT_EQ(raised, (std::vector<std::string>{"spmc\t2", "je\t1", "spsj_t\t0", "xssl_sum\t0", "", "", ""}));
    EXPECT_TRUE(w->sle_1.has_focus());
    EXPECT_EQ(w->dw_1.get_row(), 1);
    EXPECT_EQ(w->dw_1.get_column_name(), "xssl");
    EXPECT_EQ(w->dw_1.pending_text(), "4");
    EXPECT_TRUE(w->qty(1).is_null());
    // The row under the pointer going away leaves the pointer over nothing.
    w->dw_1.user_point(Pointer::cell, 2, "spmc");
    w->dw_1.delete_row(2);
    EXPECT_EQ(w->dw_1.get_object_at_pointer(), "");
}

TEST_F(Grid, ShiftTabGoesBackACellAcrossRowsAndLeavesFromTheFirst) {
    w->dw_1.user_type(2, "spmc", "螺丝");
    w->dw_1.user_key(Key::back_tab);  // to the end of the row above; the hidden `bh` is passed over
    EXPECT_EQ(w->dw_1.get_row(), 1);
    EXPECT_EQ(w->dw_1.get_column_name(), "spsj");
    EXPECT_EQ(w->changes, (std::vector<std::string>{"spmc=螺丝"}));  // the move accepted the text
    w->dw_1.user_key(Key::back_tab);
    EXPECT_EQ(w->dw_1.get_column_name(), "xssl");
    w->dw_1.user_key(Key::back_tab);
    EXPECT_EQ(w->dw_1.get_column_name(), "spmc");
    // Out of the first cell of all, to the control before the grid, with the name typed there taken.
    w->dw_1.user_type(1, "spmc", "螺母");
    w->dw_1.user_key(Key::back_tab);
    EXPECT_EQ(w->focused(), &w->sle_1);
    EXPECT_EQ(w->changes.back(), "spmc=螺母");
    EXPECT_EQ(w->dw_1.get_row(), 1);
    EXPECT_EQ(w->dw_1.get_column_name(), "spmc");
}

TEST_F(Grid, AListIsMovedByThePageKeysEnterOpensItsRowAndTabLeavesIt) {
    auto list = lines();
    for (auto& column : list.columns) column.protect = "1";
    w->dw_1.set_definition(list);
    for (int i = 0; i < 25; ++i) w->dw_1.insert_row();
    std::vector<long> opened;
    w->dw_1.on("doubleclicked", [&] { opened.push_back(w->dw_1.get_clicked_row()); });
    w->dw_1.set_page_rows(10);
    w->dw_1.user_focus();
    EXPECT_EQ(w->dw_1.get_row(), 0);  // rows put in leave none current yet
    w->dw_1.user_key(Key::down);
    EXPECT_EQ(w->dw_1.get_row(), 1);
    EXPECT_FALSE(w->dw_1.takes_input());
    const std::vector<std::pair<Key, long>> moves{{Key::page_down, 11}, {Key::page_down, 21}, {Key::page_down, 25},
                                                  {Key::page_up, 15},   {Key::home, 1},       {Key::end, 25},
                                                  {Key::up, 24},        {Key::down, 25}};
    for (const auto& [key, row] : moves) {
        w->dw_1.user_key(key);
        EXPECT_EQ(w->dw_1.get_row(), row) << key_name(key);
    }
    w->dw_1.user_key(Key::enter);
    w->dw_1.user_key(Key::up);
    w->dw_1.user_key(Key::ctrl_enter);
    EXPECT_EQ(opened, (std::vector<long>{25, 24}));
    w->dw_1.user_key(Key::tab);
    EXPECT_EQ(w->focused(), &w->sle_1);
    w->dw_1.user_focus();
    w->dw_1.user_key(Key::back_tab);
    EXPECT_EQ(w->focused(), &w->sle_1);
}

TEST_F(Grid, CtrlEnterInLinesDoesWhatADoubleClickOnTheCurrentCellDoes) {
    std::vector<std::string> raised;
    w->dw_1.on("clicked", [&](const EventArgs& e) { raised.push_back("clicked " + std::to_string(e.row)); });
    w->dw_1.on("doubleclicked", [&](const EventArgs& e) {
        raised.push_back(e.column + " " + std::to_string(w->dw_1.get_clicked_row()));
    });
    w->dw_1.user_focus_cell(2, "spsj");
    w->dw_1.user_key(Key::ctrl_enter);
    EXPECT_EQ(raised, (std::vector<std::string>{"clicked 2", "spsj 2"}));
    EXPECT_EQ(w->dw_1.get_row(), 2);
}

TEST_F(Grid, ADropDownCellOpensOnF4OrAltDownTheArrowsChooseAndEnterTakes) {
    auto with_list = lines();
    with_list.columns[0].edit = {.kind = dw::EditKind::dropdown_list,
                                 .values = {{"盘盈", Value("盘盈")}, {"盘亏", Value("盘亏")}, {"报损", Value("报损")}}};
    w->dw_1.set_definition(with_list);
    w->dw_1.insert_row();
    w->dw_1.insert_row();
    w->dw_1.user_pick(1, "spmc", "盘盈");
    w->changes.clear();
    w->dw_1.user_key(Key::f4);
    EXPECT_TRUE(w->dw_1.list_open());
    EXPECT_EQ(w->dw_1.list_choice(), 1);  // on the cell's own item
    w->dw_1.user_key(Key::down);
    w->dw_1.user_key(Key::down);
    w->dw_1.user_key(Key::down);  // the last item holds
    EXPECT_EQ(w->dw_1.list_choice(), 3);
    w->dw_1.user_key(Key::up);
    EXPECT_EQ(w->dw_1.get_row(), 1);  // the arrows chose in the list, not among the rows
    EXPECT_TRUE(w->changes.empty());
    w->dw_1.user_key(Key::enter);
    EXPECT_FALSE(w->dw_1.list_open());
    EXPECT_EQ(w->dw_1.get_item_string(1, "spmc"), "盘亏");
    EXPECT_EQ(w->changes, (std::vector<std::string>{"spmc=盘亏"}));
    w->dw_1.user_key(Key::alt_down);
    w->dw_1.user_key(Key::down);
    w->dw_1.user_key(Key::escape);  // closes the list and takes nothing
    EXPECT_FALSE(w->dw_1.list_open());
    EXPECT_EQ(w->dw_1.get_item_string(1, "spmc"), "盘亏");
    w->dw_1.user_key(Key::down);  // a closed list: Down goes to the next row
    EXPECT_EQ(w->dw_1.get_row(), 2);
    w->dw_1.user_key(Key::f4);  // an empty cell's list stands on no item, and Enter takes none
    EXPECT_EQ(w->dw_1.list_choice(), 0);
    w->dw_1.user_key(Key::enter);
    EXPECT_FALSE(w->dw_1.list_open());
    EXPECT_FALSE(w->dw_1.get_item_string(2, "spmc").has_value());
    w->dw_1.user_key(Key::f4);
    w->dw_1.user_key(Key::down);  // the first Down goes to the first item
    EXPECT_EQ(w->dw_1.list_choice(), 1);
    w->dw_1.user_key(Key::up);
    w->dw_1.user_key(Key::enter);
    EXPECT_EQ(w->dw_1.get_item_string(2, "spmc"), "盘盈");
    w->dw_1.user_key(Key::f4);
    w->dw_1.user_key(Key::tab);  // leaving the cell closes the list
    EXPECT_FALSE(w->dw_1.list_open());
    w->dw_1.user_key(Key::f4);  // a cell with no list opens none
    EXPECT_FALSE(w->dw_1.list_open());
}

TEST_F(Grid, SpaceTicksAndClearsACheckBoxCell) {
    auto ticked = lines();
    ticked.columns[0].edit = {.kind = dw::EditKind::checkbox};
    w->dw_1.set_definition(ticked);
    w->dw_1.insert_row();
    w->dw_1.set_item(1, "spmc", Value("N"));
    w->dw_1.user_focus_cell(1, "spmc");
    w->dw_1.user_key(Key::space);
    EXPECT_EQ(w->dw_1.get_item_string(1, "spmc"), "Y");
    w->dw_1.user_key(Key::space);
    EXPECT_EQ(w->dw_1.get_item_string(1, "spmc"), "N");
    EXPECT_EQ(w->changes, (std::vector<std::string>{"spmc=Y", "spmc=N"}));
}

}  // namespace
}  // namespace rt::testing
