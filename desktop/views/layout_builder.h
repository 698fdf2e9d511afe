// Turns the runtime's layout tree (columns, rows, forms, a growing part, stretches) into Qt
// layouts of the controls' views, so that a window fits what it holds and resizes with its frame.
#pragma once

#include <QBoxLayout>
#include <QFormLayout>
#include <QLayout>
#include <functional>

#include "runtime/windows/layout.h"

namespace desktop {

// Gives the widget of a control's view (made on first call), or null for none.
using WidgetFor = std::function<QWidget*(rt::Control&)>;

// The layout of the whole tree.
QLayout* build_layout(const rt::LayoutNode& root, const WidgetFor& widget_for);

// A control that changes what it shows while every size its window's layout reads of it stays as
// it was (a figure of as many digits as before) is only drawn anew where it stands: laying the
// window out again would put every control back where it already is. While such a change is made
// the layouts of the controls let the control's call for a new layout go unheard; the control asks
// for one itself once it finds that a size did change.
class SizesKept {
  public:
    SizesKept() { ++depth_; }
    ~SizesKept() { --depth_; }
    SizesKept(const SizesKept&) = delete;
    SizesKept& operator=(const SizesKept&) = delete;
    static bool held() { return depth_ > 0; }

  private:
    static inline int depth_ = 0;
};

// A Qt layout of a window's controls, which hears no call for a new layout while sizes are kept.
template <class Layout>
class ControlsLayout : public Layout {
  public:
    using Layout::Layout;
    void invalidate() override {
        if (!SizesKept::held()) Layout::invalidate();
    }
};
using ControlsColumn = ControlsLayout<QVBoxLayout>;
using ControlsRow = ControlsLayout<QHBoxLayout>;
using ControlsForm = ControlsLayout<QFormLayout>;

}  // namespace desktop
