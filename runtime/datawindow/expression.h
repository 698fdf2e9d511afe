// The grids' expression language, as filters, sorts, finds, computed fields and property
// expressions use it. An expression is parsed once into a tree bound to one set of column names,
// and evaluated row by row against a Source. Decimals stay exact; null spreads through arithmetic
// and joining, and a comparison with null is false.
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/datawindow/definition.h"
#include "runtime/values/value.h"

namespace rt::dw {

// A syntax error, an unknown name or function, or a wrong number of arguments.
class ExpressionError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The literal of a text, safe to splice into any expression: quote("it's 100%") gives
// 'it~'s 100%'. Operator text enters an expression only this way (or as a bound value).
std::string quote(std::string_view text);
// Splits text at `separator` where it stands outside quotes (whose ~ escapes it keeps) and
// parentheses; a blank as separator stands for any blank, tab or line break. Empty parts are
// dropped; the others keep their text as it stood.
std::vector<std::string> split_outside_quotes(std::string_view text, char separator);
// The literal of any value: quoted text, plain numbers, date('yyyy-mm-dd'), null as null.
std::string literal(const Value& value);

// The names an expression may use: columns (also as #1, #2 …) and then computed fields, each with
// its static type.
struct Names {
    std::vector<std::string> names;  // lower case
    std::vector<ColumnType> types;
    int columns = 0;  // names[0 .. columns) are columns, and `#n` counts only those
};

// What an expression reads while it runs: the rows of one grid.
class Source {
  public:
    virtual ~Source() = default;
    virtual long row_count() const = 0;
    // The value of name `index` (as Names counts) in a row from 1.
    virtual Value item(long row, int index) const = 0;
    virtual long current_row() const = 0;
    // The rows [first, last] of the group of `level` that holds the row.
    virtual std::pair<long, long> group_range(int level, long row) const = 0;
    // The text shown for a value of a column with a code table or a drop-down.
    virtual Value lookup_display(int index, const Value& value) const = 0;
    // Changes whenever the rows or their values change; aggregates are cached until it does.
    virtual unsigned long long data_version() const = 0;
};

class Expression {
  public:
    // Throws ExpressionError.
    static Expression parse(std::string_view text, const Names& names);
    Expression(Expression&&) noexcept;
    Expression& operator=(Expression&&) noexcept;
    ~Expression();

    Value evaluate(const Source& source, long row) const;
    // True only for a value that is a non-zero number or "true"-like; null is false.
    bool test(const Source& source, long row) const;
    // The type of the result, known without rows (the export asks the type of a compute).
    ColumnType type() const;
    const std::string& text() const;
    // Names (as Names counts) the expression reads, directly.
    std::vector<int> reads() const;

    struct Node;

  private:
    explicit Expression(std::unique_ptr<Node> root, std::string text);
    std::unique_ptr<Node> root_;
    std::string text_;
};

// Compares two values as a sort does: null first, numbers as numbers, dates as dates, text by
// GBK order. <0, 0, >0.
int compare_for_sort(const Value& a, const Value& b);

}  // namespace rt::dw
