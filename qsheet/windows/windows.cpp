/*
 * Builds three windows and offers them, with the grid export, through the registry. The
 * constructors lay out controls and hook handlers; what depends on how a window was opened, such
 * as its parameter or the SQLCA connection, is read in the "open" handler. The sample window calls
 * GridExport directly and passes its wait window by name, so that name must match the one
 * offer_export registers.
 */
#include "qsheet/windows/windows.h"

#include <memory>

#include "qsheet/export/exporter.h"
#include "runtime/datawindow/builder.h"
#include "runtime/objects/registry.h"
#include "runtime/sql/transaction.h"
#include "runtime/values/clock.h"
#include "runtime/windows/backend.h"

namespace qsheet {

namespace {

constexpr const char* wait_text = "正在生成Excel文件,请稍候.....";

// The wait window's grid: two texts that both show the wait text.
rt::dw::Definition tip_grid(const std::string& text) {
    rt::dw::Definition d;
    d.name = "d_tipsabc";
    d.style = rt::dw::Style::freeform;
    d.bands = {{"header", 0, {}}, {"detail", 48, {}}, {"summary", 0, {}}, {"footer", 0, {}}};
    // With a height of 18 the first text covers 4 to 22 and the second 26 to 44, so both fit in
    // the detail band of 48.
    for (auto [name, y] : {std::pair{"st_text1", 4}, {"st_text", 26}}) {
        rt::dw::Object o;
        o.name = name;
        o.band = "detail";
        o.set("x", "4");
        o.set("y", std::to_string(y));
        o.set("width", "320");
        o.set("height", "18");
        o.set("alignment", "2");
        o.set("text", text);
        d.objects.push_back(std::move(o));
    }
    return d;
}

// The sample window's grid: the goods list, with no cost in it.
rt::dw::Definition sample_grid() {
    using rt::dw::ColumnType;
    // The columns follow the order of the select list; a column added to one belongs in the other
    // at the same place.
    return rt::dw::build(
        {.name = "d_qsheet_sample",
         .query = "select spbh, spmc, ggxh, splb, spdw, spsj1 from commod order by spmc",
         .columns = {{.name = "spbh", .heading = "编号"},
                     {.name = "spmc", .heading = "商品名称", .width = 160},
                     {.name = "ggxh", .heading = "规格型号"},
                     {.name = "splb", .heading = "类别"},
                     {.name = "spdw", .heading = "单位", .width = 48},
                     {.name = "spsj1", .type = ColumnType::decimal, .heading = "零售价", .format = "0.00"}},
         .title = "商品目录"});
}

}  // namespace

w_tipsabc::w_tipsabc() : Window("w_tipsabc", rt::WindowType::popup) {
    set_title("请稍候");
    preferred_size = {340, 110};
    st_1.set_text("正在处理,请稍候.....");
    layout(rt::Column{rt::Grow{dw_1}, st_1});
    // The label is settled first because the grid copies its text: with a parameter both show it,
    // without one both show the default set above.
    on("open", [this] {
        if (!parameter().empty()) st_1.set_text(parameter());
        // The text goes into the grid as it stands: quotes in it are no part of any command.
        dw_1.set_definition(tip_grid(st_1.text()));
    });
}

w_timer::w_timer() : Window("w_timer", rt::WindowType::popup) {
    set_title("时钟");
    preferred_size = {160, 60};
    layout(rt::Column{st_1});
    // The label gets its text from the timer event alone, so it shows no time before the first
    // tick.
    on("open", [this] {
        start_timer(1);
        set_topmost(true);
    });
    on("timer", [this] { st_1.set_text(rt::clock::now().time().text()); });
}

w_qsheet::w_qsheet() : Window("w_qsheet") {
    set_title("导出到 Excel");
    cb_1.set_text("导出");
    cb_2.set_text("关闭");
    layout(rt::Column{rt::Grow{dw_1}, rt::Row{rt::Space{}, cb_1, cb_2}});
    tab_as_laid_out();
    cb_2.on("clicked", [this] { close(); });
    cb_1.on("clicked", [this] { ue_export("excel"); });
    on("open", [this] {
        dw_1.set_definition(sample_grid());
        // Without an SQLCA object the window still opens, but no rows are fetched. The definition
        // goes in first, since it holds the query to retrieve.
        if (auto sqlca = rt::Registry::instance().find_object<rt::sql::Transaction>("SQLCA")) {
            dw_1.set_trans_object(*sqlca);
            dw_1.retrieve();
        }
    });
}

void w_qsheet::ue_export(const std::string&) {
    auto file = rt::backend().choose_file(
        {.title = "请选择输出到文件名:", .filter = "Excel 文件 (*.xls)", .suggested = "商品目录.xls"});
    // A cancelled dialog ends here, before any export starts.
    if (!file) return;
    // The workbook's extension is the dialog's default: a name typed without one gets it.
    if (!file->has_extension()) *file += ".xls";
    GridExport exporter;
    exporter.export_grid(dw_1, file->string(),
                         {.wait_window = "w_tipsabc", .wait_text = wait_text, .open_prompt = true});
}

// The exporter is one shared object, while each window name gets a factory that makes a new window
// at every call.
void offer_export(rt::Registry& registry) {
    registry.add_object<rt::GridExporter>("grid_exporter", std::make_shared<GridExport>());
    registry.add_window("w_tipsabc", [] { return std::make_unique<w_tipsabc>(); });
    registry.add_window("w_timer", [] { return std::make_unique<w_timer>(); });
    registry.add_window("w_qsheet", [] { return std::make_unique<w_qsheet>(); });
}

}  // namespace qsheet
