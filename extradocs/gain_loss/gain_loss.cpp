#include "extradocs/gain_loss/gain_loss.h"

#include "common/books/stock.h"
#include "common/registers/register_window.h"
#include "common/stock/stock_window.h"
#include "common/trade/texts.h"
#include "common/vocabulary.h"

namespace {

// The direction first, then the goods columns, and the price that the operator types.
std::vector<trade::ColumnHint> hints() {
    std::vector<trade::ColumnHint> all{{"flag", "提示：选择库存调整方式。"}};
    for (const trade::ColumnHint& hint : trade::texts::purchase_hints()) all.push_back(hint);
    return all;
}

// The quantity as the operator typed it, kept beside the signed one, so that a change of direction
// signs it once.
void keep_entered(const stock::LineStep& step) {
    if (step.column == "tzsl") step.grid.set_item(step.row, "entered", step.grid.get_item_decimal(step.row, "tzsl"));
}

// A new line, a column that values the lines and the save sign the line's quantity by its
// direction, and value that line at its price.
void sign_by_direction(const stock::LineStep& step) {
    if (!step.added() && !step.saving() && !step.values_lines) return;
    rt::DataWindow& grid = step.grid;
    rt::Num entered = grid.get_item_decimal(step.row, "entered");
    if (entered.is_null()) {
        // A new line's own quantity counts as typed, so that turning the line back to a gain
        // raises the stock by it again rather than by its signed value.
        entered = grid.get_item_decimal(step.row, "tzsl");
        if (!entered.is_null()) grid.set_item(step.row, "entered", entered);
    }
    const rt::Num quantity = books::signed_quantity(grid.get_item_string(step.row, "flag"), entered);
    grid.set_item(step.row, "tzsl", quantity);
    grid.set_item(step.row, "tzje", grid.get_item_decimal(step.row, "spjj") * quantity);
}

const stock::StockDocument document{
    .window = "w_ware_stock_income_temp",
    .books = books::gain_loss,
    .grid = "dw_ware_stock_income_temp",
    .title = "库存损益单",
    .hint_line = "st_1",
    .number_label = "st_4",
    .new_mode = "库存损益新增",
    .change_mode = "库存损益修改",
    .dated_by_save = true,
    .unchanged = stock::Unchanged::closes,
    // It opens on the add button, so that Enter adds the first line.
    .focus = "cb_1",
    .controls = {"st_4", "cb_4", "cb_3", "cb_2", "cb_1", "st_9", "dw_1", "uo_1", "gb_1", "st_1"},
    .captions = {.date = "st_9"},
    // A new line raises the stock by one unit at price 0, in "仓库", numbered as the document and
    // dated by the date shown with the time it is added; the save dates every line by its own day,
    // without time of day. A goods fill-in sets no amount; a quantity, amount, price or direction
    // signs the current line's quantity by its direction and values that line alone. A loaded line
    // takes no rule until it is changed, and Enter on it leaves the cursor where it is.
    .lines = {.warehouse = "mdmc",
              .number_column = "djbh",
              .new_quantity = 1,
              .new_texts = {{"flag", gain_loss_flags::increase}},
              .new_numbered = true,
              .new_dated = true,
              .dated = stock::LineDate::save_day,
              .loaded_lines_stay = true,
              .untouched_enter_moves = false,
              .fill_amount = trade::FillAmount::never,
              .valued_by = {"tzsl", "tzje", "spjj", "flag"},
              .recompute = trade::Recompute::current_line,
              .stock_tip = true,
              .typed = keep_entered,
              .own = sign_by_direction,
              .direction = "flag"},
    .hidden_by_hide_cost = {"spjj", "tzje"},
    .double_clicks = {{"spjj", "w_spjj_query"}},
    .column_hints = hints(),
    .general_hint = trade::texts::stock_general_hint,
};

// Its saved documents, to change or delete.
const registers::Register register_of_documents{
    .window = "w_ware_stock_income_dj",
    .title = "库存损益单查询",
    .list = "dw_ware_stock_income_dj",
    .lines = "dw_ware_stock_income_lines",
    .kind = kinds::gain_loss,
    .number = "djbh",
    .document = books::Document::gain_loss,
    .hidden_by_hide_cost = {"spjj", "tzje"},
    .right = &s_rights::ware_stock_income,
    .refusal = "您没有库存损益调整操作权限!",
    .refusal_icon = rt::Icon::exclamation,
    .amendment = "w_ware_stock_income_temp",
    .question_lead = "您确定要删除库存损益调整单 ",
    .deleted_notice = "单据删除成功!",
    .deletion_by_right_alone = true,
    .names = registers::adjustment_names,
    .controls = registers::adjustment_controls,
};

}  // namespace

void offer_gain_loss(rt::Registry& registry) {
    stock::offer_window(registry, document);
    registers::offer_register(registry, register_of_documents);
}
