/*
 * Puts the host's windows, functions and shared objects into the registry under string names, so
 * that code which knows only a name can reach them. offer_host_services drives this: it registers
 * window factories and wrappers, and adds the grid definitions that windows look up by name when
 * they open. The wrappers forward to the plain functions here.
 */
#include "host/host_windows.h"

#include "common/functions.h"
#include "common/globals.h"
#include "host/grids/cash_grids.h"
#include "host/grids/query_grids.h"
#include "host/grids/trade_grids.h"
#include "host/login.h"
#include "host/lookups/client_query.h"
#include "host/lookups/lookup_window.h"
#include "host/offers/offer_grids.h"
#include "host/reports/reports.h"
#include "host/tooltip.h"
#include "runtime/values/text.h"
#include "runtime/windows/frame.h"

namespace host {

w_wait::w_wait() : Window("w_wait", rt::WindowType::popup) {
    set_title("请稍候");
    preferred_size = {340, 90};
    layout(rt::Column{rt::Space{}, st_1, rt::Space{}});
    // The text is chosen at open because the registered factory builds the window with no
    // argument; an empty parameter gives the general wait text.
    on("open", [this] { st_1.set_text(parameter().empty() ? "正在处理,请稍候....." : parameter()); });
}

std::string f_getdate(rt::DateControl& date) { return date.text(); }

void f_setdate(rt::DateControl& date, const std::string& text) { date.set_text(text); }

void f_window_init(rt::Window& window) {
    // A title set by the constructor wins, so a call on such a window changes nothing.
    if (!window.title().empty()) return;
    if (const rt::MenuEntry* entry = rt::frame().entry_for(window.class_name())) {
        // The last part of the caption becomes the title: "a/b" gives "b". A class with no menu
        // entry stays untitled.
        auto parts = rt::text::split(entry->caption, '/');
        if (!parts.empty()) window.set_title(parts.back());
    }
}

// SQLCA is offered through a shared_ptr whose deleter does nothing: the registry only borrows the
// global, and a default deleter would try to free an object that new did not make.
void offer_host_services(rt::Registry& registry) {
    registry.add_window("w_login", [] { return std::make_unique<w_login>(); });
    registry.add_window("w_wait", [] { return std::make_unique<w_wait>(); });
    offer(registry, fn::f_window_init, [](rt::Window& window) { f_window_init(window); });
    registry.add_function<std::string(rt::DateControl&)>("f_getdate", [](rt::DateControl& d) { return f_getdate(d); });
    registry.add_function<void(rt::DateControl&, const std::string&)>(
        "f_setdate", [](rt::DateControl& d, const std::string& text) { f_setdate(d, text); });
    offer_tooltip(registry);
    // The workbook's library reads the books through it and links to nothing of the host.
    registry.add_object<rt::sql::Transaction>("SQLCA", std::shared_ptr<rt::sql::Transaction>(&SQLCA, [](auto*) {}));
    offer_lookups(registry);
    offer_client_query(registry);
    add_document_grids();
    add_cash_grids();
    add_query_grids();
    add_report_grids();
    offer_reports(registry);
    add_offer_grids();
    offer_offer_lists(registry);
}

// The tooltip object, and its functions by name for the libraries, which see only the runtime.
void offer_tooltip(rt::Registry& registry) {
    // Each lambda copies this shared_ptr, so a width, colour or title set through one name reaches
    // the same object that of_add_tip and of_show_tip use.
    auto tip = std::make_shared<Tooltip>();
    registry.add_object<Tooltip>("guo_tooltip", tip);
    registry.add_function<void(long)>("guo_tooltip.of_set_tipwidth",
                                      [tip](long width) { tip->of_set_tipwidth(width); });
    registry.add_function<void(long)>("guo_tooltip.of_set_tipbkcolor",
                                      [tip](long colour) { tip->of_set_tipbkcolor(colour); });
    registry.add_function<void(long)>("guo_tooltip.of_set_tiptextcolor",
                                      [tip](long colour) { tip->of_set_tiptextcolor(colour); });
    registry.add_function<void(int, const std::string&)>(
        "guo_tooltip.of_set_tiptitle",
        [tip](int icon, const std::string& title) { tip->of_set_tiptitle(icon, title); });
    registry.add_function<int(rt::Control&, const std::string&, int)>(
        "guo_tooltip.of_add_tip", [tip](rt::Control& control, const std::string& text, int flags) {
            return tip->of_add_tip(control, text, flags);
        });
    registry.add_function<void(rt::Control&)>("guo_tooltip.of_show_tip",
                                              [tip](rt::Control& control) { tip->of_show_tip(control); });
}

}  // namespace host
