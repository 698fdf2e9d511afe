// Turns the runtime's layout tree (columns, rows, forms, a growing part, stretches) into Qt
// layouts of the controls' views, so that a window fits what it holds and resizes with its frame.
#pragma once

#include <QLayout>
#include <functional>

#include "runtime/windows/layout.h"

namespace desktop {

// Gives the widget of a control's view (made on first call), or null for none.
using WidgetFor = std::function<QWidget*(rt::Control&)>;

// The layout of the whole tree.
QLayout* build_layout(const rt::LayoutNode& root, const WidgetFor& widget_for);

}  // namespace desktop
