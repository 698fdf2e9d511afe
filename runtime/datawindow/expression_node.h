// The tree of a parsed expression; shared by the parser and the evaluator only.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/datawindow/expression.h"

namespace rt::dw {

enum class Op { eq, ne, lt, gt, le, ge, add, sub, mul, div, pow };

enum class Func {
    if_,
    isnull,
    string,
    number,
    dec,
    integer,
    date,
    datetime,
    time,
    today,
    now,
    year,
    month,
    day,
    hour,
    minute,
    second,
    relativedate,
    daysafter,
    len,
    left,
    right,
    mid,
    pos,
    trim,
    ltrim,
    rtrim,
    upper,
    lower,
    fill,
    space,
    replace,
    getrow,
    currentrow,
    rowcount,
    abs,
    round,
    truncate,
    mod,
    max2,
    min2,
    lookupdisplay,
    sign,
};

enum class Aggregate { sum, count, avg, max, min, cumulativesum, first, last };

struct CaseArm {
    std::vector<std::unique_ptr<Expression::Node>> values;  // "when 1, 2"
    bool is_test = false;                                   // "when is > 5"
    Op op = Op::eq;
    std::unique_ptr<Expression::Node> result;
};

struct Expression::Node {
    enum class Kind { literal, item, negate, not_, binary, and_, or_, like, in, between, call, aggregate, case_ };
    Kind kind = Kind::literal;
    Value value;     // literal
    int index = -1;  // item
    Op op = Op::eq;
    Func func = Func::if_;
    Aggregate aggregate = Aggregate::sum;
    int group = 0;         // an aggregate's group level; 0 = all rows
    bool negated = false;  // not like, not in, not between
    std::vector<std::unique_ptr<Node>> args;
    std::vector<CaseArm> arms;
    std::unique_ptr<Node> otherwise;
    ColumnType type = ColumnType::text;

    // An aggregate's results by the first row of its range, until the data change.
    mutable unsigned long long cached_version = ~0ULL;
    mutable std::unordered_map<long, Value> cached;
    mutable std::vector<Value> running;  // cumulativesum, by row
};

// Parses into a tree; throws ExpressionError.
std::unique_ptr<Expression::Node> parse_tree(std::string_view text, const Names& names);
Value evaluate_node(const Expression::Node& node, const Source& source, long row);
bool truth(const Value& value);
// Three-way comparison; nullopt when either side is null.
std::optional<int> compare_values(const Value& a, const Value& b);

}  // namespace rt::dw
