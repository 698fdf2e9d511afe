// A recursive-descent parser for the expression language: or, and, not, comparisons (also like, in,
// between), sums, products, signs, and calls, cases, aggregates, names and literals.
#include <map>

#include "runtime/datawindow/expression_lexer.h"
#include "runtime/datawindow/expression_node.h"

namespace rt::dw {

namespace {

using Node = Expression::Node;
using NodePtr = std::unique_ptr<Node>;

// What function() needs to check a call and give it a type: the allowed number of arguments, both
// ends included, and the result type.
struct FuncInfo {
    Func func;
    int min_args, max_args;
    ColumnType type;  // ColumnType::text also stands for "the type of the first argument" with `same`
    // When set, the call takes its type from its first argument and `type` is ignored, so such a
    // row needs min_args of at least 1.
    bool same = false;
};

// Keys are in lower case because the lexer lowers names. Several spellings may share one Func, as
// "int" and "long" do. max and min have no row here: they are looked up as aggregates first, and
// function() handles their two-argument form itself.
const std::map<std::string, FuncInfo, std::less<>>& functions() {
    using T = ColumnType;
    static const std::map<std::string, FuncInfo, std::less<>> table{
        {"if", {Func::if_, 3, 3, T::text}},
        {"isnull", {Func::isnull, 1, 1, T::integer}},
        {"string", {Func::string, 1, 2, T::text}},
        {"number", {Func::number, 1, 1, T::decimal}},
        {"dec", {Func::dec, 1, 1, T::decimal}},
        {"double", {Func::number, 1, 1, T::decimal}},
        {"real", {Func::number, 1, 1, T::decimal}},
        {"integer", {Func::integer, 1, 1, T::integer}},
        {"int", {Func::integer, 1, 1, T::integer}},
        {"long", {Func::integer, 1, 1, T::integer}},
        {"date", {Func::date, 1, 3, T::date}},
        {"datetime", {Func::datetime, 1, 2, T::datetime}},
        {"time", {Func::time, 1, 3, T::time}},
        {"today", {Func::today, 0, 0, T::date}},
        {"now", {Func::now, 0, 0, T::time}},
        {"year", {Func::year, 1, 1, T::integer}},
        {"month", {Func::month, 1, 1, T::integer}},
        {"day", {Func::day, 1, 1, T::integer}},
        {"hour", {Func::hour, 1, 1, T::integer}},
        {"minute", {Func::minute, 1, 1, T::integer}},
        {"second", {Func::second, 1, 1, T::integer}},
        {"relativedate", {Func::relativedate, 2, 2, T::date}},
        {"daysafter", {Func::daysafter, 2, 2, T::integer}},
        {"len", {Func::len, 1, 1, T::integer}},
        {"left", {Func::left, 2, 2, T::text}},
        {"right", {Func::right, 2, 2, T::text}},
        {"mid", {Func::mid, 2, 3, T::text}},
        {"pos", {Func::pos, 2, 3, T::integer}},
        {"trim", {Func::trim, 1, 1, T::text}},
        {"lefttrim", {Func::ltrim, 1, 1, T::text}},
        {"righttrim", {Func::rtrim, 1, 1, T::text}},
        {"upper", {Func::upper, 1, 1, T::text}},
        {"lower", {Func::lower, 1, 1, T::text}},
        {"fill", {Func::fill, 2, 2, T::text}},
        {"space", {Func::space, 1, 1, T::text}},
        {"replace", {Func::replace, 4, 4, T::text}},
        {"getrow", {Func::getrow, 0, 0, T::integer}},
        {"currentrow", {Func::currentrow, 0, 0, T::integer}},
        {"rowcount", {Func::rowcount, 0, 0, T::integer}},
        {"abs", {Func::abs, 1, 1, T::decimal, true}},
        {"sign", {Func::sign, 1, 1, T::integer}},
        {"round", {Func::round, 2, 2, T::decimal}},
        {"truncate", {Func::truncate, 2, 2, T::decimal}},
        {"mod", {Func::mod, 2, 2, T::decimal}},
        {"lookupdisplay", {Func::lookupdisplay, 1, 1, T::text}},
    };
    return table;
}

const std::map<std::string, Aggregate, std::less<>>& aggregates() {
    static const std::map<std::string, Aggregate, std::less<>> table{
        {"sum", Aggregate::sum},     {"count", Aggregate::count}, {"avg", Aggregate::avg},
        {"max", Aggregate::max},     {"min", Aggregate::min},     {"cumulativesum", Aggregate::cumulativesum},
        {"first", Aggregate::first}, {"last", Aggregate::last},
    };
    return table;
}

bool numeric(ColumnType t) { return t == ColumnType::decimal || t == ColumnType::integer; }

// Walks the token list once with pos_, one method per precedence level, from or_expr (loosest)
// down to primary (tightest). Each level asks the next tighter one for its operands and wraps them
// in a node, so precedence lives in which method calls which. Column types are worked out
// bottom-up at the same time: a node's type is set from children that are already finished.
class Parser {
  public:
    // Lexing happens in the constructor, so a bad character or an unterminated text throws before
    // parse() runs.
    Parser(std::string_view text, const Names& names) : source_(text), tokens_(lex::tokens(text)), names_(names) {}

    NodePtr parse() {
        NodePtr root = or_expr();
        // Without this check "1 2" would be accepted as 1 and the rest dropped.
        if (peek().kind != lex::Kind::end) fail("多余的内容");
        return root;
    }

  private:
    // Looking past the end gives the end token again, so callers can look ahead without checking
    // the length.
    const lex::Token& peek(std::size_t ahead = 0) const { return tokens_[std::min(pos_ + ahead, tokens_.size() - 1)]; }
    const lex::Token& next() { return tokens_[std::min(pos_++, tokens_.size() - 1)]; }
    // Keywords are ordinary name tokens, recognised only where the grammar asks for them. The word
    // must be given in lower case.
    bool is_word(std::string_view w, std::size_t ahead = 0) const {
        return peek(ahead).kind == lex::Kind::name && peek(ahead).text == w;
    }
    bool is_symbol(std::string_view s) const { return peek().kind == lex::Kind::symbol && peek().text == s; }
    bool accept_word(std::string_view w) { return is_word(w) ? (++pos_, true) : false; }
    bool accept_symbol(std::string_view s) { return is_symbol(s) ? (++pos_, true) : false; }
    void expect_symbol(std::string_view s) {
        if (!accept_symbol(s)) fail("缺少 " + std::string(s));
    }
    // Reports the position of the current token, not of the last one consumed, counted in bytes
    // from 1: for "1 2" the leftover 2 starts at offset 2 and is reported as 3.
    [[noreturn]] void fail(const std::string& what) const {
        throw ExpressionError("表达式错误(" + what + ", 第 " + std::to_string(peek().at + 1) +
                              " 个字符): " + std::string(source_));
    }

    static NodePtr make(Node::Kind kind, ColumnType type) {
        auto n = std::make_unique<Node>();
        n->kind = kind;
        n->type = type;
        return n;
    }

    // Each level of brackets, calls, signs and `not` takes room on the stack, here and when the
    // tree is evaluated: text nested deeper than any real expression is refused instead.
    class Nesting {
      public:
        explicit Nesting(Parser& parser) : parser_(parser) {
            // If this throws, the destructor does not run and depth_ stays raised; that does no
            // harm because the exception ends the whole parse.
            if (++parser_.depth_ > deepest_nesting) parser_.fail("嵌套太深");
        }
        ~Nesting() { --parser_.depth_; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;

      private:
        Parser& parser_;
    };
    // Counted in guards, not brackets. A bracket passes through or_expr, not_expr and unary and so
    // costs three: 65 nested brackets reach 3 * 66 = 198 and pass, 66 reach 201 and are refused. A
    // further sign or `not` costs one.
    static constexpr int deepest_nesting = 200;

    // Entry point for a full expression, also used inside brackets and for call arguments. The
    // loop groups to the left: a or b or c becomes (a or b) or c.
    NodePtr or_expr() {
        Nesting nested(*this);
        NodePtr left = and_expr();
        while (accept_word("or")) left = logical(Node::Kind::or_, std::move(left), and_expr());
        return left;
    }
    NodePtr and_expr() {
        NodePtr left = not_expr();
        while (accept_word("and")) left = logical(Node::Kind::and_, std::move(left), not_expr());
        return left;
    }
    NodePtr logical(Node::Kind kind, NodePtr a, NodePtr b) {
        NodePtr n = make(kind, ColumnType::integer);
        n->args.push_back(std::move(a));
        n->args.push_back(std::move(b));
        return n;
    }
    // Sits above comparison, so `not a = b` negates the whole comparison rather than a. Recursing
    // into itself lets `not not a` parse.
    NodePtr not_expr() {
        Nesting nested(*this);
        if (accept_word("not")) {
            NodePtr n = make(Node::Kind::not_, ColumnType::integer);
            n->args.push_back(not_expr());
            return n;
        }
        return comparison();
    }

    // Consumes the token only when it is a comparison operator; otherwise the position is
    // unchanged, so the caller can try something else. Serves both comparison() and the `when is`
    // arms of a case.
    std::optional<Op> comparison_op() {
        static const std::map<std::string, Op, std::less<>> ops{{"=", Op::eq}, {"<>", Op::ne}, {"!=", Op::ne},
                                                                {"<", Op::lt}, {">", Op::gt},  {"<=", Op::le},
                                                                {">=", Op::ge}};
        if (peek().kind != lex::Kind::symbol) return std::nullopt;
        auto it = ops.find(peek().text);
        if (it == ops.end()) return std::nullopt;
        ++pos_;
        return it->second;
    }

    NodePtr comparison() {
        NodePtr left = sum();
        // One comparison per level: in a < b < c the second < is left over and ends in an error,
        // while (a < b) < c parses.
        if (auto op = comparison_op()) {
            NodePtr n = make(Node::Kind::binary, ColumnType::integer);
            n->op = *op;
            n->args.push_back(std::move(left));
            n->args.push_back(sum());
            return n;
        }
        // A `not` after an operand belongs here only when like, in or between follows, hence the
        // look one token ahead before consuming it.
        bool negated = is_word("not") && (is_word("like", 1) || is_word("in", 1) || is_word("between", 1));
        if (negated) ++pos_;
        if (accept_word("like")) return special(Node::Kind::like, negated, std::move(left), 1);
        if (accept_word("between")) {
            // The bounds are read with sum(), which stops at `and`. In `x between 1 and 5 and y =
            // 2` the first `and` separates the bounds, giving args x, 1, 5, and the second goes
            // back to and_expr.
            NodePtr n = special(Node::Kind::between, negated, std::move(left), 1);
            if (!accept_word("and")) fail("between 缺少 and");
            n->args.push_back(sum());
            return n;
        }
        if (accept_word("in")) {
            // args[0] is the tested value and the list follows it. At least one entry is needed:
            // `in ()` fails in primary for lack of an operand.
            NodePtr n = special(Node::Kind::in, negated, std::move(left), 0);
            expect_symbol("(");
            do n->args.push_back(or_expr());
            while (accept_symbol(","));
            expect_symbol(")");
            return n;
        }
        return left;
    }
    // Builds the shared shape of like, between and in: the left side as args[0], then `operands`
    // further sums. between and in append their remaining args afterwards.
    NodePtr special(Node::Kind kind, bool negated, NodePtr left, int operands) {
        NodePtr n = make(kind, ColumnType::integer);
        n->negated = negated;
        n->args.push_back(std::move(left));
        for (int i = 0; i < operands; ++i) n->args.push_back(sum());
        return n;
    }

    NodePtr sum() {
        NodePtr left = product();
        while (is_symbol("+") || is_symbol("-")) {
            // The operator is taken before the right operand is parsed, since product() moves pos_
            // on. Folding into `left` makes 10 - 3 - 2 come out as (10 - 3) - 2.
            Op op = next().text == "+" ? Op::add : Op::sub;
            left = arithmetic(op, std::move(left), product());
        }
        return left;
    }
    NodePtr product() {
        NodePtr left = power();
        while (is_symbol("*") || is_symbol("/")) {
            Op op = next().text == "*" ? Op::mul : Op::div;
            left = arithmetic(op, std::move(left), power());
        }
        return left;
    }
    NodePtr power() {
        NodePtr left = unary();
        // Recursing on the right makes ^ group to the right: 2 ^ 3 ^ 2 is 2 ^ 9 = 512, not 8 ^ 2 =
        // 64.
        if (accept_symbol("^")) left = arithmetic(Op::pow, std::move(left), power());
        return left;
    }
    NodePtr arithmetic(Op op, NodePtr a, NodePtr b) {
        // Only the type is decided here; the node stays Op::add. A + is typed as text when at
        // least one side is text and neither is numeric, so 'a' + 'b' is text but 'a' + 1 is
        // decimal.
        bool joins = op == Op::add && (a->type == ColumnType::text || b->type == ColumnType::text) &&
                     !(numeric(a->type) || numeric(b->type));
        NodePtr n = make(Node::Kind::binary, joins ? ColumnType::text : ColumnType::decimal);
        n->op = op;
        n->args.push_back(std::move(a));
        n->args.push_back(std::move(b));
        return n;
    }
    NodePtr unary() {
        Nesting nested(*this);
        if (accept_symbol("-")) {
            NodePtr n = make(Node::Kind::negate, ColumnType::decimal);
            n->args.push_back(unary());
            return n;
        }
        // A plus sign leaves no node in the tree.
        if (accept_symbol("+")) return unary();
        return primary();
    }

    NodePtr literal(Value v, ColumnType type) {
        NodePtr n = make(Node::Kind::literal, type);
        n->value = std::move(v);
        return n;
    }

    NodePtr primary() {
        const lex::Token& t = peek();
        switch (t.kind) {
            case lex::Kind::number:
                return literal(next().value, ColumnType::decimal);
            case lex::Kind::text:
                return literal(next().value, ColumnType::text);
            case lex::Kind::date: {
                Value v = next().value;
                // The lexer uses one token kind for both forms, so the held value decides:
                // 2024-01-15 is a date, 2024-01-15 08:30 a datetime.
                return literal(v, v.as_date() && std::holds_alternative<Date>(v.variant()) ? ColumnType::date
                                                                                           : ColumnType::datetime);
            }
            case lex::Kind::column_number: {
                long long n = *next().value.as_integer();
                // Columns are numbered from 1 in the text and from 0 in the tree, so #1 becomes
                // index 0. The range check also has to come before the narrowing to int.
                if (n < 1 || n > names_.columns) fail("没有第 " + std::to_string(n) + " 列");
                return item(static_cast<int>(n - 1));
            }
            case lex::Kind::name:
                return name();
            case lex::Kind::symbol:
                if (accept_symbol("(")) {
                    NodePtr inner = or_expr();
                    expect_symbol(")");
                    return inner;
                }
                break;
            case lex::Kind::end:
                break;
        }
        fail("缺少操作数");
    }

    // Expects an index already checked by the caller, and names_.types must have an entry for it.
    NodePtr item(int index) {
        NodePtr n = make(Node::Kind::item, names_.types[static_cast<std::size_t>(index)]);
        n->index = index;
        return n;
    }

    // The match is exact and the word arrives in lower case, so names_.names has to hold
    // lower-case names. With duplicates the first one wins; -1 means not found.
    int resolve(const std::string& name) const {
        for (std::size_t i = 0; i < names_.names.size(); ++i)
            if (names_.names[i] == name) return static_cast<int>(i);
        return -1;
    }

    NodePtr name() {
        std::string word = next().text;
        // The bracket alone decides between column and call: `sum` by itself can be a column,
        // `sum(` cannot.
        bool call = is_symbol("(");
        if (!call) {
            // Columns are tried before the constants, so a column called null, true or false hides
            // the constant.
            if (int index = resolve(word); index >= 0) return item(index);
            if (word == "null") return literal(Value(), ColumnType::text);
            if (word == "true") return literal(Value(1), ColumnType::integer);
            if (word == "false") return literal(Value(0), ColumnType::integer);
            // Steps back so that the error points at the unknown name instead of the token after
            // it.
            --pos_;
            fail("没有名为 " + word + " 的列");
        }
        ++pos_;
        if (word == "case") return case_expr();
        if (auto a = aggregates().find(word); a != aggregates().end()) {
            // A null result means max or min with a comma, and aggregate() has put pos_ back just
            // after the bracket, so function() can read the arguments from the start.
            if (auto agg = aggregate(a->second)) return agg;
        }
        return function(word);
    }

    // "sum(x for all)", "count(x for group 1)", "max(x)"; answers null when this is max(a, b).
    NodePtr aggregate(Aggregate kind) {
        std::size_t start = pos_;
        NodePtr arg = or_expr();
        if ((kind == Aggregate::max || kind == Aggregate::min) && is_symbol(",")) {
            pos_ = start;
            return nullptr;
        }
        NodePtr n = make(Node::Kind::aggregate, ColumnType::decimal);
        n->aggregate = kind;
        if (accept_word("for")) {
            // all, page and crosstab leave group at 0, so the tree does not tell them apart; only
            // `for group` sets a level.
            if (accept_word("group")) {
                if (peek().kind != lex::Kind::number) fail("for group 缺少组号");
                n->group = static_cast<int>(*next().value.as_integer());
            } else if (!accept_word("all") && !accept_word("page") && !accept_word("crosstab")) {
                fail("for 之后应为 all、group 或 page");
            }
        }
        accept_word("distinct");
        expect_symbol(")");
        // sum, avg and cumulativesum keep the decimal type set above. The argument's type must be
        // read before the argument is moved into the node below.
        if (kind == Aggregate::count)
            n->type = ColumnType::integer;
        else if (kind == Aggregate::max || kind == Aggregate::min || kind == Aggregate::first ||
                 kind == Aggregate::last)
            n->type = arg->type;
        n->args.push_back(std::move(arg));
        return n;
    }

    NodePtr function(const std::string& word) {
        auto it = functions().find(word);
        if (word == "max" || word == "min") it = functions().end();
        NodePtr n = make(Node::Kind::call, ColumnType::text);
        if (word == "max" || word == "min") {
            n->func = word == "max" ? Func::max2 : Func::min2;
        } else if (it == functions().end()) {
            fail("没有函数 " + word);
        }
        // Calls such as today() have no arguments; going straight into the loop would fail for
        // lack of an operand.
        if (!is_symbol(")")) {
            do n->args.push_back(or_expr());
            while (accept_symbol(","));
        }
        expect_symbol(")");
        int count = static_cast<int>(n->args.size());
        if (it != functions().end()) {
            const FuncInfo& info = it->second;
            // Has to precede the type rules below, which index args[0] to args[2] and rely on the
            // count being right.
            if (count < info.min_args || count > info.max_args) fail(word + " 的参数个数不对");
            n->func = info.func;
            n->type = info.same ? n->args[0]->type : info.type;
            // An `if` takes the type of its second argument, unless that is a literal null, which
            // carries no useful type: if(x, null, 5) is decimal, from the 5.
            if (info.func == Func::if_)
                n->type = n->args[1]->kind == Node::Kind::literal && n->args[1]->value.is_null() ? n->args[2]->type
                                                                                                 : n->args[1]->type;
            if (info.func == Func::lookupdisplay && n->args[0]->kind != Node::Kind::item)
                fail("lookupdisplay 的参数应为列名");
        } else {
            if (count != 2) fail(word + " 的参数个数不对");
            n->type = n->args[0]->type;
        }
        return n;
    }

    // Reads what follows "case(", as in case(x when 1, 2 then 'a' when is > 5 then 'b' else 'c').
    // The subject goes to args[0] and each `when` becomes one arm, kept in written order.
    NodePtr case_expr() {
        NodePtr n = make(Node::Kind::case_, ColumnType::text);
        n->args.push_back(or_expr());
        while (accept_word("when")) {
            CaseArm arm;
            if (accept_word("is")) {
                arm.is_test = true;
                auto op = comparison_op();
                if (!op) fail("is 之后缺少比较符");
                arm.op = *op;
                arm.values.push_back(sum());
            } else {
                do arm.values.push_back(sum());
                while (accept_symbol(","));
            }
            if (!accept_word("then")) fail("case 缺少 then");
            arm.result = or_expr();
            n->arms.push_back(std::move(arm));
        }
        // Without an else, `otherwise` stays a null pointer, which code walking the tree has to
        // allow for.
        if (accept_word("else")) n->otherwise = or_expr();
        expect_symbol(")");
        if (n->arms.empty()) fail("case 缺少 when");
        // The first arm alone sets the type, so the empty check must come before this line.
        n->type = n->arms.front().result->type;
        return n;
    }

    // source_ and names_ refer to the caller's data and must outlive the parser; the finished
    // nodes keep copies of values and types, not references to them.
    std::string_view source_;
    std::vector<lex::Token> tokens_;
    const Names& names_;
    std::size_t pos_ = 0;
    int depth_ = 0;
};

}  // namespace

// The parser is a temporary that lives only for this call. On an error the partly built nodes are
// freed by their unique_ptrs as the exception passes.
std::unique_ptr<Expression::Node> parse_tree(std::string_view text, const Names& names) {
    return Parser(text, names).parse();
}

}  // namespace rt::dw
