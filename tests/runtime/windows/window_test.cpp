// Opening, closing and the handlers' faults: the rules that keep a window's input from being lost.
#include <stdexcept>

#include "fixture.h"
#include "runtime/objects/registry.h"
#include "runtime/windows/controls.h"
#include "runtime/windows/frame.h"

namespace rt::testing {
namespace {

// Drives windows through opening, closing, handler faults, tab pages, modal calls, timers and the
// frame's menu, then checks what is left of them. A Doc writes its events into a Trace it doesn't
// own, so a test can still read the counts once the window is destroyed. Tests hand a Doc over
// directly, or offer a factory under a class name and open it by that name; the second way needs
// `current` set before the window is made. Teardown drops the windows first and only then clears
// that pointer.
struct Trace {
    int opened = 0;
    int asked = 0;
    int destroyed = 0;
    // Set by a handler after its own close() has returned, which shows that the handler was not
    // cut short.
    bool ran_on = false;
};

class Doc : public Window {
  public:
    // The trace must outlive the window, as the destructor writes to it. A name other than the
    // default lets several Docs stand open side by side.
    explicit Doc(Trace& t, std::string name = "w_doc") : Window(std::move(name)), trace(t) {
        on("open", [this] { ++trace.opened; });
        on("closequery", [this] {
            ++trace.asked;
            // A 1 from closequery keeps the window open, a 0 lets it close.
            return keep_open ? 1 : 0;
        });
    }
    ~Doc() override { ++trace.destroyed; }
    Trace& trace;
    bool keep_open = false;
    SingleLineEdit sle_1{*this, "sle_1"};
    Button cb_1{*this, "cb_1"};
};

// The windows outlive a test's body until the fixture drops them, so their traces live here.
class Windows : public WindowsTest {
  protected:
    void TearDown() override {
        // Dropping the windows still counts into the traces, so this comes while the fixture's
        // members are alive.
        WindowsTest::TearDown();
        current = nullptr;
    }
    // The registry keeps its factories for good; they reach the running test's trace through here.
    static Trace* current;
    static void offer(const std::string& name, WindowType type = WindowType::sheet) {
        // Name and type are captured by value because the factory outlives this call, while
        // `current` is read only when a window is made.
        Registry::instance().add_window(name, [name, type] {
            auto made = std::make_unique<Doc>(*current, name);
            made->set_type(type);
            return made;
        });
    }
    Trace t, t1, t2, t3;
};
Trace* Windows::current = nullptr;

TEST_F(Windows, AClassHasOneWindowAndTheSameParameterBringsItBackUntouched) {
    current = &t;
    offer("w_doc");
    auto* first = open("w_doc", "20140310-0001");
    ASSERT_NE(first, nullptr);
    // A window built anew would have lost this text, so finding it again proves the reopening left
    // the window alone.
    static_cast<Doc*>(first)->sle_1.set_text("typed");
    EXPECT_EQ(open("w_doc", "20140310-0001"), first);
    EXPECT_EQ(static_cast<Doc*>(first)->sle_1.text(), "typed");
    EXPECT_EQ(t.opened, 1);
    EXPECT_EQ(t.asked, 0);
    EXPECT_EQ(first->parameter(), "20140310-0001");
}

TEST_F(Windows, AnotherParameterAsksTheOpenWindowToCloseFirst) {
    current = &t;
    offer("w_doc");
    auto* first = static_cast<Doc*>(open("w_doc", "A"));
    first->keep_open = true;
    EXPECT_EQ(open("w_doc", "B"), first);  // it stayed, so nothing opens anew
    EXPECT_EQ(first->parameter(), "A");
    first->keep_open = false;
    auto* second = open("w_doc", "B");
    // Comparing with `first` would prove nothing: that window is gone, and a new one may get the
    // same address. The counts below tell them apart.
    EXPECT_NE(second, nullptr);
    EXPECT_EQ(second->parameter(), "B");
    // Asked once when it stayed and once when it gave way; opened for A and for the second B; only
    // A's window destroyed.
    EXPECT_EQ(t.asked, 2);
    EXPECT_EQ(t.opened, 2);
    EXPECT_EQ(t.destroyed, 1);
    EXPECT_EQ(open_windows().size(), 1u);
}

TEST_F(Windows, AnOpenWithoutAParameterGivesAnEmptyOne) {
    message().string_parm = "left over";
    auto* w = show<Doc>("", t);
    EXPECT_EQ(w->parameter(), "");
    EXPECT_EQ(message().string_parm, "");
}

TEST_F(Windows, AWindowMayCloseItselfInsideOpenAndItsHandlerRunsOn) {
    auto made = std::make_unique<Doc>(t);
    Doc* w = made.get();
    w->on("open", [w] {
        w->close();
        w->sle_1.set_text("still here");  // the window is not destroyed under the handler
        w->trace.ran_on = w->sle_1.text() == "still here";
    });
    // The window closed during its own open event, so there is none to hand back.
    EXPECT_EQ(open(std::move(made)), nullptr);
    EXPECT_TRUE(t.ran_on);
    EXPECT_EQ(t.asked, 1);
    EXPECT_EQ(t.destroyed, 1);
    EXPECT_EQ(find_window("w_doc"), nullptr);
}

TEST_F(Windows, ACloseInsideClosequeryOrItsSaveJoinsTheCloseUnderWay) {
    auto* w = show<Doc>("", t);
    // closequery runs the save, and the save closes the window, as the next-document No does.
    w->cb_1.on("clicked", [w] {
        // This inner close reports success without asking again. Otherwise closequery would click
        // the button, which would close, which would run closequery, without end.
        EXPECT_TRUE(w->close());
        w->trace.ran_on = true;
    });
    // A handler set later replaces the constructor's, so this one has to count `asked` itself;
    // were both run, the count would be 2.
    w->on("closequery", [w] {
        ++w->trace.asked;
        w->cb_1.trigger("clicked");
        return 0;
    });
    w->user_close();
    EXPECT_EQ(t.asked, 1);
    EXPECT_TRUE(t.ran_on);
    EXPECT_EQ(t.destroyed, 1);
}

TEST_F(Windows, ClosequeryKeepsTheWindowWhenTheSaveDidNotStore) {
    auto* w = show<Doc>("", t);
    w->keep_open = true;
    w->user_close();
    EXPECT_EQ(find_window("w_doc"), w);
    EXPECT_EQ(w->state(), Window::State::open);
}

TEST_F(Windows, AnExceptionInAHandlerIsShownAndTheProgramCarriesOn) {
    auto* w = show<Doc>("", t1);
    auto* other = show<Doc>("", t2, "w_other");
    bool after = false;
    w->cb_1.on("clicked", [&] {
        w->sle_1.trigger("modified");  // a nested handler's fault goes up to the one the operator set off
        after = true;
    });
    w->sle_1.on("modified", [] { throw std::runtime_error("没有找到函数 f_fph"); });
    w->cb_1.user_click();
    // trigger() lets the exception through, so the line after it never ran, and the fault is shown
    // once, at the operator's click.
    EXPECT_FALSE(after);
    EXPECT_EQ(boxes, (std::vector<std::string>{"没有找到函数 f_fph"}));
    EXPECT_TRUE(w->is_open());
    EXPECT_TRUE(other->is_open());
    // An event with no handler answers 0.
    EXPECT_EQ(w->cb_1.trigger("nothing"), 0);
}

TEST_F(Windows, AFailingClosequeryKeepsTheWindowOpen) {
    auto* w = show<Doc>("", t);
    // The return type is spelled out because a body that only throws would be deduced as void.
    w->on("closequery", []() -> long { throw std::runtime_error("database is locked"); });
    w->user_close();
    EXPECT_TRUE(w->is_open());
    EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(Windows, AFaultInClosequeryDuringAHandlerLeavesTheWindowClosableLater) {
    auto* w = show<Doc>("", t);
    bool fail = true;
    w->on("closequery", [&]() -> long {
        if (fail) throw std::runtime_error("database is locked");
        return 0;
    });
    w->cb_1.on("clicked", [w] { w->close(); });
    // The fault passes from closequery through close() and the clicked handler up to this click.
    // Were the close still marked as under way, the later user_close would join it and destroy
    // nothing.
    w->cb_1.user_click();
    EXPECT_TRUE(w->is_open());
    fail = false;
    w->user_close();
    EXPECT_EQ(t.destroyed, 1);
}

// A tab with two pages and an edit on the second. The tab is declared before its pages, and they
// before the edit, since each takes its parent by reference when built.
class Pages : public Window {
  public:
    Pages() : Window("w_pages") {
        tab_1.on("selectionchanged", [this](const EventArgs& e) { selected.push_back(e.row); });
    }
    Tab tab_1{*this, "tab_1"};
    TabPage tabpage_1{tab_1, "tabpage_1"};
    TabPage tabpage_2{tab_1, "tabpage_2"};
    SingleLineEdit sle_1{tabpage_2, "sle_1"};
    std::vector<long> selected;
};

TEST_F(Windows, AControlOnATabPageIsFoundByPathAndReachedOnlyWhileItsPageShows) {
    auto* w = show<Pages>();
    EXPECT_EQ(w->find("tab_1.tabpage_2.sle_1"), &w->sle_1);
    EXPECT_EQ(w->sle_1.path(), "tab_1.tabpage_2.sle_1");
    // Only the tab is counted here; pages and the edit stand below it and are reached by path.
    EXPECT_EQ(w->controls().size(), 1u);
    EXPECT_FALSE(w->sle_1.reachable());
    EXPECT_FALSE(w->sle_1.set_focus());
    w->tabpage_2.user_click();  // clicking a page selects it
    EXPECT_EQ(w->tab_1.selected_page(), &w->tabpage_2);
    // Pages count from 1, so the second page reports row 2.
    EXPECT_EQ(w->selected, (std::vector<long>{2}));
    w->sle_1.user_type("备注");
    EXPECT_EQ(w->sle_1.text(), "备注");
    EXPECT_TRUE(w->sle_1.has_focus());
}

TEST_F(Windows, AResponseWindowReturnsWhenItClosesWithItsText) {
    auto* caller = show<Doc>("", t1);
    // Runs while the response window is modal and closes it, which lets the open() below return.
    backend->on_modal = [](Window& modal) { modal.close_with_return("螺丝"); };
    std::string got;
    caller->cb_1.on("clicked", [&] {
        auto look_up = std::make_unique<Doc>(t2, "w_spmc_query");
        look_up->set_type(WindowType::response);
        EXPECT_EQ(open(std::move(look_up), "w_ware_sales"), nullptr);
        // Read straight after the open, since a later open without a parameter empties
        // string_parm.
        got = message().string_parm;
    });
    caller->cb_1.user_click();
    EXPECT_EQ(got, "螺丝");
    EXPECT_EQ(t2.destroyed, 1);
    EXPECT_EQ(front_window(), caller);
}

TEST_F(Windows, LeavingTheProgramAsksEveryWindowAndStopsAtOneThatStays) {
    auto* a = show<Doc>("", t1, "w_a");
    auto* b = show<Doc>("", t2, "w_b");
    show<Doc>("", t3, "w_c");
    b->keep_open = true;
    EXPECT_FALSE(close_all());
    // The newest window is asked first: w_c closes, w_b stays, and w_a is never asked.
    EXPECT_EQ(t3.destroyed, 1);
    EXPECT_TRUE(b->is_open());
    EXPECT_TRUE(a->is_open());
    EXPECT_EQ(t1.asked, 0);
    b->keep_open = false;
    EXPECT_TRUE(close_all());
    EXPECT_TRUE(open_windows().empty());
}

TEST_F(Windows, TimersTickOnlyWhileStarted) {
    auto* w = show<Doc>("", t);
    int ticks = 0;
    w->on("timer", [&] { ++ticks; });
    w->user_tick();
    w->start_timer(0.5);
    w->user_tick();
    // An interval of 0 stops the timer, so of the three ticks only the middle one counts.
    w->start_timer(0);
    w->user_tick();
    EXPECT_EQ(ticks, 1);
}

TEST_F(Windows, TheFramesMenuTestsTheRightAndSheetsBecomeItsTabs) {
    current = &t;
    offer("w_doc");
    bool allowed = false;
    frame().set_menu({MenuEntry{.caption = "库存管理/库存调拨",
                                .class_name = "w_doc",
                                .allowed = [&] { return allowed; },
                                .refusal = "您没有库存调拨操作权限!"}});
    EXPECT_EQ(frame().choose("w_doc"), nullptr);
    EXPECT_EQ(boxes, (std::vector<std::string>{"您没有库存调拨操作权限!"}));
    allowed = true;
    Window* w = frame().choose("w_doc");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(frame().sheets(), (std::vector<Window*>{w}));
    EXPECT_EQ(frame().current_sheet(), w);
    auto* other = show<Doc>("", t1, "w_other");
    activate(*w);
    EXPECT_EQ(front_window(), w);
    w->user_close();
    EXPECT_EQ(frame().sheets(), (std::vector<Window*>{other}));
    EXPECT_EQ(front_window(), other);  // the tab left in the frame is the window in front
    // The entry's lambda refers to the local `allowed`, so the menu is emptied before that
    // variable goes.
    frame().set_menu({});
}

TEST_F(Windows, TheWaitWindowClosesOnAFailingRoad) {
    current = &t1;
    // Offered before the WaitWindow is built, so that a window of this class can be made.
    offer("w_wait", WindowType::popup);
    auto* sheet = show<Doc>("", t, "w_sheet");
    try {
        WaitWindow wait("正在保存,请稍候.....");
        EXPECT_NE(find_window("w_wait"), nullptr);
        EXPECT_EQ(front_window(), sheet);  // never the window in front
        // Unwinding destroys `wait`, and that alone closes the window, with no call on the failing
        // path.
        throw std::runtime_error("保存失败!");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(find_window("w_wait"), nullptr);
}

}  // namespace
}  // namespace rt::testing
