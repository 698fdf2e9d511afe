// The button's picture: the kinds of name, the size it is made at, and the clear background of a
// bitmap.
#include "tests/system/skinned_button/fixture.h"

namespace skinned_button_testing {
namespace {

const rt::Colour magenta = rt::rgb(255, 0, 255), green = rt::rgb(0, 160, 0);

class Pictures : public ::testing::Test {
  protected:
    // The drawing is a magenta square with a green diagonal from (2, 2) to (5, 5), so its corners
    // are plain background. Two names disagree with their contents on purpose: x.icon.bmp holds an
    // icon and x.png a good bitmap.
    Pictures() {
        rt::draw::Bitmap drawing(8, 8, magenta);
        for (int i = 2; i < 6; ++i) drawing.set_pixel(i, i, green);
        testing_support::write_bytes(folder / "save.bmp", testing_support::bmp_bytes(drawing));
        testing_support::write_bytes(folder / "Save.ICO", testing_support::ico_bytes(drawing, magenta));
        testing_support::write_bytes(folder / "x.icon.bmp", testing_support::ico_bytes(drawing, magenta));
        testing_support::write_bytes(folder / "broken.bmp", {'B', 'M', 0, 0});
        testing_support::write_bytes(folder / "x.png", testing_support::bmp_bytes(drawing));
    }
    // of_loadpicture is static, so these tests need neither a window nor a backend.
    std::optional<rt::draw::Bitmap> load(const std::string& name, int size = 16) {
        return uo_xpbutton::of_loadpicture(name, size);
    }
    std::string in_folder(const std::string& name) { return (folder / name).string(); }
    testing_support::Folder folder;
};

TEST_F(Pictures, ABitmapIsScaledAndItsTopLeftColourTurnsClear) {
    auto picture = load(in_folder("save.bmp"), 16);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 16);
    EXPECT_EQ(picture->alpha(0, 0), 0);
    EXPECT_EQ(picture->alpha(15, 0), 0);
    // Scaled from 8 to 16 pixels, (5, 5) falls in drawing pixel (2, 2), the start of the diagonal,
    // while (15, 0) falls in the magenta corner.
    EXPECT_EQ(picture->alpha(5, 5), 255);
    EXPECT_EQ(picture->pixel(5, 5), green);
}

TEST_F(Pictures, TheKindIsFoundAnywhereInTheNameIconFirst) {
    auto icon = load(in_folder("Save.ICO"), 24);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->width(), 24);
    EXPECT_EQ(icon->alpha(0, 0), 0);
    EXPECT_TRUE(load(in_folder("x.icon.bmp")));  // an icon file, read as one
    // The bytes are a bitmap that would load, so it is the name alone that is refused.
    EXPECT_FALSE(load(in_folder("x.png")));
    EXPECT_FALSE(load(in_folder("missing.bmp")));
    EXPECT_FALSE(load(in_folder("broken.bmp")));
    EXPECT_FALSE(load(in_folder("save.bmp"), 0));
}

TEST_F(Pictures, StockBitmapsAreSixteenPixelsAndStockIconsTheStandardSize) {
    // The size asked for is ignored both ways: 32 gives a bitmap of 16, and 16 below gives an icon
    // of 32.
    auto bitmap = load("Save!", 32);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->width(), 16);
    EXPECT_EQ(bitmap->alpha(0, 0), 0);
    auto icon = load("Information!", 16);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->width(), 32);
    EXPECT_FALSE(load("NoSuchPicture!"));
    // Without the exclamation mark the name is not a stock picture, and it names no kind of file
    // either.
    EXPECT_FALSE(load("Save"));
}

TEST_F(Pictures, AButtonWithAMissingPictureShowsNone) {
    // This fixture opens no window of its own, so the test installs the backend and later drops
    // the windows before taking it away.
    rt::set_backend(std::make_unique<rt::HeadlessBackend>());
    auto* window = static_cast<Holder*>(rt::open(std::make_unique<Holder>()));
    window->cb_1.on("ue_init", [&] { window->cb_1.is_picturename = in_folder("missing.ico"); });
    window->cb_1.user_resize(80, 24);
    rt::draw::BitmapCanvas canvas(80, 24);
    window->cb_1.paint(canvas);
    EXPECT_TRUE(canvas.pictures().empty());
    rt::drop_all();
    rt::set_backend(nullptr);
}

}  // namespace
}  // namespace skinned_button_testing
