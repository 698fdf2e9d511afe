// The button's face: which frame of the skin each state shows, how a skin fills a button of any
// size, and the flat face that stands in for a skin it cannot have.
#include "tests/system/skinned_button/fixture.h"

namespace skinned_button_testing {
namespace {

using Painting = ButtonTest;

// The frame a face shows, by the colour of its middle; -1 for none (the flat face).
int frame_shown(const rt::draw::BitmapCanvas& canvas) {
    // Samples one pixel, so it works only while no picture or label covers the middle. At 90 by 24
    // that is (45, 12), well inside the 4 pixel border of the test skin. Frame 1, for example, is
    // filled with rgb(80, 10, 170), and a middle in button_face matches no frame and gives -1.
    const rt::Colour middle = canvas.target().pixel(canvas.target().width() / 2, canvas.target().height() / 2);
    for (int k = 0; k < 5; ++k)
        if (middle == frame_colour(k)) return k;
    return -1;
}

TEST_F(Painting, EachStateShowsItsFrameDisabledFirstThenPressedThenTheMouse) {
    set_up(6);
    // Frame 0 is idle, 1 pressed, 2 disabled, 3 under the mouse and 4 the default button. The
    // mixed rows fix the order: the mouse beats default, pressed beats both, and disabled beats
    // everything, as in the row with all three set and frame 2 expected.
    struct Case {
        bool pressed, over, is_default, enabled;
        int frame;
    } cases[] = {
        {false, false, false, true, 0}, {true, false, false, true, 1},   {false, true, false, true, 3},
        {false, false, true, true, 4},  {false, true, true, true, 3},    {true, true, true, true, 1},
        {true, true, true, false, 2},   {false, false, false, false, 2},
    };
    for (const auto& c : cases) {
        button().ib_pressed = c.pressed;
        button().ib_mouseover = c.over;
        button().is_default = c.is_default;
        button().set_enabled(c.enabled);
        button().ib_pressed = c.pressed;  // disabling lets go; the face is asked of the state as set
        EXPECT_EQ(frame_shown(painted()), c.frame) << c.pressed << c.over << c.is_default << c.enabled;
    }
}

TEST_F(Painting, TheToolbarIsFlatIdleAndWhenCheckedButDisabled) {
    set_up(11, 39, 37);
    // This skin has three frames: 0 under the mouse, 1 pressed, 2 checked. Checked wins over
    // pressed and the mouse, and -1 stands for the flat face, which a disabled button shows even
    // when checked.
    struct Case {
        bool checked, pressed, over, enabled;
        int frame;
    } cases[] = {
        {false, false, false, true, -1}, {false, false, true, true, 0},   {false, true, true, true, 1},
        {true, true, true, true, 2},     {true, false, false, false, -1},
    };
    for (const auto& c : cases) {
        // Enabling comes first because disabling lets go of a press. The flags written after it
        // are the ones painted.
        button().set_enabled(c.enabled);
        button().ib_checked = c.checked;
        button().ib_pressed = c.pressed;
        button().ib_mouseover = c.over;
        EXPECT_EQ(frame_shown(painted()), c.frame) << c.checked << c.pressed << c.over << c.enabled;
    }
}

TEST_F(Painting, AWideAndTallButtonKeepsItsCornersAndRepeatsItsMiddle) {
    set_up(6, 300, 60);
    const auto canvas = painted();
    const auto& face = canvas.target();
    // The skin's border is 4 pixels and is not stretched. On a face of 300 by 60 it fills columns
    // 0 to 3 and 296 to 299, and rows 0 to 3 and 56 to 59, so both ends of each strip are sampled.
    for (int x : {0, 3, 296, 299}) EXPECT_EQ(face.pixel(x, 30), edge_colour(0)) << x;
    for (int y : {0, 3, 56, 59}) EXPECT_EQ(face.pixel(150, y), edge_colour(0)) << y;
    // The middle of a frame is 90 - 2 * 4 = 82 wide and has to fill 292 pixels, so it repeats and
    // the last copy is cut. Stepping by 7 samples every copy; a border repeated along with the
    // middle would show up as edge colour.
    for (int x = 4; x < 296; x += 7) EXPECT_EQ(face.pixel(x, 30), frame_colour(0)) << x;
    // Corners of the skin took the background colour.
    EXPECT_EQ(face.pixel(0, 0), rt::draw::button_face);
    EXPECT_EQ(face.pixel(299, 59), rt::draw::button_face);
}

TEST_F(Painting, ANarrowButtonGetsOnlyCornersAndSides) {
    // A width of 8 is exactly two borders of 4, which leaves no column for the middle.
    set_up(6, 8, 24);
    const auto canvas = painted();
    for (int x = 0; x < 8; ++x) EXPECT_EQ(canvas.target().pixel(x, 12), edge_colour(0)) << x;
}

TEST_F(Painting, AMissingOrBrokenSkinOrAFrameWithNoMiddleIsFlat) {
    // Style 5's file is missing; style 6's is garbage; then one cut short.
    set_up(5);
    EXPECT_FALSE(button().skin());
    EXPECT_EQ(painted().target().pixel(45, 12), rt::draw::button_face);
    testing_support::write_bytes(folder / "bmp/xp_button1.bmp", {'B', 'M', 1, 2, 3});
    button().ii_style = 6;
    button().ue_restyle();
    EXPECT_FALSE(button().skin());
    auto cut = testing_support::bmp_bytes(test_skin(90, 24, 5, 4));
    // Half the file keeps the header, whose sizes now promise more pixels than follow. Such a skin
    // must be refused whole and not shown in part.
    cut.resize(cut.size() / 2);
    testing_support::write_bytes(folder / "bmp/xp_button1.bmp", cut);
    button().ue_restyle();
    EXPECT_FALSE(button().skin());
    button().ib_mouseover = true;
    const auto flat = painted();
    EXPECT_EQ(flat.target().pixel(45, 12), rt::draw::button_face);
    EXPECT_EQ(flat.target().pixel(0, 12), rt::draw::button_highlight);  // the raised bevel

    // A frame no wider than its two edges cannot be tiled: flat, and the paint ends.
    testing_support::write_bytes(folder / "bmp/xp_button1.bmp", testing_support::bmp_bytes(test_skin(90, 24, 5, 4)));
    // The file name is the same as in the two failed attempts, so success here shows that a
    // restyle reads the file again and does not remember the failure.
    button().ue_restyle();
    ASSERT_TRUE(button().skin());
    // Two edges of 5 in a frame of 8 leave a middle of -2, a step with which tiling could never
    // reach the far side. The values are set without a restyle, because a restyle would put back
    // the geometry of the style.
    button().ii_framewidth = 8;
    button().ii_edgesize = 5;
    EXPECT_EQ(frame_shown(painted()), -1);
}

TEST_F(Painting, AWorkingFolderThatIsGoneLeavesTheSkinsBesideTheProgram) {
    const auto before = std::filesystem::current_path();
    {
        // The folder is deleted at the end of this block while it is still the working folder,
        // which leaves the process in a place that no longer exists.
        testing_support::Folder gone;
        std::filesystem::current_path(gone.path());
    }
    search_skins_in({});
    button().on("ue_init", [this] { button().ii_style = 5; });
    // Asking for the current path now fails, and std::filesystem reports that by throwing, so the
    // search for skins has to cope with it.
    EXPECT_NO_THROW(button().constructor());
    // Restored before anything else happens, since the working folder belongs to the whole process
    // and later tests need a real one.
    std::filesystem::current_path(before);
    EXPECT_TRUE(button().skin());  // drawn at build time beside the test program
}

TEST_F(Painting, StylesNameTheirSkinsAndCornersAndStyleNineHasNone) {
    set_up(0, 90, 25);
    EXPECT_EQ(button().is_skinname, "RESOURCE_XP_Corona");
    EXPECT_EQ(button().ii_cornerx.size(), 12u);
    ASSERT_TRUE(button().skin());
    // Five frames of 90. The loop below reads the last column of each frame, x = 89, 179, 269, 359
    // and 449, to show that the corners were recoloured in all of them and not only in the first.
    EXPECT_EQ(button().skin()->width(), 450);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(button().skin()->pixel(k * 90 + 89, 23), rt::draw::button_face);

    struct Case {
        int style;
        const char* skin;
        std::size_t corners;
    } cases[] = {{1, "RESOURCE_XP_Platinum", 4},
                 {4, "RESOURCE_XP_blue", 4},
                 {7, "bmp\\xp_buttonmsn.bmp", 0},
                 {10, "bmp\\xp_Cotabbtn.bmp", 0},
                 {11, "bmp\\xp_toolbar.bmp", 4}};
    // The test's folder has no file for styles 7 and 10, so the skin name is set whether or not
    // the skin can be loaded.
    for (const auto& c : cases) {
        button().ii_style = c.style;
        button().ue_restyle();
        EXPECT_EQ(button().is_skinname, c.skin);
        EXPECT_EQ(button().ii_cornerx.size(), c.corners) << c.style;
    }
    // Style 9 keeps the geometry and holds no skin; a style outside the table changes nothing.
    button().ii_style = 9;
    button().ue_restyle();
    EXPECT_EQ(button().is_skinname, "none");
    // The 39 is left over from style 11, the last of the table above, so this check depends on the
    // order of the cases.
    EXPECT_EQ(button().ii_framewidth, 39);
    EXPECT_FALSE(button().skin());
    button().ii_style = 6;
    button().ue_restyle();
    button().ii_style = 42;
    button().ue_restyle();
    EXPECT_EQ(button().is_skinname, "bmp\\xp_button1.bmp");
    EXPECT_EQ(button().ii_framewidth, 90);
    EXPECT_TRUE(button().skin());
}

TEST_F(Painting, ABlackBackgroundLeavesTheCornersAndTheToolbarRecoloursThreeFrames) {
    button().on("ue_init", [this] {
        button().ii_style = 11;
        // Black, the value 0, counts as no background colour: the corner keeps the skin's own edge
        // colour.
        button().il_backcolor = 0;
    });
    button().user_resize(39, 37);
    EXPECT_EQ(button().skin()->pixel(0, 0), edge_colour(0));
    button().il_backcolor = rt::rgb(9, 9, 9);
    button().ue_restyle();
    // With frames 39 wide, these are the first and last columns of each: 0 and 38, 39 and 77, 78
    // and 116.
    for (int x : {0, 38, 39, 77, 78, 116}) EXPECT_EQ(button().skin()->pixel(x, 0), rt::rgb(9, 9, 9)) << x;
}

TEST_F(Painting, PictureAndLabelStandWhereTheyShouldAndMoveWhenPressed) {
    set_up(9, 90, 25, "Save!");
    button().set_text("保存");
    auto canvas = painted();
    ASSERT_EQ(canvas.pictures().size(), 1u);
    EXPECT_EQ(canvas.pictures()[0].x, 6);
    // (25 - 16) / 2 + 1 = 5, the integer division dropping the half.
    EXPECT_EQ(canvas.pictures()[0].y, 5);
    ASSERT_EQ(canvas.texts().size(), 1u);
    EXPECT_EQ(canvas.texts()[0].area, (rt::draw::Rect{19, 0, 90, 25}));

    // Painting reads the flag directly, so no restyle is needed. Picture and label both move one
    // pixel right and one down.
    button().ib_pressed = true;
    canvas = painted();
    EXPECT_EQ(canvas.pictures()[0].x, 7);
    EXPECT_EQ(canvas.texts()[0].area, (rt::draw::Rect{20, 1, 91, 26}));

    button().ib_pressed = false;
    button().set_text("");
    // With no label the picture is centred. The stock bitmap stays sixteen pixels wide whatever
    // size is asked, so the expected 29 is reckoned from ii_picturesize and not from the bitmap
    // itself.
    button().ii_picturesize = 32;
    button().ue_restyle();
    canvas = painted();
    EXPECT_EQ(canvas.pictures()[0].x, 29);  // centred: (90 - 32) / 2
    EXPECT_EQ(canvas.pictures()[0].y, -2);  // (25 - 32) / 2 + 1, toward zero
}

TEST_F(Painting, ADisabledLabelIsEngravedAndItsPictureGreyed) {
    set_up(6, 90, 24, "Save!");
    button().set_text("打印");
    button().set_enabled(false);
    const auto canvas = painted();
    // The label is drawn twice: first in the highlight colour, moved by one pixel, then in the
    // shadow colour at its proper place. The order matters, because the second must lie on top.
    ASSERT_EQ(canvas.texts().size(), 2u);
    EXPECT_EQ(canvas.texts()[0].colour, rt::draw::button_highlight);
    EXPECT_EQ(canvas.texts()[1].colour, rt::draw::button_shadow);
    EXPECT_EQ(canvas.texts()[0].area, canvas.texts()[1].area.moved(1));
    EXPECT_TRUE(canvas.pictures()[0].greyed);
}

TEST_F(Painting, TheLabelIsWhiteOnlyWhereTheDarkFramesAre) {
    struct Case {
        int style;
        bool over, pressed, is_default;
        bool white;
    } cases[] = {
        {5, true, false, false, true},  {8, true, true, false, true},   {5, false, false, true, true},
        {10, true, false, false, true}, {10, true, true, false, false}, {6, true, false, true, false},
        {8, false, false, true, false},
    };
    set_up(6);
    button().set_text("确定");
    for (const auto& c : cases) {
        // Only the number changes, with no restyle, so the skin of style 6 stays loaded
        // throughout. The label's colour therefore follows ii_style, the state and the presence of
        // a skin, which lets style 5 be tried although its file is missing.
        button().ii_style = c.style;
        button().ib_mouseover = c.over;
        button().ib_pressed = c.pressed;
        button().is_default = c.is_default;
        EXPECT_EQ(painted().texts().at(0).colour, c.white ? rt::rgb(255, 255, 255) : 0) << c.style;
    }
    // Style 5's file is missing: its flat face keeps the label black, default and under the mouse.
    button().ii_style = 5;
    button().ue_restyle();
    ASSERT_FALSE(button().skin());
    button().is_default = true;
    button().ib_mouseover = true;
    button().ib_pressed = false;
    EXPECT_EQ(painted().texts().at(0).colour, 0);
}

TEST_F(Painting, TheFocusRectangleNeedsTheFocusAndTheSettingOrStyleOne) {
    set_up(6);
    button().ib_showfocus = false;
    EXPECT_TRUE(painted().focus_rects().empty());
    button().set_focus();
    EXPECT_TRUE(painted().focus_rects().empty());
    // Style 1 draws the rectangle even with ib_showfocus off. It lies 4 pixels inside the face of
    // 90 by 24, so it ends at 90 - 4 = 86 and 24 - 4 = 20.
    button().ii_style = 1;
    ASSERT_EQ(painted().focus_rects().size(), 1u);
    EXPECT_EQ(painted().focus_rects()[0], (rt::draw::Rect{4, 4, 86, 20}));
    button().ii_style = 6;
    button().ib_showfocus = true;
    EXPECT_EQ(painted().focus_rects().size(), 1u);
}

}  // namespace
}  // namespace skinned_button_testing
