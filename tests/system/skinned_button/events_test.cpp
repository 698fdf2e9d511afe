// The button's mouse, key and focus rules: when it looks pressed or hovered, and when "clicked"
// comes: once, after the input that made it.
#include "tests/system/skinned_button/fixture.h"

namespace skinned_button_testing {
namespace {

using Events = ButtonTest;

TEST_F(Events, APressAndReleaseInsideClicksOnceAfterTheReleaseIsHandled) {
    set_up(6);
    // These start true so that the false values expected later can only have been written by the
    // handler.
    bool pressed_in_handler = true, hovered_in_handler = true, held_in_handler = true;
    // This handler takes the place of the one from SetUp, which is why it counts for itself: if
    // both ran, the first release would count two. It notes the button's state from inside the
    // event, showing that press, hover and capture have already been given up when "clicked" runs.
    button().on("clicked", [&] {
        ++clicks;
        pressed_in_handler = button().ib_pressed;
        hovered_in_handler = button().ib_mouseover;
        held_in_handler = button().has_capture();
    });
    // The last argument says whether the mouse button is held during the move. Merely entering
    // takes the capture, so the button also hears the move that leaves it.
    button().user_mouse_move(10, 10, false);
    EXPECT_TRUE(button().ib_mouseover);
    EXPECT_TRUE(button().has_capture());
    button().user_mouse_down(10, 10);
    EXPECT_TRUE(button().ib_pressed);
    EXPECT_TRUE(button().has_focus());
    EXPECT_EQ(clicks, 0);
    button().user_mouse_up(10, 10);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(pressed_in_handler);
    EXPECT_FALSE(hovered_in_handler);
    EXPECT_FALSE(held_in_handler);
    button().user_mouse_up(10, 10);  // a release with nothing held
    EXPECT_EQ(clicks, 1);
    button().user_click();  // a script's click: a press and a release, by the same rules
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(pressed_in_handler);
}

TEST_F(Events, LeavingWhileHeldLetsGoAndComingBackPressesAgain) {
    set_up(6);
    button().user_mouse_move(5, 5, false);
    button().user_mouse_down(5, 5);
    // The button is 90 wide, so x = 200 is outside. Leaving gives up the press and the capture
    // together, and the release out there finds nothing to click.
    button().user_mouse_move(200, 5, true);
    EXPECT_FALSE(button().ib_pressed);
    EXPECT_FALSE(button().ib_mouseover);
    EXPECT_FALSE(button().has_capture());
    button().user_mouse_up(200, 5);
    EXPECT_EQ(clicks, 0);

    button().user_mouse_move(5, 5, false);
    button().user_mouse_down(5, 5);
    button().user_mouse_move(-3, 5, true);
    // The mouse button stayed down during the trip to x = -3, so coming back presses again without
    // a new user_mouse_down.
    button().user_mouse_move(5, 5, true);
    EXPECT_TRUE(button().ib_pressed);
    button().user_mouse_up(5, 5);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Events, ADragThatStartedElsewhereClicksWhereItIsReleased) {
    set_up(6);
    // No press was ever made on this button: the held flag of the move is enough to press it.
    button().user_mouse_move(5, 5, true);
    EXPECT_TRUE(button().ib_pressed);
    button().user_mouse_up(5, 5);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Events, TheRightEdgeIsOutsideAndTheBottomEdgeInside) {
    set_up(6, 90, 24);
    struct Case {
        // For a button of 90 by 24, x runs from 0 to 89 but y from 0 to 24. So (89, 24) is inside,
        // while (90, 10) and (10, 25) are each one step out.
        int x, y;
        bool inside;
    } cases[] = {{0, 0, true}, {89, 24, true}, {90, 10, false}, {10, 25, false}, {-1, 10, false}, {10, -1, false}};
    for (const auto& c : cases) {
        button().user_mouse_move(c.x, c.y, false);
        EXPECT_EQ(button().ib_mouseover, c.inside) << c.x << "," << c.y;
        // Ends the hover before the next case. Without it, a point inside could pass on the hover
        // left by the case before.
        button().user_mouse_move(500, 500, false);
    }
}

TEST_F(Events, MovesInsideAButtonThatHoldsTheMousePaintNothing) {
    set_up(6);
    button().user_mouse_move(5, 5, false);
    // Counted after the entering move, whose own repaint is not in question. The two moves inside
    // must leave the number alone, and x = 95, past the width of 90, must add exactly one for the
    // lost hover.
    const int painted = button().paints_asked();
    button().user_mouse_move(6, 7, false);
    button().user_mouse_move(80, 20, false);
    EXPECT_EQ(button().paints_asked(), painted);
    button().user_mouse_move(95, 20, false);
    EXPECT_EQ(button().paints_asked(), painted + 1);
}

TEST_F(Events, SpaceOrEnterDownThenAnyKeyUpClicksOnce) {
    set_up(6);
    button().set_focus();
    button().user_key_down(rt::key_code_space);
    EXPECT_TRUE(button().ib_pressed);
    // The second argument marks a repeat from a key kept down. It is part of the same press, so
    // the key going up still makes one click and not two.
    button().user_key_down(rt::key_code_space, true);
    button().user_key_up(rt::key_code_space);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button().ib_pressed);

    // Enter held repeats; the repeats paint nothing; another key going up is the release.
    button().user_key_down(rt::key_code_enter);
    // Counted after Enter has already painted the pressed face, so that only the repeats are
    // measured.
    const int painted = button().paints_asked();
    button().user_key_down(rt::key_code_enter, true);
    button().user_key_down(rt::key_code_enter, true);
    EXPECT_EQ(button().paints_asked(), painted);
    // A different key going down while Enter is held costs one repaint. It is then the release of
    // A that brings the second click, although Enter itself was never reported up.
    button().user_key_down('A');
    EXPECT_EQ(button().paints_asked(), painted + 1);
    button().user_key_up('A');
    EXPECT_EQ(clicks, 2);
}

// With no screen the window hands the button a key whole: it goes down and up by the same rule.
TEST_F(Events, AKeyHandedWholeIsPressedAndLetGoAsTheScreensKeys) {
    set_up(6);
    button().set_focus();
    window->user_key(rt::Key::space);
    EXPECT_EQ(clicks, 1);
    window->user_key(rt::Key::enter);
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(button().ib_pressed);
    // The whole key must leave no trace of being held, or a later Enter could be taken for a
    // repeat of this one.
    EXPECT_FALSE(button().key_held(rt::key_code_enter));
    window->user_key(rt::Key::tab);  // moves on, and clicks nothing
    EXPECT_TRUE(window->sle_1.has_focus());
    EXPECT_EQ(clicks, 2);
}

TEST_F(Events, AKeyUpWithNothingHeldEndsTheHoverAndRepaintsWithoutAClick) {
    set_up(6);
    button().user_mouse_move(5, 5, false);
    window->sle_1.set_focus();
    // Tab is pressed in the edit and moves the focus, so its release reaches a button that never
    // saw the key go down. That is the case set up by hand in the next lines.
    window->sle_1.user_key(rt::Key::tab);
    ASSERT_TRUE(button().has_focus());
    const int painted = button().paints_asked();
    button().user_key_up(rt::key_code_tab);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button().ib_mouseover);
    EXPECT_GT(button().paints_asked(), painted);
    // Tab on the button moves on as from any control.
    button().user_key_down(rt::key_code_tab);
    EXPECT_FALSE(button().has_focus());
}

TEST_F(Events, LosingTheFocusOrBeingDisabledWhileHeldIsNoClick) {
    set_up(6);
    button().set_focus();
    button().user_key_down(rt::key_code_space);
    // Taking the focus away ends the press at once. The space bar going up afterwards finds
    // nothing held and must not click.
    window->sle_1.set_focus();
    EXPECT_FALSE(button().ib_pressed);
    button().user_key_up(rt::key_code_space);
    EXPECT_EQ(clicks, 0);

    button().user_mouse_move(5, 5, false);
    button().user_mouse_down(5, 5);
    // Disabling in the middle of a mouse press drops the press and the capture at the same moment,
    // so the release that follows is not a click.
    button().set_enabled(false);
    EXPECT_FALSE(button().ib_pressed);
    EXPECT_FALSE(button().has_capture());
    button().user_mouse_up(5, 5);
    EXPECT_EQ(clicks, 0);

    // Disabled, it hears nothing of the mouse or the keys.
    button().user_mouse_move(6, 6, false);
    button().user_mouse_down(6, 6);
    button().user_key_down(rt::key_code_space);
    EXPECT_FALSE(button().ib_pressed);
    EXPECT_FALSE(button().ib_mouseover);
    button().user_key_up(rt::key_code_space);
    EXPECT_EQ(clicks, 0);
}

TEST_F(Events, AClickThatClosesTheWindowIsSafe) {
    set_up(6);
    // The window closes while the button is still inside user_mouse_up, so nothing that runs after
    // the event may count on the window being open. From here the test asks only the fixture's own
    // counter and find_window, and does not go through button() again.
    button().on("clicked", [this] {
        ++clicks;
        window->close();
    });
    button().user_mouse_down(5, 5);
    button().user_mouse_up(5, 5);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(rt::find_window("w_button_holder"), nullptr);
}

TEST_F(Events, TheSetUpRunsTheOwnersInitOnceBeforeTheFirstStyle) {
    int inits = 0;
    // The first resize runs this and the second does not. The check on il_backcolor shows that the
    // owner sees the default colour before changing it, and the skin's corner pixel, recoloured to
    // (1, 2, 3), shows that the style was applied after the change.
    button().on("ue_init", [&] {
        ++inits;
        EXPECT_EQ(button().il_backcolor, rt::draw::button_face);
        button().il_backcolor = rt::rgb(1, 2, 3);
        button().ii_style = 6;
    });
    button().user_resize(90, 24);
    button().user_resize(120, 30);
    EXPECT_EQ(inits, 1);
    EXPECT_EQ(button().il_backcolor, rt::rgb(1, 2, 3));
    EXPECT_EQ(button().istr_rect, (rt::draw::Rect{0, 0, 120, 30}));  // a new size restyles
    EXPECT_EQ(button().skin()->pixel(0, 0), rt::rgb(1, 2, 3));
}

TEST_F(Events, TheTipIsOneToolWhoseTextFollowsTheTag) {
    set_up(6);
    // Tip styles 0 and 3 make no tooltip window at all, so these two moves are not among those
    // counted below.
    button().ii_tipstyle = 0;
    button().user_mouse_move(5, 5, false);
    EXPECT_EQ(button().iuo_tooltip.window(), nullptr);
    button().ii_tipstyle = 3;
    button().user_mouse_move(6, 5, false);
    EXPECT_EQ(button().iuo_tooltip.window(), nullptr);

    button().ii_tipstyle = 2;
    button().tag = "保存单据";
    // Nineteen moves, x from 1 to 19, are each passed on to the tip, yet they register a single
    // tool. Adding one per move would leave nineteen.
    for (int x = 1; x < 20; ++x) button().user_mouse_move(x, 5, false);
    const rt::ToolTips* tips = button().iuo_tooltip.window();
    ASSERT_NE(tips, nullptr);
    EXPECT_TRUE(tips->balloon());
    ASSERT_EQ(tips->tools().size(), 1u);
    EXPECT_EQ(tips->moves_relayed(), 19);
    // The new tag is picked up by the next mouse move, which changes the text of the existing tool
    // instead of adding a second.
    button().tag = "打印单据";
    button().user_mouse_move(2, 5, false);
    ASSERT_EQ(tips->tools().size(), 1u);
    EXPECT_EQ(rt::ToolTips::tip_for(button())->text, "打印单据");
}

TEST_F(Events, CheckingRepaintsAndRestylingWithoutAPictureDropsTheOldOne) {
    set_up(11, 39, 37, "Save!");
    ASSERT_TRUE(button().picture());
    const int painted = button().paints_asked();
    button().of_setchecked(true);
    EXPECT_TRUE(button().ib_checked);
    EXPECT_EQ(button().paints_asked(), painted + 1);
    // Clearing the name alone leaves the loaded picture in place until the restyle, called here
    // through its event name, works the picture out again.
    button().is_picturename.clear();
    button().trigger("ue_restyle");
    EXPECT_FALSE(button().picture());
}

}  // namespace
}  // namespace skinned_button_testing
