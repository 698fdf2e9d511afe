#include "desktop/views/kept_frames.h"

#include <algorithm>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>

namespace desktop {
namespace {
constexpr std::size_t most_kept = 64;  // a few sizes in a few looks; a window of new sizes starts afresh
}  // namespace

KeptFrames::KeptFrames() : QProxyStyle(QApplication::style()->name()) { setParent(qApp); }

void KeptFrames::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const {
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    // A box's or a spin box's own field is drawn with the box, as the style draws it. A disabled
    // editor's frame is drawn as it comes: laid over the ground as one picture, a few pixels of its
    // corners would come out a shade apart.
    const QWidget* holder = widget ? widget->parentWidget() : nullptr;
    if (element != PE_PanelLineEdit || !frame || !(option->state & State_Enabled) || option->rect.isEmpty() ||
        !painter->device() || qobject_cast<const QComboBox*>(holder) || qobject_cast<const QAbstractSpinBox*>(holder))
        return QProxyStyle::drawPrimitive(element, option, painter, widget);
    const qreal ratio = painter->device()->devicePixelRatioF();
    const Look look{.size = option->rect.size(),
                    .ratio = ratio,
                    .state = static_cast<int>(option->state),
                    .line_width = frame->lineWidth,
                    .mid_line_width = frame->midLineWidth,
                    .features = static_cast<int>(frame->features),
                    .direction = static_cast<int>(option->direction),
                    .palette = option->palette.cacheKey()};
    auto found = std::find_if(kept_.begin(), kept_.end(), [&](const Kept& kept) { return kept.look == look; });
    if (found == kept_.end()) {
        if (kept_.size() >= most_kept) kept_.clear();
        QPixmap drawn(option->rect.size() * ratio);
        drawn.setDevicePixelRatio(ratio);
        drawn.fill(Qt::transparent);
        QStyleOptionFrame at_origin = *frame;
        at_origin.rect.moveTo(0, 0);
        {
            QPainter on(&drawn);
            QProxyStyle::drawPrimitive(element, &at_origin, &on, widget);
        }
        kept_.push_back({look, drawn});
        found = kept_.end() - 1;
    }
    painter->drawPixmap(option->rect.topLeft(), found->frame);
}

KeptFrames& kept_frames() {
    static QPointer<KeptFrames> style;
    if (!style) style = new KeptFrames;
    return *style;
}

}  // namespace desktop
