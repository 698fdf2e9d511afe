// The view of a tab control: one Qt tab per page, each page's controls laid out by its tree, or
// stacked in creation order with its grids taking the spare room.
#include <QTabWidget>
#include <QVBoxLayout>

#include "desktop/views/control_view.h"
#include "desktop/views/layout_builder.h"
#include "desktop/views/views.h"
#include "runtime/windows/controls.h"

namespace desktop {
namespace {

// Decides which controls share the spare height of a stacked page: these kinds get stretch 1, the
// others stretch 0.
bool grows(const rt::Control& control) {
    return control.kind() == rt::ControlKind::grid || control.kind() == rt::ControlKind::multi_line_edit ||
           control.kind() == rt::ControlKind::tab;
}

class TabView : public ControlView {
  public:
    TabView(rt::Tab& tab, QWidget* parent) : ControlView(tab, new QTabWidget(parent)), tab_(tab) {
        auto* tabs = static_cast<QTabWidget*>(widget());
        // Pages are added to the tabs and to pages_ in the same pass, so one index counted from 0
        // serves both; the click handler and refresh rely on that.
        for (rt::TabPage* page : tab.pages()) {
            auto* holder = new QWidget;
            holder->setObjectName(QString::fromStdString(page->name()));
            // The caption stays empty until refresh_all at the end of the constructor fills it in.
            tabs->addTab(holder, QString());
            pages_.push_back(page);
            if (page->layout_tree()) {
                holder->setLayout(build_layout(*page->layout_tree(), [holder](rt::Control& control) -> QWidget* {
                    ControlView* view = make_view(control, holder);
                    return view ? view->widget() : nullptr;
                }));
                // The holder already has its layout from the tree, and a widget takes only one.
                continue;
            }
            auto* column = new ControlsColumn(holder);
            bool any_grows = false;
            for (rt::Control* control : page->controls()) {
                ControlView* view = make_view(*control, holder);
                if (!view) continue;
                column->addWidget(view->widget(), grows(*control) ? 1 : 0);
                any_grows = any_grows || grows(*control);
            }
            // With nothing to grow, the stretch takes the spare height, so the controls stay
            // together at the top.
            if (!any_grows) column->addStretch(1);
        }
        // Qt reports index -1 for a click beside the tabs, so the index is checked before it
        // reaches pages_. The refresh runs in either case.
        connect(tabs, &QTabWidget::tabBarClicked, this, [this](int index) {
            if (!copying() && index >= 0 && static_cast<std::size_t>(index) < pages_.size())
                pages_[static_cast<std::size_t>(index)]->user_click();
            refresh(rt::Change::page);
        });
        refresh_all();
    }

  protected:
    // Captions and visibility of all pages are read again whatever has changed, since what matters
    // only to the base class.
    void refresh(rt::Change what) override {
        ControlView::refresh(what);
        auto* tabs = static_cast<QTabWidget*>(widget());
        for (std::size_t i = 0; i < pages_.size(); ++i) {
            tabs->setTabText(static_cast<int>(i), literal_caption(pages_[i]->text()));
            tabs->setTabVisible(static_cast<int>(i), pages_[i]->visible());
        }
        // The control counts its pages from 1 and Qt from 0: a selected_index of 3 shows tab 2. At
        // 0 or below, Qt's current tab is left alone.
        if (tab_.selected_index() > 0 && tabs->currentIndex() != tab_.selected_index() - 1)
            copy([&] { tabs->setCurrentIndex(tab_.selected_index() - 1); });
    }

  private:
    rt::Tab& tab_;
    std::vector<rt::TabPage*> pages_;
};

}  // namespace

// The cast is unchecked, so the control passed in must really be an rt::Tab.
ControlView* make_tab_view(rt::Control& control, QWidget* parent) {
    return new TabView(static_cast<rt::Tab&>(control), parent);
}

}  // namespace desktop
