#include "desktop/views/layout_builder.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QStyle>
#include <QWidgetItem>

#include "desktop/text.h"
#include "runtime/windows/control.h"
#include "runtime/windows/controls.h"

namespace desktop {
namespace {

using Kind = rt::LayoutNode::Kind;

// What a node becomes: a widget, a layout, or a stretch (neither).
struct Part {
    QWidget* widget = nullptr;
    QLayout* layout = nullptr;
};

Part build(const rt::LayoutNode& node, const WidgetFor& widget_for);

// A frame with no text, or a picture with no image, draws nothing, yet stands in its window.
bool blank(const rt::Control* control) {
    if (!control) return false;
    if (control->kind() == rt::ControlKind::group_box) return control->text().empty();
    if (control->kind() == rt::ControlKind::picture) return static_cast<const rt::Picture*>(control)->file.empty();
    return false;
}

// The place of a control that draws nothing, in a row: as wide as nothing, and, like a stretch,
// with no spacing of its own, so the controls beside it stand where they would without it, at
// any width of the window.
class BlankItem : public QWidgetItem {
  public:
    using QWidgetItem::QWidgetItem;
    bool isEmpty() const override { return true; }
    QSize sizeHint() const override { return {0, 0}; }
    QSize minimumSize() const override { return {0, 0}; }
    QSize maximumSize() const override { return {0, QWIDGETSIZE_MAX}; }
    Qt::Orientations expandingDirections() const override { return {}; }
    // An empty item is placed all the same: at its slot, with no width.
    void setGeometry(const QRect& rect) override {
        widget()->setGeometry(QRect(rect.topLeft(), QSize(0, rect.height())));
    }
};

// A frame beside other controls, in a row or as a form line's label, heads nothing under it: its
// view draws it as its text alone.
void stand_beside(QWidget* widget) {
    auto* frame = qobject_cast<QGroupBox*>(widget);
    if (!frame) return;
    frame->setProperty("beside", true);
    // Its style sheet was read when it was made: it is read again for the property.
    frame->style()->unpolish(frame);
    frame->style()->polish(frame);
}

void add_to_box(QBoxLayout& box, const rt::LayoutNode& node, const WidgetFor& widget_for, int stretch) {
    if (node.kind == Kind::space) {
        box.addStretch(1);
        return;
    }
    if (node.kind == Kind::grow && !node.children.empty()) {
        add_to_box(box, node.children.front(), widget_for, 1);
        return;
    }
    if (node.kind == Kind::control && box.direction() == QBoxLayout::LeftToRight && blank(node.control)) {
        if (QWidget* widget = widget_for(*node.control)) box.addItem(new BlankItem(widget));
        return;
    }
    Part part = build(node, widget_for);
    if (box.direction() == QBoxLayout::LeftToRight) stand_beside(part.widget);
    if (part.widget) box.addWidget(part.widget, stretch);
    if (part.layout) box.addLayout(part.layout, stretch);
}

QBoxLayout* box_of(const rt::LayoutNode& node, const WidgetFor& widget_for) {
    auto* box = node.kind == Kind::row ? static_cast<QBoxLayout*>(new ControlsRow)
                                       : static_cast<QBoxLayout*>(new ControlsColumn);
    box->setSpacing(node.kind == Kind::row ? 8 : 6);
    box->setContentsMargins(0, 0, 0, 0);
    // Forms side by side share the row's width; everything else keeps its own.
    for (const auto& child : node.children)
        add_to_box(*box, child, widget_for, node.kind == Kind::row && child.kind == Kind::form ? 1 : 0);
    return box;
}

QFormLayout* form_of(const rt::LayoutNode& node, const WidgetFor& widget_for) {
    auto* form = new ControlsForm;
    form->setContentsMargins(0, 0, 0, 0);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    for (std::size_t i = 0; i < node.children.size(); ++i) {
        // A caption or a frame of the window's own is its view; a text is a label of the layout's.
        rt::Control* caption = i < node.captions.size() ? node.captions[i] : nullptr;
        QWidget* label = caption ? widget_for(*caption) : nullptr;
        if (auto* frame = qobject_cast<QGroupBox*>(label)) {
            // A frame as a line's label takes the room a label of its text would, and stands where it does.
            frame->setProperty("label", true);
            stand_beside(frame);
            QLabel measure(frame->title());
            measure.setFont(frame->font());
            frame->setFixedWidth(measure.sizeHint().width());
        } else if (!label) {
            auto* text = new QLabel;
            text->setTextFormat(Qt::PlainText);
            text->setText(shown(i < node.labels.size() ? node.labels[i] : std::string()));
            label = text;
        }
        Part part = build(node.children[i], widget_for);
        if (part.widget) {
            form->addRow(label, part.widget);
            if (auto* text = qobject_cast<QLabel*>(label)) text->setBuddy(part.widget);
        } else if (part.layout) {
            form->addRow(label, part.layout);
        } else {
            form->addRow(label, new QWidget);
        }
    }
    return form;
}

Part build(const rt::LayoutNode& node, const WidgetFor& widget_for) {
    switch (node.kind) {
        case Kind::control:
            return {node.control ? widget_for(*node.control) : nullptr, nullptr};
        case Kind::space:
            return {};
        case Kind::grow:
            return node.children.empty() ? Part{} : build(node.children.front(), widget_for);
        case Kind::column:
        case Kind::row:
            return {nullptr, box_of(node, widget_for)};
        case Kind::form:
            return {nullptr, form_of(node, widget_for)};
    }
    return {};
}

}  // namespace

QLayout* build_layout(const rt::LayoutNode& root, const WidgetFor& widget_for) {
    Part part = build(root, widget_for);
    if (part.layout) return part.layout;
    auto* box = new ControlsColumn;
    if (part.widget) box->addWidget(part.widget, 1);
    return box;
}

}  // namespace desktop
