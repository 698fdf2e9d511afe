// The views of every kind of control, made by kind.
#pragma once

#include <QWidget>

namespace rt {
class Control;
}

namespace desktop {

class ControlView;

ControlView* make_plain_view(rt::Control& control, QWidget* parent);
ControlView* make_tab_view(rt::Control& control, QWidget* parent);
ControlView* make_grid_view(rt::Control& control, QWidget* parent);
// A one-record grid (a freeform definition) as a form.
ControlView* make_form_view(rt::Control& control, QWidget* parent);
ControlView* make_self_drawn_view(rt::Control& control, QWidget* parent);

}  // namespace desktop
