// The line checks read a saving window through its grid and its partner box.
#include <stdexcept>

#include "common/functions.h"
#include "coredocs/document_functions/line_checks.h"
#include "coredocs/document_functions/offer.h"
#include "runtime/windows/datawindow.h"
#include "runtime/windows/window.h"

namespace line_checks {
namespace {

class WindowLines : public Lines {
  public:
    WindowLines(rt::Window& window, rt::DataWindow& dw) : window_(window), dw_(dw) {}

    std::string window_class() const override { return window_.class_name(); }
    // The window's own line grid counts the lines; callers pass that same grid as `dw`. Lines that
    // a filter hides are stored too, so they are checked too, numbered after the shown ones.
    long line_count() const override {
        auto* own = dynamic_cast<rt::DataWindow*>(window_.find("dw_1"));
        const rt::DataWindow& lines = own ? *own : dw_;
        return lines.row_count() + lines.filtered_count();
    }
    long current_row() const override { return dw_.get_row(); }
    std::optional<std::string> text(long row, int column) const override {
        return shown(row) ? dw_.get_item_string(row, column) : dw_.get_item_string(hidden(row), column, filtered);
    }
    rt::Num number(long row, int column) const override {
        return shown(row) ? dw_.get_item_decimal(row, column) : dw_.get_item_decimal(hidden(row), column, filtered);
    }
    std::optional<std::string> partner() const override {
        const rt::Control* box = window_.find("ddlb_1");
        if (!box) throw std::logic_error(window_.class_name() + " 没有 ddlb_1");
        return box->text();
    }

  private:
    static constexpr rt::dw::Buffer filtered = rt::dw::Buffer::filter;
    bool shown(long row) const { return row <= dw_.row_count(); }
    long hidden(long row) const { return row - dw_.row_count(); }

    rt::Window& window_;
    rt::DataWindow& dw_;
};

}  // namespace
}  // namespace line_checks

void offer_line_checks(rt::Registry& registry) {
    offer(registry, fn::f_save_text, [](rt::Window* window, rt::DataWindow* dw) -> std::string {
        if (!window || !line_checks::rule_set_for(window->class_name())) return "yes";
        if (!dw) throw std::invalid_argument("f_save_text: 没有要检查的数据窗口");
        const line_checks::WindowLines lines(*window, *dw);
        return line_checks::save_text(&lines);
    });
}
