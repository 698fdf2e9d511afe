// The export run: checks, the workbook and its sheet, the collection, the bands in report order, the bordered
// block, the footer, the repeated title rows, the page setup and the file. A run that cannot finish writes
// nothing and leaves an existing file as it was.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <utility>

#include <unistd.h>

#include "qsheet/band_writer/band_plan.h"
#include "qsheet/export/answers.h"
#include "qsheet/export/exporter.h"
#include "qsheet/workbook/colors.h"
#include "qsheet/workbook/workbook.h"
#include "qsheet/worksheet/worksheet.h"
#include "runtime/datawindow/datastore.h"
#include "runtime/objects/registry.h"
#include "runtime/services/compound_file.h"
#include "runtime/windows/application.h"
#include "runtime/windows/datawindow.h"
#include "runtime/windows/message_box.h"

namespace qsheet {

namespace {

const char* const title = "提示";
const char* const cannot_write = "指定的文件路径不能写入数据,请检查!";

// Whether the target can be written, without touching it: an existing one must be a file that may be replaced,
// and a new file must be possible beside it.
bool writable(const std::string& file) {
    namespace fs = std::filesystem;
    if (file.empty()) return false;
    fs::path target(file);
    std::error_code error;
    if (fs::is_directory(target, error)) return false;
    if (fs::exists(target, error) && (!fs::is_regular_file(target, error) || ::access(file.c_str(), W_OK) != 0))
        return false;
    fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    fs::path probe = folder / (".stockbook-probe-" + std::to_string(std::random_device{}()));
    {
        std::ofstream out(probe, std::ios::binary);
        if (!out) return false;
    }
    fs::remove(probe, error);
    return true;
}

}  // namespace

TipWindow::TipWindow(std::string window_class, const std::string& text) : class_(std::move(window_class)) {
    if (class_.empty() || !rt::Registry::instance().has_window(class_)) return;
    // A wait window of that class left open by someone else is not ours to close.
    if (rt::find_window(class_)) return;
    open_ = rt::open(class_, text) != nullptr;
}

TipWindow::~TipWindow() {
    try {
        close();
    } catch (...) {
    }
}

void TipWindow::close() {
    if (!open_) return;
    open_ = false;
    if (rt::Window* window = rt::find_window(class_)) window->close();
}

n_cst_dw2excel::n_cst_dw2excel() = default;
n_cst_dw2excel::~n_cst_dw2excel() = default;

void n_cst_dw2excel::of_set_header_object(bool on, std::string name) {
    ib_header_object = on;
    is_header_object = std::move(name);
}

void n_cst_dw2excel::of_set_grid_objects(bool on, std::string first, std::string last) {
    ib_grid_by_objects = on;
    is_grid_first_object = std::move(first);
    is_grid_last_object = std::move(last);
}

void n_cst_dw2excel::of_set_tolerance(long vertical, long horizontal) {
    if (vertical > 0) il_tolerance_v = vertical;
    if (horizontal > 0) il_tolerance_h = horizontal;
}

void n_cst_dw2excel::of_set_tip(std::string window_class, std::string text) {
    is_tip_window = std::move(window_class);
    is_tip_text = std::move(text);
}

std::string n_cst_dw2excel::describe(const std::string& request) const { return idw_source->describe(request); }

std::string n_cst_dw2excel::of_evaluate(std::string_view expression, long row) const {
    return of_evaluate_ds(*idw_source, expression, row);
}

std::string n_cst_dw2excel::of_evaluate_ds(const rt::dw::DataStore& store, std::string_view expression,
                                           long row) const {
    // Evaluated as written: quotes at its ends belong to its literals ('a' + x + 'b' is one expression).
    std::string e = trim_blanks(expression);
    if (auto tab = e.find('\t'); tab != std::string::npos) e = e.substr(tab + 1);
    try {
        return store.evaluate(e, row).as_text().value_or("");
    } catch (const std::exception&) {
        return "";
    }
}

// The group levels, and which of them start a new page. A single level that does loses its group bands, for
// this export and the later ones.
int n_cst_dw2excel::of_find_group_newpages() {
    std::string bands = describe("datawindow.bands");
    int count = 0;
    for (auto at = bands.find("header."); at != std::string::npos; at = bands.find("header.", at + 1)) ++count;
    if (count < 1) return count;
    const auto& groups = idw_source->definition().groups;
    if (ib_group_newpage.size() < groups.size()) ib_group_newpage.resize(groups.size(), false);
    for (const auto& g : groups)
        if (g.level >= 1) ib_group_newpage[static_cast<std::size_t>(g.level - 1)] = g.newpage;
    if (count == 1 && !ib_group_newpage.empty() && ib_group_newpage[0]) ib_group_bands = false;
    return count;
}

void n_cst_dw2excel::start_run() {
    tables = Tables{};
    plans_.clear();
    report_layouts_.clear();
    merged_.clear();
    runs_.clear();
    colourings_.clear();
    inv_cell = nullptr;
    il_grid_firstrow = il_grid_lastrow = il_detail_firstrow = 0;
    il_lastcol = 0;
    ib_sparse = false;
    ib_too_many_rows = false;
    header_fixed_ = false;
    is_last_band.clear();
}

void n_cst_dw2excel::finish_run() {
    // A run that stopped early leaves no measuring text on the caller's window either.
    of_close_measure();
    plans_.clear();
    report_layouts_.clear();
    inv_cell = nullptr;
    inv_worksheet = nullptr;
    inv_workbook.reset();
    tables = Tables{};
}

int n_cst_dw2excel::of_export(const rt::dw::DataStore* source, const std::string& file_name) {
    return export_rows(source, nullptr, file_name);
}

int n_cst_dw2excel::of_export(const rt::DataWindow* grid, const std::string& file_name) {
    return export_rows(grid, grid, file_name);
}

int n_cst_dw2excel::export_rows(const rt::dw::DataStore* source, const rt::Control* control,
                                const std::string& file_name) {
    if (!source) {
        rt::message_box(title, "数据窗口未指定或数据窗口已被关闭!");
        return -1;
    }
    std::error_code error;
    if (std::filesystem::exists(file_name, error)) {
        std::string question = "文件 " + file_name + " 已经存在,是否继续?";
        if (rt::message_box(title, question, rt::Icon::question, rt::Buttons::yes_no) != 1) return -1;
    }
    if (!writable(file_name)) {
        rt::message_box(title, cannot_write);
        return -1;
    }
    idw_source = source;
    idw_control = control;
    writing_ = source;
    start_run();
    inv_workbook = std::make_unique<n_qsheet_workbook>();
    if (inv_workbook->of_open(file_name) < 0) {
        finish_run();
        return -1;
    }
    TipWindow wait(trim_blanks(is_tip_window), is_tip_text);
    int result = -1;
    try {
        result = run(file_name, wait);
    } catch (...) {
        // An error on the way leaves the caller's window as it found it all the same.
        finish_run();
        throw;
    }
    finish_run();
    return result;
}

// Everything between the opened workbook and the finished file. The wait window goes before any message.
int n_cst_dw2excel::run(const std::string& file_name, TipWindow& wait) {
    auto refuse = [&](const char* message) {
        if (inv_workbook->iole_storage) inv_workbook->iole_storage->discard();
        wait.close();
        if (message) rt::message_box(title, message);
        return -1;
    };
    inv_worksheet = inv_workbook->of_add_worksheet();
    inv_colors = std::make_unique<n_dwr_colors>();
    inv_colors->inv_workbook = inv_workbook.get();
    int levels = of_find_group_newpages();
    if (!of_collect()) return refuse(nullptr);
    set_column_widths();
    if (!write_bands(levels)) return refuse("报表的行数不能大于65536行,生成文件失败!");
    page_setup();
    if (inv_workbook->of_close() < 0) return refuse(cannot_write);
    wait.close();
    tell_finished(file_name);
    return 1;
}

void n_cst_dw2excel::set_column_widths() {
    std::vector<const ObjectRow*> columns;
    for (const ObjectRow& c : tables.columns) columns.push_back(&c);
    std::stable_sort(columns.begin(), columns.end(),
                     [](const ObjectRow* a, const ObjectRow* b) { return a->startcol < b->startcol; });
    for (const ObjectRow* c : columns) {
        double width = static_cast<double>(from_report_units(static_cast<double>(c->width), is_units, Axis::x)) / 30.0;
        if (width > 0) inv_worksheet->of_set_column_width(c->startcol - 1, width);
    }
}

}  // namespace qsheet
