/*
 * Drives the program's windows without a screen: an action of a scenario becomes a direct call of
 * a control's `user_` method or a call sent through `rt::dispatch`, and a reading comes straight
 * from the objects. `attach` installs a backend whose callbacks pass message boxes, modal windows
 * and file requests to the waiter, and `detach` takes it out again. Between the two, the driver
 * keeps a plain pointer to the backend, from which the last print is read. Where an action lands
 * on no cell, the grid is told row 0 and an empty column name.
 */
#include <algorithm>
#include <memory>
#include <utility>

#include "driver.h"
#include "runtime/datawindow/band_plan.h"
#include "runtime/windows/application.h"
#include "runtime/windows/controls.h"
#include "runtime/windows/frame.h"
#include "runtime/windows/headless.h"
#include "runtime/windows/window.h"

namespace scenario {
namespace {

class Headless : public Driver {
  public:
    void attach(Waiter& waiter) override {
        auto made = std::make_unique<rt::HeadlessBackend>();
        // The callbacks hold the waiter by reference, so it has to live for as long as this
        // backend can call them.
        made->on_box = [&waiter](const rt::MessageRequest& request) { return waiter.box_shown(request); };
        made->on_modal = [&waiter](rt::Window& window) { waiter.modal_running(window); };
        made->on_file = [&waiter](const rt::FileRequest& request) { return waiter.file_asked(request); };
        // Taken before the move: after the next line `made` is empty and the backend belongs to
        // the runtime.
        backend_ = made.get();
        rt::set_backend(std::move(made));
    }

    void detach() override {
        rt::set_backend(nullptr);
        // Cleared so that `last_print` answers none instead of reading a backend that is no longer
        // installed.
        backend_ = nullptr;
    }

    void click(rt::Control& control) override { control.user_click(); }
    void click_cell(rt::DataWindow& grid, long row, const std::string& column) override {
        grid.user_click(row, column);
    }
    // A grid double-clicked where it has no cell hears a click first, as on the screen.
    void double_click(rt::Control& control) override {
        if (auto* grid = dynamic_cast<rt::DataWindow*>(&control))
            grid->user_double_click(0, "");
        else
            control.user_double_click();
    }
    void double_click_cell(rt::DataWindow& grid, long row, const std::string& column) override {
        grid.user_double_click(row, column);
    }
    void type(rt::Control& control, const std::string& text) override { control.user_type(text); }
    void type_cell(rt::DataWindow& grid, long row, const std::string& column, const std::string& text) override {
        grid.user_type(row, column, text);
    }
    void pick(rt::Control& control, const std::string& item) override { control.user_pick(item); }
    void pick_cell(rt::DataWindow& grid, long row, const std::string& column, const std::string& item) override {
        grid.user_pick(row, column, item);
    }
    void point(rt::DataWindow& grid, rt::DataWindow::Pointer over, long row, const std::string& column) override {
        grid.user_point(over, row, column);
    }
    // A press on nothing in a grid is a click on no row and no column, wherever it lands; a
    // one-record form hears none between its fields.
    void press_empty(rt::DataWindow& grid, Empty) override {
        if (grid.definition().style != rt::dw::Style::freeform) grid.user_click(0, "");
    }
    // The number beside a row is the row's: a click on it in the cursor's column, else the first shown.
    void press_number(rt::DataWindow& grid, long row) override {
        std::string column = grid.get_column_name();
        const auto& columns = grid.definition().columns;
        // The cursor's column serves only if it is visible. With the cursor in a hidden `id` and a
        // visible `spmc` after it, the click goes to `spmc`; with no visible column at all, the
        // name stays as the cursor gave it.
        if (column.empty() ||
            std::ranges::none_of(columns, [&](const auto& c) { return c.visible && c.name == column; }))
            for (const auto& c : columns)
                if (c.visible) {
                    column = c.name;
                    break;
                }
        grid.user_click(row, column);
    }
    void key(rt::Window& window, rt::Key key) override { window.user_key(key); }
    void frame_key(rt::Key key) override {
        // Ctrl+F4 is the close box of the window in front.
        if (key == rt::Key::ctrl_f4)
            rt::dispatch([] {
                // The window in front is looked up when the dispatched call runs; with no window
                // open the key does nothing.
                if (rt::Window* front = rt::front_window()) front->user_close();
            });
        // Ctrl+Q leaves, each open window asked first.
        if (key == rt::Key::ctrl_q) rt::dispatch([] { rt::close_all(); });
        if (key == rt::Key::ctrl_e || key == rt::Key::ctrl_p)
            rt::dispatch([key] {
                // Both commands work on the frame's current grid, and without one neither key has
                // an effect.
                if (rt::DataWindow* grid = rt::frame().current_grid())
                    rt::frame().run_command(key == rt::Key::ctrl_e ? "export" : "print", *grid);
            });
    }
    void hold(rt::Key) override {}  // no screen repeats a key: the runner asks for one first
    void keys(rt::Window& window, const std::string& text) override {
        // With no control focused the cast gives null as well, so neither branch runs and the text
        // goes nowhere. A grid takes the text in the cell at its cursor.
        rt::Control* focused = window.focused();
        if (auto* grid = dynamic_cast<rt::DataWindow*>(focused))
            grid->user_type(grid->get_row(), grid->get_column_name(), text);
        else if (focused)
            focused->user_type(text);
    }
    void close(rt::Window& window) override { window.user_close(); }
    void choose(const rt::MenuEntry& entry) override {
        rt::dispatch([&] { rt::frame().choose(entry); });
    }
    void open(const std::string& class_name, const std::string& parameter) override {
        rt::dispatch([&] { rt::open(class_name, parameter); });
    }
    void tick(rt::Window& window) override { window.user_tick(); }

    std::string text(rt::Control& control) override {
        // Boxes and radio buttons are read by their state, not their label, so a case compares
        // them with Y or N.
        if (auto* box = dynamic_cast<rt::CheckBox*>(&control)) return box->checked() ? "Y" : "N";
        if (auto* radio = dynamic_cast<rt::RadioButton*>(&control)) return radio->checked() ? "Y" : "N";
        return control.text();
    }
    rt::Value cell(rt::DataWindow& grid, long row, const std::string& column) override {
        // The item's value itself, not its formatted display; `shown_text` gives the latter.
        return grid.get_item(row, column);
    }
    std::string shown_text(rt::DataWindow& grid, long row, const std::string& column) override {
        // Pending text stands only in the cell at the cursor, so row and column must both match
        // before it takes precedence over the formatted value.
        if (grid.pending_text() && row == grid.get_row() && column == grid.get_column_name())
            return *grid.pending_text();
        return grid.display_text(row, column);
    }
    bool focused(rt::Control& control) override { return control.has_focus(); }
    std::string focus_holder(rt::Window& front) override {
        rt::Control* at = front.focused();
        return at ? at->path() : "no control";
    }
    // Shown to the operator: visible itself, and so is what holds it (a page only while selected).
    bool shown(rt::Control& control) override {
        if (!control.visible()) return false;
        // The climb ends where the parent is no control. A button on a page that is not selected
        // counts as hidden here, though its own visible flag is set.
        rt::Control* holder = control.parent().as_control();
        if (!holder) return true;
        if (auto* page = dynamic_cast<rt::TabPage*>(holder); page && !page->showing()) return false;
        return shown(*holder);
    }
    long count(rt::Control& control) override {
        if (auto* grid = dynamic_cast<rt::DataWindow*>(&control)) return grid->row_count();
        if (auto* box = dynamic_cast<rt::DropDownListBox*>(&control)) return box->total_items();
        // Tells a control that has no rows from an empty one, which gives 0; `Runner::rows` fails
        // on a negative count.
        return -1;
    }
    // The summary band's shown totals, in the order they stand.
    std::vector<std::string> totals(rt::DataWindow& grid) override {
        const rt::dw::Definition& definition = grid.definition();
        // Each total is kept with its x position, since the definition may list the objects in
        // another order than they stand: totals at 900 and 300 are read as 300, then 900.
        std::vector<std::pair<int, std::string>> placed;
        for (const rt::dw::Object& object : definition.objects)
            if (object.band == "summary" && object.type == rt::dw::ObjectType::compute &&
                rt::dw::shown(definition, object))
                placed.emplace_back(object.number("x"), grid.display_text(0, object.name));
        // Stable, so totals at the same x keep the order of the definition.
        std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<std::string> texts;
        for (auto& [x, text] : placed) texts.push_back(std::move(text));
        return texts;
    }
    const rt::print::Document* last_print() override {
        // Points into the backend's own list, so the caller must not keep it past another print or
        // `detach`.
        return backend_ && !backend_->printed.empty() ? &backend_->printed.back() : nullptr;
    }
    void shot(const std::filesystem::path&) override {}

  private:
    // Not owned; null before `attach` and after `detach`.
    rt::HeadlessBackend* backend_ = nullptr;
};

}  // namespace

std::unique_ptr<Driver> headless_driver() { return std::make_unique<Headless>(); }

}  // namespace scenario
