#include "common/stock/stock_window.h"

#include "common/functions.h"
#include "common/globals.h"
#include "common/vocabulary.h"
#include "runtime/datawindow/datastore.h"
#include "runtime/objects/registry.h"
#include "runtime/services/grid_print.h"
#include "runtime/values/clock.h"
#include "runtime/windows/application.h"
#include "runtime/windows/layout.h"
#include "runtime/windows/message_box.h"

namespace stock {

trade::TradeDocument line_description(const StockDocument& d) {
    const books::StockBooks& b = d.books;
    return trade::TradeDocument{
        .window = d.window,
        .books = {.document = b.document,
                  .kind = b.kind,
                  .partner_kind = d.supplier ? partners::supplier : std::string_view(),
                  .price = b.price,
                  .quantity = b.quantity,
                  .amount = b.amount},
        .grid = d.grid,
        .print = d.print,
        .warehouse = d.lines.warehouse,
        .number_column = d.lines.number_column,
        .skip_unchanged = d.lines.loaded_lines_stay,
        .unchanged_enter_moves = d.lines.untouched_enter_moves,
        .copy_last_line = false,
        .new_quantity = d.lines.new_quantity,
        .price_source = trade::PriceSource::catalogue,
        .fill_amount = d.lines.fill_amount,
        .valued_by = d.lines.valued_by,
        .recompute = d.lines.recompute,
        .stock_tip = d.lines.stock_tip,
        .hidden_by_hide_cost = d.hidden_by_hide_cost,
        .double_clicks = d.double_clicks,
        .column_hints = d.column_hints,
        .texts = {.title = d.title, .general_hint = d.general_hint},
        .controls = d.controls,
        .heading = d.heading,
    };
}

StockWindow::StockWindow(const StockDocument& document)
    : DocumentWindow(line_description(document), document.hint_line, false, document.number_label), d_(document) {
    if (cb_5) {
        cb_5->set_text(std::string(d_.helper_caption));
        cb_5->on("clicked", [this] { rt::open(d_.helper, std::string(d_.window)); });
    }
    dw_1.on("ue_key", [this] { cb_1.trigger("clicked"); });
    if (ddlb_1) {
        supplier_.emplace(*ddlb_1, made<rt::SingleLineEdit>("sle_2"), line_d_);
        ddlb_1->on("modified", [this] {
            supplier_->confirmed();
            hint_.show(d_.general_hint);
        });
        ddlb_1->on("selectionchanged", [this] { hint_.show(d_.general_hint); });
        ddlb_1->on("getfocus", [this] { hint_.show(d_.supplier_hint); });
    }
    arrange();
}

StockWindow::~StockWindow() = default;

// The header holds what the window has of the supplier, the date, the operator or handler and the
// remark, each beside its caption. The opening stock is one set of lines under a fixed number,
// which it does not show.
void StockWindow::arrange() {
    using namespace rt;
    const StockDocument::Captions& c = d_.captions;
    auto caption = [this](std::string_view name, const char* text) -> StaticText& {
        auto& shown = made<StaticText>(name);
        shown.set_text(text);
        return shown;
    };
    std::vector<LayoutNode> header;
    if (ddlb_1)
        header.emplace_back(Form{{caption(c.supplier, "供货商"), *ddlb_1}, {caption(c.date, "日期"), uo_1}});
    else
        header.emplace_back(Form{{caption(c.date, "日期"), uo_1}});
    if (ddlb_2) header.emplace_back(Form{{caption(c.handler, ddlb_1 ? "操作员" : "经办人"), *ddlb_2}});
    if (sle_2)
        header.emplace_back(Grow{Form{{caption(c.remark, "备注"), *sle_2}}});
    else
        header.emplace_back(Space{});
    const Row buttons = cb_5 ? Row{cb_1, cb_2, *cb_5, Space{}, cb_3, cb_4} : Row{cb_1, cb_2, Space{}, cb_3, cb_4};
    layout(
        Column{heading_row(), LayoutNode(LayoutNode::Kind::row, std::move(header)), Grow{dw_1}, buttons, hint_text_});
}

void StockWindow::open() {
    if (d_.numbering == Numbering::fixed) {
        number_.show(std::string(books::opening_stock_number));
    } else if (!parameter().empty()) {
        is_mode = d_.change_mode;
        number_.show(parameter());
    } else if (!number_.draw()) {
        close();
        return;
    } else {
        is_mode = d_.new_mode;
    }
    dw_1.set_dataobject(d_.grid);
    std::vector<std::string_view> lists{"spmc", "ggdw", d_.lines.warehouse, "splb"};
    if (!d_.lines.target.empty()) lists.push_back(d_.lines.target);
    lines_.open(lists);
    if (supplier_) supplier_->fill();
    if (ddlb_2) fill_handlers(*ddlb_2);
    if (changing() || d_.numbering == Numbering::fixed) load();
    hint_.show(d_.general_hint);
    if (rt::Control* control = find(d_.focus)) control->set_focus();
    start_timer(0.5);
}

// The saved document as the save stored it: its lines, and its date, remark and supplier from its
// header (a document without a header is dated by its lines).
void StockWindow::load() {
    const rt::Value number(number_.text());
    read_.take(number_.text());
    if (dw_1.retrieve({number}) < 0) return;
    const books::StockBooks& b = d_.books;
    if (b.head_table.empty()) {
        if (dw_1.row_count() > 0)
            if (auto rq = SQLCA.select_one("select rq from " + std::string(b.line_table) + " where bh = ?1 limit 1",
                                           {number}))
                if (auto day = rq->front().as_datetime()) uo_1.set_date(day->date());
        return;
    }
    const std::string extra = d_.supplier ? ", khmc" : "";
    auto head = SQLCA.select_one("select rq, demo" + extra + " from " + std::string(b.head_table) + " where " +
                                     std::string(b.head_number) + " = ?1 limit 1",
                                 {number});
    if (!head) return;
    const auto& h = *head;
    if (auto rq = h[0].as_datetime()) uo_1.set_date(rq->date());
    if (sle_2) sle_2->set_text(h[1].display());
    // The handler box keeps the operator now at work: whoever saves the change is its handler.
    if (ddlb_1) ddlb_1->set_text(h[2].display());
}

long StockWindow::closequery() {
    bool saving = false;
    const auto save_it = [this, &saving] {
        saving = true;
        return save();
    };
    long code = 0;
    // Where the document says so, a save that Yes began and that did not go through brings the
    // question back, until the operator says No or the save stores the lines.
    do {
        saving = false;
        code = lines_.closing(d_.closing_question, save_it, d_.closing_title);
    } while (code != 0 && saving && d_.asks_again);
    return code;
}

void StockWindow::add_line() {
    // A line is priced against its supplier's payable, so the supplier comes first.
    if (ddlb_1 && ddlb_1->text().empty()) {
        rt::message_box("", "请先选择供货商!");
        return;
    }
    lines_.add_line();
    const long row = dw_1.row_count();
    for (const NewValue& value : d_.lines.new_texts) dw_1.set_item(row, value.column, std::string(value.text));
    for (std::string_view column : d_.lines.new_zeros) dw_1.set_item(row, column, 0);
    if (d_.lines.new_numbered) dw_1.set_item(row, d_.lines.number_column, number_.text());
    if (d_.lines.new_dated) dw_1.set_item(row, "rq", line_date());
    own_rules(row, "");
    hint_.show(d_.general_hint);
}

void StockWindow::line_changed() {
    const long row = dw_1.get_row();
    const std::string column = dw_1.get_column_name();
    if (d_.lines.typed && row >= 1 && row <= dw_1.row_count())
        d_.lines.typed(LineStep{dw_1, row, column, lines_.values_lines(column)});
    lines_.apply_rule({});
    own_rules(row, column);
}

// Enter finishes the cell, runs the shared rule and the document's own on it, and moves on as Tab does.
void StockWindow::line_entered() {
    lines_.enter({}, [this] { own_rules(dw_1.get_row(), dw_1.get_column_name()); });
}

// The document's own rule on a line, where it has one.
void StockWindow::own_rules(long row, const std::string& column) {
    if (!d_.lines.own || row < 1 || row > dw_1.row_count()) return;
    d_.lines.own(LineStep{dw_1, row, column, lines_.values_lines(column)});
}

rt::DateTime StockWindow::line_date() const { return rt::DateTime(uo_1.date(), rt::clock::now().time()); }

// The window holds no grid for its print: the saved document is read for it apart.
void StockWindow::print() {
    if (d_.print.empty()) return;
    rt::dw::DataStore sheet;
    if (read_print(sheet)) rt::print::print_grid(sheet);
}

void offer_window(rt::Registry& registry, const StockDocument& document) {
    registry.add_window(std::string(document.window), [&document] { return std::make_unique<StockWindow>(document); });
}

}  // namespace stock
