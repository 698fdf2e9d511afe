// The checks every save runs before it stores anything: one table of rule sets, keyed by the
// class of the window that saves. The first failing test shows its message and the save stores
// nothing; a window the table does not know is let through unchecked.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/values/decimal.h"

namespace line_checks {

// What the checks read of the window being saved: its grid by row and column number (from 1),
// and the text of its partner box.
class Lines {
  public:
    virtual ~Lines() = default;
    virtual std::string window_class() const = 0;
    virtual long line_count() const = 0;
    virtual long current_row() const = 0;
    virtual std::optional<std::string> text(long row, int column) const = 0;
    virtual rt::Num number(long row, int column) const = 0;
    virtual std::optional<std::string> partner() const = 0;
};

enum class Test {
    name,     // fails for null or "" (blanks are a name: nothing is trimmed)
    amount,   // fails for null; 0 and negative amounts pass
    nonzero,  // fails for null or 0: a returned quantity
};
enum class Rows {
    current,  // one-record forms: the current row, and messages without a row number
    all,      // grids: every line, and "第" + the row number before the message
};

struct Check {
    std::vector<int> columns;
    Test test;
    std::string_view message;
};

struct RuleSet {
    std::vector<std::string_view> windows;  // the classes it serves
    Rows rows;
    int columns;  // the column loop runs from 1 to this
    std::vector<Check> checks;
    std::string_view empty = {};    // an empty grid is refused with this, when set
    std::string_view partner = {};  // an empty partner box is refused with this, when set
};

[[gnu::visibility("default")]] const std::vector<RuleSet>& rule_sets();
[[gnu::visibility("default")]] const RuleSet* rule_set_for(std::string_view window_class);

// The message of the first failing test, or nothing when the lines may be stored.
[[gnu::visibility("default")]] std::optional<std::string> first_fault(const Lines& lines);
// "yes", or "no" after showing the first fault under "提示".
[[gnu::visibility("default")]] std::string save_text(const Lines* lines);

}  // namespace line_checks
