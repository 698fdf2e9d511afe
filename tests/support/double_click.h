// A double click as the mouse makes it. Qt Test's own ends on the second press and leaves the
// application believing the button is still held, so every later move reads as a drag: a skinned
// button shows itself pressed under a mere hover. The last release puts that right.
#pragma once

#include <QGuiApplication>
#include <QTest>
#include <QWidget>

namespace testing_support {

inline void double_click(QWidget* widget, QPoint at = QPoint()) {
    QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
    if (QGuiApplication::mouseButtons() & Qt::LeftButton) QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
}

}  // namespace testing_support
