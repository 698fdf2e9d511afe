/*
 * Blinks the hint, stores an edited grid, asks before closing and looks up doubled names for the
 * list windows. store runs the grid's update and the caller's extra work in one unit of work, and
 * turns a row conflict or SQL error into a message box and false. tidy_stored belongs inside that
 * extra work, because it reports a failed read by throwing to store's handler. ask_before_closing
 * relies on the window's own save function, whose false keeps the window open.
 */
#include "system/list_editing/list_editing.h"

#include <set>

#include "common/globals.h"
#include "common/windows/row_conflicts.h"
#include "runtime/datawindow/datastore.h"
#include "runtime/datawindow/definition.h"
#include "runtime/datawindow/row_conflict.h"
#include "runtime/sql/transaction.h"
#include "runtime/windows/datawindow.h"
#include "runtime/windows/message_box.h"
#include "runtime/windows/window.h"

namespace list_editing {

namespace {
constexpr rt::Colour red = rt::rgb(255, 0, 0);
constexpr rt::Colour blue = rt::rgb(0, 0, 255);
}  // namespace

// Any colour other than red turns red, so a hint in its initial colour joins the cycle at the
// first tick.
void blink(rt::Control& hint) { hint.set_text_colour(hint.text_colour() == red ? blue : red); }

void report_failure(std::string_view title, const std::string& reason) {
    rt::message_box(std::string(title), "保存失败!\r" + reason, rt::Icon::stop);
}

bool store(rt::DataWindow& grid, std::string_view failure_title, const std::function<void()>& more,
           const std::function<void()>& before_telling) {
    try {
        // Declared inside the try block, so the unit has ended before a handler runs and no
        // message box waits for the operator while it is open.
        rt::sql::UnitOfWork work{SQLCA};
        grid.update();
        if (more) more();
        work.commit();
        return true;
    } catch (const rt::dw::RowConflict& conflict) {
        if (before_telling) before_telling();
        report_failure(failure_title, conflicts::reason(grid.owner().title(), conflict));
        return false;
    } catch (const rt::sql::Error& error) {
        if (before_telling) before_telling();
        report_failure(failure_title, error.what());
        return false;
    }
}

void tidy_stored(const rt::DataWindow& grid, const std::function<void(rt::dw::DataStore&)>& tidy) {
    // A separate store with the grid's definition: the rows and change marks in the window's grid
    // stay as they are.
    rt::dw::DataStore stored(grid.dataobject());
    // Told once, by the store whose unit of work the failure ends.
    const auto fail = [](const std::string& error) { throw rt::sql::Error(-1, error); };
    stored.set_db_error_handler(fail);
    // Drop-down columns fill from child stores with error handlers of their own, so each gets the
    // throwing handler too, before anything is read.
    for (const auto& column : stored.definition().columns)
        if (column.edit.kind == rt::dw::EditKind::dddw) stored.get_child(column.name).set_db_error_handler(fail);
    stored.set_trans_object(SQLCA);
    stored.retrieve();
    tidy(stored);
    stored.update();
}

void delete_current(rt::DataWindow& grid) {
    if (grid.get_row() >= 1) grid.delete_row(grid.get_row());
}

bool has_changes(const rt::DataWindow& grid) { return grid.modified_count() + grid.deleted_count() > 0; }

long ask_before_closing(rt::DataWindow& grid, const Question& question, const std::function<bool()>& save) {
    if (grid.accept_text() != 1) return keep_open;
    if (!has_changes(grid)) return 0;
    const int answer = rt::message_box(std::string(question.title), std::string(question.text), rt::Icon::exclamation,
                                       rt::Buttons::yes_no, 2);
    // Any answer but 1 lets the window close and drops the changes.
    if (answer != 1) return 0;
    return save() ? 0 : keep_open;
}

void hide_when(rt::DataWindow& grid, std::string_view column, const std::string& member) {
    // For the column spys, member "Y" gives "spys.visible=0"; "N", "y" or an empty text gives
    // "spys.visible=1".
    grid.modify(std::string(column) + ".visible=" + (member == "Y" ? "0" : "1"));
}

long first_doubled(rt::sql::Transaction& books, const rt::dw::DataStore& grid, std::string_view table,
                   std::string_view column) {
    // SQL cannot bind table and column names as parameters, so both are joined into the text and
    // must be plain identifiers, such as the "commod" and "spmc" that tidy_up passes.
    const std::string name(column);
    std::set<std::string> doubled;
    for (const auto& row : books
                               .query("select " + name + " from " + std::string(table) + " where " + name +
                                      " is not null group by " + name + " having count(*) > 1")
                               .rows)
        if (auto text = row.front().as_text()) doubled.insert(*text);
    if (doubled.empty()) return 0;
    // The count comes from the stored table, not from the grid. With B stored twice and grid rows
    // A, B, C the answer is 2, though the grid shows B once.
    for (long row = 1; row <= grid.row_count(); ++row) {
        const auto text = grid.get_item_string(row, column);
        if (text && doubled.contains(*text)) return row;
    }
    return 0;
}

bool is_empty(const std::optional<std::string>& text) { return !text || text->empty(); }

}  // namespace list_editing
