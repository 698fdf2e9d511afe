#include "desktop/views/into_view.h"

#include <QScrollArea>
#include <algorithm>
#include <utility>

namespace desktop {
namespace {

// Along one axis: the point to show and how far around it, for a part from `start` of `length` in
// a view of `room`. A part too long for the view shows from its start, as much of it as fits.
std::pair<int, int> span(int start, int length, int room) {
    constexpr int margin = 8;
    if (length + 2 * margin <= room) return {start + length / 2, length / 2 + margin};
    const int half = std::max(room / 2 - 1, 0);
    return {start + half, half};
}

}  // namespace

void bring_into_view(QWidget& widget, const QRect& part) {
    for (QWidget* up = widget.parentWidget(); up; up = up->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(up);
        if (!area || !area->widget() || !area->widget()->isAncestorOf(&widget)) continue;
        const QPoint at = widget.mapTo(area->widget(), part.topLeft());
        const auto [x, x_margin] = span(at.x(), part.width(), area->viewport()->width());
        const auto [y, y_margin] = span(at.y(), part.height(), area->viewport()->height());
        area->ensureVisible(x, y, x_margin, y_margin);
    }
}

}  // namespace desktop
