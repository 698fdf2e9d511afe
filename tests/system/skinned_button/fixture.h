// A headless window holding one skinned button, laid out at a size, with skin files of the test's
// own in a folder of their own: each state frame of a skin one plain colour, so a painted face
// tells which frame it came from.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "runtime/windows/application.h"
#include "runtime/windows/controls.h"
#include "runtime/windows/headless.h"
#include "system/skinned_button/xpbutton.h"
#include "tests/support/bitmaps.h"
#include "tests/support/books.h"

namespace skinned_button_testing {

// Frame k of a test skin is colour k; its outer `edge` pixels are a darker shade of it.
inline rt::Colour frame_colour(int k) { return rt::rgb(40 * (k + 1), 10 * k, 200 - 30 * k); }
inline rt::Colour edge_colour(int k) { return rt::rgb(20 * (k + 1), 5 * k, 100 - 15 * k); }

inline rt::draw::Bitmap test_skin(int frame_width, int frame_height, int frames, int edge) {
    rt::draw::Bitmap skin(frame_width * frames, frame_height);
    for (int k = 0; k < frames; ++k)
        for (int y = 0; y < frame_height; ++y)
            for (int x = 0; x < frame_width; ++x) {
                const bool border = x < edge || y < edge || x >= frame_width - edge || y >= frame_height - edge;
                skin.set_pixel(k * frame_width + x, y, border ? edge_colour(k) : frame_colour(k));
            }
    return skin;
}

class Holder : public rt::Window {
  public:
    Holder() : Window("w_button_holder") {}
    uo_xpbutton& cb_1 = add<uo_xpbutton>("cb_1");
    rt::SingleLineEdit& sle_1 = add<rt::SingleLineEdit>("sle_1");
};

class ButtonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rt::set_backend(std::make_unique<rt::HeadlessBackend>());
        // The skins of styles 6 and 11 as this test draws them; the others are missing.
        testing_support::write_bytes(folder / "bmp/xp_button1.bmp",
                                     testing_support::bmp_bytes(test_skin(90, 24, 5, 4)));
        testing_support::write_bytes(folder / "bmp/xp_toolbar.bmp",
                                     testing_support::bmp_bytes(test_skin(39, 37, 3, 5)));
        search_skins_in({folder.path()});
        window = static_cast<Holder*>(rt::open(std::make_unique<Holder>()));
        button().on("clicked", [this] { ++clicks; });
    }
    void TearDown() override {
        rt::drop_all();
        rt::set_backend(nullptr);
        search_skins_in({});
    }
    uo_xpbutton& button() { return window->cb_1; }
    // Sets the button up as an owner's "ue_init" would, and lays it out.
    void set_up(int style, int width = 90, int height = 24, std::string picture = {}) {
        button().on("ue_init", [this, style, picture] {
            button().ii_style = style;
            button().is_picturename = picture;
        });
        button().user_resize(width, height);
    }
    rt::draw::BitmapCanvas painted() {
        rt::draw::BitmapCanvas canvas(button().width(), button().height(), rt::rgb(1, 2, 3));
        button().paint(canvas);
        return canvas;
    }

    testing_support::Folder folder;
    Holder* window = nullptr;
    int clicks = 0;
};

}  // namespace skinned_button_testing
