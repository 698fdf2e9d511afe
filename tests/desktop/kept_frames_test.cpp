// A line editor's frame drawn from the kept picture looks as the style draws it, in each look, and the
// picture is drawn once, not for each time the editor is drawn. Laid over the ground as one picture,
// the smoothed corners of an outline drawn over the field's own may come out a shade apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionFrame>

#include "desktop/views/kept_frames.h"
#include "tests/desktop/qt_test_application.h"

namespace desktop {
namespace {

// The frame of the editor drawn by the style over a ground of the colour, in a picture of its size.
QImage drawn(const QStyle& style, const QLineEdit& editor, const QStyleOptionFrame& option, QColor ground) {
    QImage picture(option.rect.size() + QSize(6, 6), QImage::Format_ARGB32_Premultiplied);
    picture.fill(ground);
    QPainter painter(&picture);
    QStyleOptionFrame placed = option;
    placed.rect.moveTo(3, 3);
    style.drawPrimitive(QStyle::PE_PanelLineEdit, &placed, &painter, &editor);
    return picture;
}

TEST(KeptFrames, AFrameLooksAsTheStyleDrawsItInEachLook) {
    testing::application();
    QLineEdit editor;
    const QStyle& own = *editor.style();
    struct Case {
        QSize size;
        QStyle::State state;
        QColor ground;
    };
    const QStyle::State enabled = QStyle::State_Enabled | QStyle::State_Active;
    const Case cases[] = {
        {{79, 24}, enabled | QStyle::State_HasFocus | QStyle::State_Sunken, Qt::white},
        {{79, 24}, enabled | QStyle::State_Sunken, Qt::white},
        {{179, 24}, enabled | QStyle::State_HasFocus, QColor(255, 255, 225)},
        {{120, 21}, QStyle::State_Sunken | QStyle::State_ReadOnly, QColor(230, 230, 230)},
        {{40, 30}, enabled | QStyle::State_HasFocus, QColor(200, 220, 255)},
        {{79, 24}, enabled | QStyle::State_HasFocus, QColor(48, 140, 198)},
        {{60, 22}, enabled, QColor(48, 140, 198)},
    };
    for (const Case& c : cases) {
        QStyleOptionFrame option;
        option.initFrom(&editor);
        option.rect = QRect(QPoint(0, 0), c.size);
        option.state = c.state;
        option.lineWidth = own.pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &editor);
        const QImage expected = drawn(own, editor, option, c.ground);
        // Once as it is first drawn and kept, once from what was kept; pixel by pixel, the corners
        // of the outline within a shade.
        for (int time = 0; time < 2; ++time) {
            const QImage got = drawn(kept_frames(), editor, option, c.ground);
            int differ = 0, most = 0;
            for (int y = 0; y < got.height(); ++y)
                for (int x = 0; x < got.width(); ++x) {
                    const QRgb a = got.pixel(x, y), b = expected.pixel(x, y);
                    if (a == b) continue;
                    ++differ;
                    most = std::max({most, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                     std::abs(qBlue(a) - qBlue(b))});
                }
            const bool kept = c.state & QStyle::State_Enabled;  // a disabled editor's is drawn as it comes
            EXPECT_LE(differ, kept ? 8 : 0) << c.size.width() << "x" << c.size.height() << " state " << int(c.state);
            EXPECT_LE(most, 1) << c.size.width() << "x" << c.size.height() << " state " << int(c.state);
        }
    }
}

// The kept picture is what makes a frame cheap: drawing one a thousand times takes a fraction of what
// the style takes to draw it a thousand times.
TEST(KeptFrames, AFrameKeptIsDrawnFromThePicture) {
    testing::application();
    QLineEdit editor;
    QStyleOptionFrame option;
    option.initFrom(&editor);
    option.rect = QRect(0, 0, 79, 24);
    option.state = QStyle::State_Enabled | QStyle::State_Active | QStyle::State_HasFocus;
    option.lineWidth = 1;
    QImage picture(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
    auto thousand = [&](const QStyle& style) {
        qint64 quickest = -1;
        for (int turn = 0; turn < 3; ++turn) {
            QPainter painter(&picture);
            const qint64 began = testing::thread_time();
            for (int i = 0; i < 1000; ++i) style.drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, &editor);
            const qint64 took = testing::thread_time() - began;
            if (quickest < 0 || took < quickest) quickest = took;
        }
        return quickest;
    };
    const qint64 own = thousand(*editor.style());
    const qint64 kept = thousand(kept_frames());
    EXPECT_LT(kept * 3, own) << "kept " << kept << " ns, the style's own " << own << " ns";
}

}  // namespace
}  // namespace desktop
