// A part of a widget brought into sight in the scroll areas that hold it: a sheet or a modal
// window that does not fit the screen scrolls to the control or the cell that the keyboard reached.
#pragma once

#include <QRect>
#include <QWidget>

namespace desktop {

// Scrolls every scroll area around `widget` so that `part` of it (in the widget's own coordinates)
// shows, with a small margin where there is room for one.
void bring_into_view(QWidget& widget, const QRect& part);

}  // namespace desktop
