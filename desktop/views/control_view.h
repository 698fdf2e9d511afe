// A Qt widget as a view of one control of the runtime. The control holds the state and the rules;
// the view copies the state into its widget when the control says it changed, and hands the
// operator's clicks, typing and keys to the control's input functions. A view decides nothing.
#pragma once

#include <QComboBox>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

#include "runtime/windows/control.h"

namespace rt {
class DataWindow;
}

namespace desktop {

class ListCombo;

class ControlView : public QObject {
    Q_OBJECT
  public:
    // Takes the widget (made by the subclass, not yet shown) and starts listening to the control.
    ControlView(rt::Control& control, QWidget* widget);
    ~ControlView() override;
    ControlView(const ControlView&) = delete;
    ControlView& operator=(const ControlView&) = delete;

    rt::Control& control() const { return control_; }
    QWidget* widget() const { return widget_; }
    // The widget that takes the keyboard (an edit inside a combined widget, say).
    virtual QWidget* focus_widget() const { return widget_; }
    // Copies the whole state of the control into the widget.
    void refresh_all();
    // The control is going away: stop listening before it does.
    virtual void detach();
    // Puts the keyboard focus in the widget where the control has it.
    void show_focus() { copy_focus(); }
    // What the operator typed that the control hears of only on leaving (a date) goes to it now.
    virtual void hand_over() {}

  protected:
    // The control has gone or is going: whatever of the widget still reads it lets go (a table's
    // model, which Qt may still ask while the widget waits to be deleted).
    virtual void released() {}
    // Copies one kind of change; the base handles visibility, enabling, colours, tips and focus.
    virtual void refresh(rt::Change what);
    // The tip shown over the widget: the control's own.
    virtual QString tip() const;
    // The view has just put the keyboard in `target` where the control moved the focus (Tab,
    // Enter, `SetFocus`): an edit selects its text here, so what the clerk types replaces it.
    virtual void focus_given(QWidget* target);
    // The operator put the focus in `watched` (a click, Tab): the control hears of it.
    virtual void operator_focus(QObject* watched);
    // A key the operator pressed in the widget; answers true where the runtime takes it.
    virtual bool key(int qt_key, Qt::KeyboardModifiers modifiers);
    bool eventFilter(QObject* watched, QEvent* event) override;
    // While true the widget is being set from the control, so its signals are not the operator's;
    // also once the view is detached, when nothing may reach the control any more.
    bool copying() const { return copying_ || !token_; }
    // The control has gone or is going: the widget, waiting to be deleted, reads nothing of it.
    bool detached() const { return !token_; }
    // Runs an update of the widget with its signals muted.
    template <class F>
    void copy(F&& update) {
        bool was = copying_;
        copying_ = true;
        update();
        copying_ = was;
    }
    // Watches a further child widget for focus and keys.
    void watch(QWidget* child);
    // The runtime is about to move the focus for a key: Qt never learns that the keyboard moved it,
    // and a button reached so would show no focus frame unless its window is told.
    void keyboard_moves(rt::Key key);
    // The combo's list is the control's own (a drop-down box's, or a grid's current cell's): a list
    // that Qt opens or closes by itself opens or closes there, after `entering` has put the focus
    // where the list belongs, and the keys pressed in it go there.
    void hand_list(ListCombo& combo, std::function<void()> entering = {});

  private:
    void copy_focus();
    rt::Control& control_;
    QPointer<QWidget> widget_;
    int token_ = 0;
    bool copying_ = false;
};

// The drop-down box of a drop-down box, of a grid's cell or of a form field. The control opens and
// closes its list (F4, Alt+Down) and chooses in it: the keys pressed in the open list go to the
// control, and the box tells when Qt opened the list by itself (a click on its arrow) or closed it
// (a click beside it, Escape in it).
class ListCombo : public QComboBox {
  public:
    explicit ListCombo(QWidget* parent = nullptr);
    std::function<void()> on_shown;
    std::function<void()> on_hidden;
    // A key pressed in the open list, as the runtime names it.
    std::function<void(rt::Key)> on_list_key;
    void showPopup() override;
    void hidePopup() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Shows the box's list while the control has it open, highlighted on the item it stands on, or on
// none while it stands on none, and hides it once the control has closed it.
void follow_list(QComboBox& combo, bool open, int choice);
void follow_list(QComboBox& combo, rt::DataWindow& grid);

// Whether a drop-down box's `activated` is the operator's pick: a box that takes free text also
// reports it when the focus leaves its edit holding the text of an item, and leaving is no pick.
bool picked_in(const QComboBox& combo);

// Makes the view for the control, of its kind; its widget is a child of `parent`.
ControlView* make_view(rt::Control& control, QWidget* parent);

// The runtime's name of a key, or rt::Key::none for one it does not act on.
rt::Key runtime_key(int qt_key, Qt::KeyboardModifiers modifiers);
// The runtime's name of one of the frame's own keys (F6, F10, Ctrl+L, Ctrl+Q, Ctrl+E, Ctrl+P,
// Ctrl+F4), which no control acts on; rt::Key::none for any other.
rt::Key frame_runtime_key(int qt_key, Qt::KeyboardModifiers modifiers);
// A colour of the runtime (red + 256 × green + 65536 × blue) as Qt's.
QColor qt_colour(rt::Colour colour);
// Text for a widget that reads '&' as a shortcut mark: shown as it stands.
QString literal_caption(const std::string& text);

}  // namespace desktop
