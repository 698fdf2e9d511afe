#include "system/print_choice/print_choice.h"

#include <string>

#include "common/functions.h"
#include "runtime/objects/registry.h"
#include "runtime/windows/application.h"
#include "runtime/windows/controls.h"
#include "runtime/windows/layout.h"
#include "runtime/windows/window.h"

namespace {

// The key names the window that asks, optionally with a point and a control. A report of the
// host prints its sales through its own event; every other window prints its saved document.
struct Target {
    std::string window;
    std::string event;
};

Target target_of(const std::string& key) {
    if (key == "w_report_in_ex.dw_4") return {"w_report_in_ex", "printxsa4"};
    return {key.substr(0, key.find('.')), "printa4"};
}

class w_printchoose : public rt::Window {
  public:
    w_printchoose() : Window("w_printchoose", rt::WindowType::response) {
        set_title("打印");
        preferred_size = {300, 200};
        cb_3.set_text("确定");
        cb_4.set_text("取消");
        cb_3.is_default = true;
        cb_4.is_cancel = true;
        cbx_1.set_text("A4 纸打印单据");
        cbx_2.set_text("打印后预览");
        cbx_3.set_text("打印两份");
        on("open", [this] {
            fn::f_window_init(*this);
            cbx_1.set_checked(true);
            cb_3.set_focus();
        });
        cb_3.on("clicked", [this] { confirm(); });
        cb_4.on("clicked", [this] { close(); });
        using namespace rt;
        // The frame shows nothing of its own: it stands after the stretch, in the room it leaves.
        layout(Column{cbx_1, cbx_2, cbx_3, Row{Space{}, gb_1, cb_3, cb_4}});
        tab_as_laid_out();
    }

    rt::Button cb_4{*this, "cb_4"};
    rt::Button cb_3{*this, "cb_3"};
    rt::CheckBox cbx_3{*this, "cbx_3"};
    rt::CheckBox cbx_2{*this, "cbx_2"};
    rt::CheckBox cbx_1{*this, "cbx_1"};
    rt::GroupBox gb_1{*this, "gb_1"};

  private:
    // The window that asked prints before this one closes; when it has gone meanwhile, nothing prints.
    void confirm() {
        if (cbx_1.checked()) {
            const Target target = target_of(parameter());
            if (rt::Window* caller = rt::find_window(target.window)) caller->trigger(target.event);
        }
        close();
    }
};

}  // namespace

void offer_print_choice(rt::Registry& registry) {
    registry.add_window("w_printchoose", [] { return std::make_unique<w_printchoose>(); });
}
