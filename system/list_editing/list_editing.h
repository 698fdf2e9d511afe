// What the list editors share: the blinking hint line, storing a grid and whatever goes with it
// as one unit of work, the failure box, and the closing question, which keeps the window open
// unless the save it began has stored the list.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace rt {
class Control;
class DataWindow;
namespace sql {
class Transaction;
}
namespace dw {
class DataStore;
}
}  // namespace rt

namespace list_editing {

inline constexpr long keep_open = 1;

// Red to blue and back, every tick of the window's half-second timer.
void blink(rt::Control& hint);

// "保存失败!", "\r" and the books file's reason, under the window's own title.
void report_failure(std::string_view title, const std::string& reason);

// Stores the grid's new, changed and deleted rows, and runs `more` in the same unit of work, so
// that either all of it is stored or none. On failure the operator is told under `failure_title`
// (of a row that another window or copy changed or deleted meanwhile, in the words that name the
// list by the grid's window), the grid keeps its rows and marks for a second try, and the answer is
// false. `before_telling` runs first on failure: a wait window over the work closes there, so none
// stands behind the box.
bool store(rt::DataWindow& grid, std::string_view failure_title, const std::function<void()>& more = {},
           const std::function<void()>& before_telling = {});

// Inside the unit of work of a store: reads the grid's table afresh, as the grid's definition
// reads it, lets `tidy` change those rows and stores them in the same unit, so that what `tidy`
// does reaches the rows as stored, those that another copy added meanwhile too, in the order a
// fresh read gives them. A read that fails fails the unit of work.
void tidy_stored(const rt::DataWindow& grid, const std::function<void(rt::dw::DataStore&)>& tidy);

// The delete button of a list: the current row goes, without a question, and leaves the books
// with the next store.
void delete_current(rt::DataWindow& grid);

// Rows added, changed or deleted since the last store.
bool has_changes(const rt::DataWindow& grid);

struct Question {
    std::string_view title;
    std::string_view text;
};
// The `closequery` of a list editor: the cell being typed counts (a refused one keeps the window
// open with the cursor there); with changes it asks, and Yes keeps the window open unless `save`
// stored them. Answers the code of `closequery`.
long ask_before_closing(rt::DataWindow& grid, const Question& question, const std::function<bool()>& save);

// Hides the column where the operator's hiding member is exactly "Y", and shows it otherwise.
void hide_when(rt::DataWindow& grid, std::string_view column, const std::string& member);

// The first grid row whose `column` the stored `table` holds in more than one row; 0 when none.
// A null is never doubled.
long first_doubled(rt::sql::Transaction& books, const rt::dw::DataStore& grid, std::string_view table,
                   std::string_view column);

// Whether a text is empty: null or of length 0. Blanks are a name; nothing is trimmed.
bool is_empty(const std::optional<std::string>& text);

}  // namespace list_editing
