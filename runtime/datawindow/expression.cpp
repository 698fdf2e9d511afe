/*
 * Splits and quotes expression text, writes values as literals, and holds the outer shell of a
 * parsed expression. Parsing hands the text to parse_tree and keeps the tree together with a copy
 * of the text. Evaluating passes the root to evaluate_node with a source and a row, and reads()
 * walks the same tree without any rows.
 */
#include "runtime/datawindow/expression.h"

#include <algorithm>
#include <functional>

#include "runtime/datawindow/expression_node.h"

namespace rt::dw {

std::vector<std::string> split_outside_quotes(std::string_view text, char separator) {
    auto separates = [separator](char c) {
        return separator == ' ' ? c == ' ' || c == '\t' || c == '\r' || c == '\n' : c == separator;
    };
    std::vector<std::string> out;
    std::string current;
    char quote = 0;
    // Separators count only at depth 0: splitting "a,f(b,c)" at a comma gives "a" and "f(b,c)".
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quote) {
            // The character after ~ is copied unseen, so an escaped quote mark does not end the
            // quoted part.
            if (c == '~' && i + 1 < text.size()) {
                current += c;
                current += text[++i];
                continue;
            }
            if (c == quote) quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            --depth;
        } else if (depth == 0 && separates(c)) {
            if (!current.empty()) out.push_back(std::move(current));
            current.clear();
            continue;
        }
        current += c;
    }
    if (!current.empty()) out.push_back(std::move(current));
    return out;
}

std::string quote(std::string_view text) {
    std::string out = "'";
    for (char c : text) {
        switch (c) {
            case '~':
                out += "~~";
                break;
            case '\'':
                out += "~'";
                break;
            case '"':
                out += "~\"";
                break;
            case '\n':
                out += "~n";
                break;
            case '\r':
                out += "~r";
                break;
            case '\t':
                out += "~t";
                break;
            default:
                out += c;
        }
    }
    return out + "'";
}

// The result is meant to be spliced into a longer expression. Negative numbers stand in
// parentheses so that a minus sign before them stays a separate operator: x - (-5), not x --5.
std::string literal(const Value& value) {
    return std::visit(
        [&](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, Null>)
                return "null";
            else if constexpr (std::is_same_v<T, std::string>)
                return quote(v);
            else if constexpr (std::is_same_v<T, Decimal>)
                return v.sign() < 0 ? "(" + v.text() + ")" : v.text();
            else if constexpr (std::is_same_v<T, long long>)
                return v < 0 ? "(" + std::to_string(v) + ")" : std::to_string(v);
            else if constexpr (std::is_same_v<T, Date>)
                return "date(" + quote(v.text()) + ")";
            else if constexpr (std::is_same_v<T, DateTime>)
                return "datetime(" + quote(v.text()) + ")";
            else
                return "time(" + quote(v.text()) + ")";
        },
        value.variant());
}

Expression::Expression(std::unique_ptr<Node> root, std::string text) : root_(std::move(root)), text_(std::move(text)) {}
// The moves and the destructor are defaulted here because deleting the tree needs the full Node
// type, which the header only declares.
Expression::Expression(Expression&&) noexcept = default;
Expression& Expression::operator=(Expression&&) noexcept = default;
Expression::~Expression() = default;

Expression Expression::parse(std::string_view text, const Names& names) {
    return Expression(parse_tree(text, names), std::string(text));
}

Value Expression::evaluate(const Source& source, long row) const { return evaluate_node(*root_, source, row); }

bool Expression::test(const Source& source, long row) const { return truth(evaluate(source, row)); }

ColumnType Expression::type() const { return root_->type; }

namespace {

// Visits a node before its children. A new kind of child in Node must be added here too, or
// reads() would miss the names below it.
void walk(const Expression::Node& n, const std::function<void(const Expression::Node&)>& visit) {
    visit(n);
    for (const auto& a : n.args) walk(*a, visit);
    for (const auto& arm : n.arms) {
        for (const auto& v : arm.values) walk(*v, visit);
        walk(*arm.result, visit);
    }
    if (n.otherwise) walk(*n.otherwise, visit);
}

}  // namespace

const std::string& Expression::text() const { return text_; }

// Gives each index once, in the order first met. A computed field appears as its own index; the
// columns behind it are not followed.
std::vector<int> Expression::reads() const {
    std::vector<int> out;
    walk(*root_, [&](const Node& n) {
        if (n.kind == Node::Kind::item && std::find(out.begin(), out.end(), n.index) == out.end())
            out.push_back(n.index);
    });
    return out;
}

}  // namespace rt::dw
