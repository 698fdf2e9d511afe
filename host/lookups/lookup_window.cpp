#include "host/lookups/lookup_window.h"

#include <memory>
#include <string>

#include "common/functions.h"
#include "common/globals.h"
#include "runtime/objects/registry.h"
#include "runtime/windows/application.h"
#include "runtime/windows/controls.h"
#include "runtime/windows/datawindow.h"
#include "runtime/windows/layout.h"
#include "runtime/windows/window.h"

namespace host {
namespace {

const Lookup lookups[] = {
    {"w_spmc_query", "选择商品", "dw_spmc_query", "spmc"},
    {"w_gysml_query", "选择往来单位", "dw_gysml_query", "khmc"},
    {"w_sptm_query", "选择条码", "dw_sptm_query", "sptm"},
    {"w_spsj_query", "选择销售价格", "dw_spsj_query", "price"},
    {"w_spjj_query", "选择进货价格", "dw_spjj_query", "price"},
};

// The caller's control that takes the choice: the one its parameter names after the point, else
// the one the operator was in when asking (a partner box, or a grid at the cell that asked).
rt::Control* target_of(const std::string& parameter) {
    const auto point = parameter.find('.');
    rt::Window* caller = rt::find_window(std::string_view(parameter).substr(0, point));
    if (!caller) return nullptr;
    return point == std::string::npos ? caller->focused() : caller->find(std::string_view(parameter).substr(point + 1));
}

// A cell takes the choice as typed text accepted at once; a box takes it as a pick from its list,
// which raises `selectionchanged` and never `modified` (that would start the search again).
void enter_choice(rt::Control* target, const std::string& choice) {
    if (auto* grid = dynamic_cast<rt::DataWindow*>(target)) {
        grid->set_text(choice);
        grid->accept_text();
    } else if (auto* box = dynamic_cast<rt::DropDownListBox*>(target)) {
        box->choose(choice);
    }
}

class LookupWindow : public rt::Window {
  public:
    explicit LookupWindow(const Lookup& lookup)
        : Window(std::string(lookup.window), rt::WindowType::response), l_(lookup) {
        set_title(std::string(l_.title));
        preferred_size = {640, 420};
        cb_1.set_text("选择");
        cb_2.set_text("取消");
        cb_1.is_default = true;
        cb_2.is_cancel = true;
        on("open", [this] { open(); });
        // Enter and the button choose the row the operator is on, however it was reached; a double
        // click chooses the row it was on.
        cb_1.on("clicked", [this] { choose(dw_1.get_row()); });
        cb_2.on("clicked", [this] { close(); });
        dw_1.on("doubleclicked", [this] { choose(dw_1.get_clicked_row()); });
        using namespace rt;
        layout(Column{Grow{dw_1}, Row{Space{}, cb_1, cb_2}});
    }

    rt::DataWindow dw_1{*this, "dw_1"};
    rt::Button cb_1{*this, "cb_1"};
    rt::Button cb_2{*this, "cb_2"};

  private:
    void open() {
        fn::f_window_init(*this);
        dw_1.set_dataobject(l_.grid);
        dw_1.set_trans_object(SQLCA);
        dw_1.retrieve({gstr_parm.parm1});
        if (dw_1.row_count() > 0) dw_1.scroll_to_row(1);
        dw_1.set_focus();
    }

    void choose(long row) {
        if (row < 1 || row > dw_1.row_count()) return;
        const std::string choice = dw_1.get_item(row, l_.choice).display();
        rt::Control* target = target_of(parameter());
        close();
        enter_choice(target, choice);
    }

    const Lookup& l_;
};

}  // namespace

void offer_lookups(rt::Registry& registry) {
    for (const Lookup& lookup : lookups)
        registry.add_window(std::string(lookup.window), [&lookup] { return std::make_unique<LookupWindow>(lookup); });
}

}  // namespace host
