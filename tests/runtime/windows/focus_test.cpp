// The focus rule that keeps the amount received: `getfocus` only when the focus really moves.
#include <functional>

#include "fixture.h"
#include "runtime/windows/controls.h"
#include "runtime/windows/message_box.h"

namespace rt::testing {
namespace {

// The amount-received box clears itself on getfocus; the save asks, then reads it.
class Sale : public Window {
  public:
    Sale() : Window("w_sale") {
        sle_1.on("getfocus", [this] {
            ++cleared;
            sle_1.set_text("0");
        });
        cb_3.on("clicked", [this] {
            if (message_box("", "是否确认保存单据?", Icon::exclamation, Buttons::yes_no, 2) != 1) return;
            message_box("", "销售款未收取，已计入应收帐款!");
            saved_paid = sle_1.text();
        });
    }
    SingleLineEdit sle_2{*this, "sle_2"};
    SingleLineEdit sle_1{*this, "sle_1"};
    Button cb_3{*this, "cb_3"};
    int cleared = 0;
    std::string saved_paid;
};

using Focus = WindowsTest;

TEST_F(Focus, ClosingMessageBoxesDoNotClearTheAmountPaid) {
    auto* w = show<Sale>();
    w->sle_1.user_type("20");
    EXPECT_EQ(w->sle_1.text(), "20");
    EXPECT_EQ(w->cleared, 1);
    // The save's own boxes come and go while the focus stays on the amount box.
    answers = {1, 1};
    w->cb_3.trigger("clicked");
    EXPECT_EQ(w->saved_paid, "20");
    EXPECT_EQ(w->cleared, 1);
    EXPECT_EQ(boxes.size(), 2u);
}

TEST_F(Focus, ReactivatingTheWindowRaisesNothing) {
    auto* w = show<Sale>();
    w->sle_1.user_type("20");
    activate(*w);
    EXPECT_EQ(show<Sale>(), w);  // a second open with the same parameter only brings it to the front
    w->sle_1.user_focus();       // the view tells of focus that is already there
    EXPECT_EQ(w->cleared, 1);
    EXPECT_EQ(w->sle_1.text(), "20");
}

TEST_F(Focus, EveryRealMoveRaisesGetfocusOnce) {
    auto* w = show<Sale>();
    int left = 0;
    w->sle_2.on("losefocus", [&] { ++left; });
    w->sle_2.set_focus();
    w->sle_1.set_focus();  // by code, as SetFocus
    EXPECT_EQ(w->cleared, 1);
    EXPECT_EQ(left, 1);
    w->sle_1.user_key(Key::tab);  // on to the button
    EXPECT_EQ(w->focused(), &w->cb_3);
    w->cb_3.user_key(Key::back_tab);
    EXPECT_EQ(w->cleared, 2);
}

TEST_F(Focus, HiddenOrDisabledControlsTakeNoFocus) {
    auto* w = show<Sale>();
    w->sle_2.set_focus();
    w->sle_1.set_enabled(false);
    EXPECT_FALSE(w->sle_1.set_focus());
    w->sle_2.user_key(Key::tab);  // skips the disabled box
    EXPECT_EQ(w->focused(), &w->cb_3);
    EXPECT_EQ(w->cleared, 0);
}

// A drop-down box: `modified` on Enter or on leaving after the operator changed its text, by typing
// or by picking; never for code, nor for a look-up's choice.
class Customer : public Window {
  public:
    Customer() : Window("w_customer") {
        ddlb_1.on("modified", [this] { modified.push_back(key_down(Key::enter) ? "enter" : "leave"); });
        ddlb_1.on("selectionchanged", [this] { ++picked; });
        ddlb_1.add_item("甲");
        ddlb_1.add_item("乙");
        ddlb_1.add_item("丙");
    }
    DropDownListBox ddlb_1{*this, "ddlb_1"};
    SingleLineEdit sle_2{*this, "sle_2"};
    std::vector<std::string> modified;
    int picked = 0;
};

TEST_F(Focus, DropDownRaisesModifiedForWhatTheOperatorTypedOrPicked) {
    struct Case {
        const char* what;
        std::function<void(Customer&)> act;
        std::vector<std::string> modified;
        int picked;
    };
    auto leave = [](Customer& w) { w.sle_2.user_focus(); };
    const std::vector<Case> cases{
        {"text set by code, then left",
         [&](Customer& w) {
             w.ddlb_1.set_text("丙");
             leave(w);
         },
         {},
         0},
        {"typed, confirmed twice",
         [](Customer& w) {
             w.ddlb_1.user_type("甲公");
             w.ddlb_1.user_key(Key::enter);
             w.ddlb_1.user_key(Key::enter);  // nothing changed since
         },
         {"enter"},
         0},
        {"typed and left",
         [&](Customer& w) {
             w.ddlb_1.user_type("乙方");
             leave(w);
         },
         {"leave"},
         0},
        {"picked and left, then entered and left again",
         [&](Customer& w) {
             w.ddlb_1.user_pick("乙");
             leave(w);
             w.ddlb_1.user_focus();
             leave(w);
         },
         {"leave"},
         1},
        {"picked, confirmed, left",
         [&](Customer& w) {
             w.ddlb_1.user_pick("乙");
             w.ddlb_1.user_key(Key::enter);
             leave(w);
         },
         {"enter"},
         1},
        {"Down in the closed box, then left",
         [&](Customer& w) {
             w.ddlb_1.user_key(Key::down);
             leave(w);
         },
         {"leave"},
         1},
        {"taken in the open list with Enter, which confirms nothing, then left",
         [&](Customer& w) {
             w.ddlb_1.user_key(Key::f4);
             w.ddlb_1.user_key(Key::down);
             w.ddlb_1.user_key(Key::enter);
             leave(w);
         },
         {"leave"},
         1},
        {"typed, then the same text picked, then left",
         [&](Customer& w) {
             w.ddlb_1.user_type("乙");
             w.ddlb_1.user_pick("乙");
             leave(w);
         },
         {"leave"},
         1},
        {"the entry it holds picked again",
         [&](Customer& w) {
             w.ddlb_1.set_text("乙");
             w.ddlb_1.user_pick("乙");
             leave(w);
         },
         {},
         1},
        {"a look-up's choice, confirmed and left",
         [&](Customer& w) {
             w.ddlb_1.user_focus();
             dispatch([&] { w.ddlb_1.choose("丁"); });
             w.ddlb_1.user_key(Key::enter);
             leave(w);
         },
         {},
         1},
    };
    for (const Case& c : cases) {
        auto* w = show<Customer>();
        c.act(*w);
        EXPECT_EQ(w->modified, c.modified) << c.what;
        EXPECT_EQ(w->picked, c.picked) << c.what;
        drop_all();
    }
}

// Closed, the arrows choose the entry above or below, the first from an empty box; open, the list
// stands on the entry the box holds, or on none, and the first arrow then goes to the first.
TEST_F(Focus, DropDownArrowsTakeTheFirstEntryFromAnEmptyBoxOpenOrClosed) {
    auto* w = show<Customer>();
    auto& box = w->ddlb_1;
    box.user_focus();
    box.user_key(Key::up);
    EXPECT_EQ(box.text(), "甲");
    box.user_key(Key::up);
    EXPECT_EQ(box.text(), "甲");
    box.user_key(Key::down);
    EXPECT_EQ(box.text(), "乙");
    box.user_type("乙方");  // a text the list lacks holds no entry
    box.user_key(Key::down);
    EXPECT_EQ(box.text(), "甲");

    box.user_type("");
    box.user_key(Key::f4);
    EXPECT_TRUE(box.list_open());
    EXPECT_EQ(box.list_choice(), 0);
    box.user_key(Key::enter);  // takes no entry where none is highlighted
    EXPECT_FALSE(box.list_open());
    EXPECT_EQ(box.text(), "");
    box.user_key(Key::f4);
    box.user_key(Key::down);
    EXPECT_EQ(box.list_choice(), 1);
    EXPECT_EQ(box.text(), "");  // the open list chooses nothing until Enter
    box.user_key(Key::down);
    box.user_key(Key::enter);
    EXPECT_FALSE(box.list_open());
    EXPECT_EQ(box.text(), "乙");
    box.user_key(Key::alt_down);
    EXPECT_EQ(box.list_choice(), 2);  // on the entry it holds
    box.user_key(Key::end);
    EXPECT_EQ(box.list_choice(), 3);
    box.user_point_list(1);  // the pointer moves the highlight as the arrows do
    box.user_key(Key::down);
    EXPECT_EQ(box.list_choice(), 2);
    box.user_key(Key::escape);
    EXPECT_FALSE(box.list_open());
    EXPECT_EQ(box.text(), "乙");
    box.user_type("");
    box.user_key(Key::f4);
    box.user_key(Key::up);
    EXPECT_EQ(box.list_choice(), 1);
    box.user_key(Key::tab);  // leaving closes the list and takes nothing
    EXPECT_FALSE(box.list_open());
    EXPECT_EQ(w->focused(), &w->sle_2);
    EXPECT_EQ(box.text(), "");
    box.user_pick("丙");
    box.user_key(Key::f4);
    dispatch([&] { box.reset(); });  // the window fills the box anew: the old list goes, its text too
    EXPECT_FALSE(box.list_open());
    EXPECT_EQ(box.text(), "");
    box.user_key(Key::enter);
    EXPECT_EQ(box.text(), "");
}

class Ticks : public Window {
  public:
    Ticks() : Window("w_ticks") {
        cb_1.on("clicked", [this] { ++pressed; });
    }
    CheckBox cbx_1{*this, "cbx_1"};
    RadioButton rb_1{*this, "rb_1"};
    Button cb_1{*this, "cb_1"};
    int pressed = 0;
};

TEST_F(Focus, SpaceTicksACheckBoxChecksARadioButtonAndPressesAButton) {
    auto* w = show<Ticks>();
    w->cbx_1.set_focus();
    w->cbx_1.user_key(Key::space);
    EXPECT_TRUE(w->cbx_1.checked());
    w->cbx_1.user_key(Key::space);
    EXPECT_FALSE(w->cbx_1.checked());
    w->rb_1.set_focus();
    w->rb_1.user_key(Key::space);
    EXPECT_TRUE(w->rb_1.checked());
    w->cb_1.set_focus();
    w->cb_1.user_key(Key::space);
    EXPECT_EQ(w->pressed, 1);
}

// Y and N answer 是 and 否 where the box has them, Enter its default, Escape its way out.
TEST(MessageBoxKeys, EachKeyPressesItsButtonOrNone) {
    struct Case {
        Buttons buttons;
        int default_button;
        Key key;
        int answer;
    };
    const std::vector<Case> cases{
        {Buttons::yes_no, 2, Key::y, 1},
        {Buttons::yes_no, 2, Key::n, 2},
        {Buttons::yes_no, 1, Key::enter, 1},
        {Buttons::yes_no, 2, Key::enter, 2},
        {Buttons::yes_no, 1, Key::escape, 2},
        {Buttons::yes_no_cancel, 1, Key::n, 2},
        {Buttons::yes_no_cancel, 1, Key::escape, 3},
        {Buttons::ok, 1, Key::y, 0},
        {Buttons::ok, 1, Key::escape, 1},
        {Buttons::ok_cancel, 1, Key::escape, 2},
        {Buttons::retry_cancel, 1, Key::n, 0},
        {Buttons::yes_no, 1, Key::tab, 0},
    };
    for (const Case& c : cases) {
        const MessageRequest request{
            .title = "", .text = "?", .buttons = c.buttons, .default_button = c.default_button};
        EXPECT_EQ(answer_by_key(request, c.key), c.answer) << key_name(c.key) << " " << static_cast<int>(c.buttons);
    }
}

// Every key has its one name, which reads back as that key; Shift+Tab is Backtab's other name.
TEST(KeyNames, EachKeyReadsBackFromItsName) {
    for (int k = static_cast<int>(Key::enter); k <= static_cast<int>(Key::n); ++k) {
        const Key key = static_cast<Key>(k);
        EXPECT_FALSE(key_name(key).empty()) << k;
        EXPECT_EQ(key_from_name(key_name(key)), key) << key_name(key);
    }
    EXPECT_EQ(key_from_name("Shift+Tab"), Key::back_tab);
    EXPECT_EQ(key_from_name("F5"), Key::none);
    EXPECT_TRUE(frame_key(Key::f10));
    EXPECT_FALSE(frame_key(Key::f4));
}

}  // namespace
}  // namespace rt::testing
