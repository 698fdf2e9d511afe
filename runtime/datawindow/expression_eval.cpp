// Evaluation of an expression tree on one row. Numbers are exact decimals; null spreads through
// arithmetic and joining; a comparison with null gives null, which a test takes as false.
#include <algorithm>
#include <stdexcept>

#include "runtime/datawindow/expression_node.h"
#include "runtime/datawindow/format.h"
#include "runtime/values/clock.h"
#include "runtime/values/gbk.h"
#include "runtime/values/text.h"

namespace rt::dw {

namespace {

using Node = Expression::Node;

// Truth values are the integers 1 and 0, so a comparison can stand wherever a number can, and
// truth() reads them back.
Value boolean(bool b) { return Value(b ? 1 : 0); }

bool is_dateish(const Value& v) {
    return std::holds_alternative<Date>(v.variant()) || std::holds_alternative<DateTime>(v.variant());
}

// Drops the fraction, so 2.7 counts as 2. A value that gives no number gives nothing, which the
// callers turn into a null result.
std::optional<long long> whole(const Value& v) {
    Num n = v.as_num();
    if (n.is_null()) return std::nullopt;
    return n.value().truncate(0).to_integer();
}

// fill() and space() make no text longer than this, whatever a row holds.
constexpr long long longest_text = 65535;

// Counts in characters from 1, as the platform's text functions take them.
std::size_t from_one(long long n) { return n < 1 ? 0 : static_cast<std::size_t>(n - 1); }

// `%` any run of characters, `_` one character; whole characters of UTF-8.
bool like(std::string_view s, std::string_view p) {
    // Moves on by one character: after the first byte it passes the UTF-8 continuation bytes,
    // those of the form 10xxxxxx, so `_` and `%` do not stop inside a character.
    auto step = [](std::string_view t, std::size_t i) {
        ++i;
        while (i < t.size() && (static_cast<unsigned char>(t[i]) & 0xC0) == 0x80) ++i;
        return i;
    };
    // star_p is the place in the pattern just after the latest `%`, and star_s the place in the
    // text where the run of that `%` ends for now. While star_p is npos no `%` has been met, and a
    // mismatch is final.
    std::size_t si = 0, pi = 0, star_p = std::string_view::npos, star_s = 0;
    while (si < s.size()) {
        if (pi < p.size() && p[pi] == '%') {
            star_p = ++pi;
            star_s = si;
        } else if (pi < p.size() && p[pi] == '_') {
            si = step(s, si);
            pi = step(p, pi);
        } else if (pi < p.size() && p[pi] == s[si]) {
            ++si;
            ++pi;
        } else if (star_p != std::string_view::npos) {
            // Lets the latest `%` take one more character and tries the rest of the pattern again.
            // For "abcbd" like "a%bd", the first "b" fits but "c" does not fit "d"; the run then
            // grows over "b" and "c", and the final "bd" matches.
            pi = star_p;
            si = star_s = step(s, star_s);
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == '%') ++pi;
    // The text is used up here, so it matches only if nothing but `%` was left of the pattern.
    return pi == p.size();
}

// The arithmetic of two numbers; a product or power too large for a decimal throws.
Value exact(Op op, const Decimal& p, const Decimal& q) {
    switch (op) {
        case Op::add:
            return Value(p + q);
        case Op::sub:
            return Value(p - q);
        case Op::mul:
            return Value(p * q);
        case Op::div:
            return q.is_zero() ? Value() : Value(p / q);
        case Op::pow: {
            auto n = q.to_integer();
            // Only whole exponents from 0 to 64 are worked out; 2 ^ 0.5 and 2 ^ -1 give null. The
            // upper limit also bounds the loop below, and an exponent of 0 leaves the starting 1.
            if (!q.is_integer() || !n || *n < 0 || *n > 64) return Value();
            Decimal r(1);
            for (long long i = 0; i < *n; ++i) r *= p;
            return Value(r);
        }
        default:
            return Value();
    }
}

Value arithmetic(Op op, const Value& a, const Value& b) {
    if (a.is_null() || b.is_null()) return Value();
    // A plus sign joins when one side is text and neither is a number: "3" + "4" gives "34", and a
    // text and a date join as displayed. With a number on either side it goes on to the arithmetic
    // below, where a side that gives no number makes the result null.
    if (op == Op::add && (a.is_text() || b.is_text()) && !(a.is_number() || b.is_number()))
        return Value(a.display() + b.display());
    if (op == Op::add && a.is_text() && b.is_text()) return Value(a.display() + b.display());
    Num x = a.as_num(), y = b.as_num();
    if (x.is_null() || y.is_null()) return Value();
    const Decimal& p = x.value();
    const Decimal& q = y.value();
    // A result too large for a decimal is null, as a quotient by zero is.
    try {
        return exact(op, p, q);
    } catch (const std::overflow_error&) {
        return Value();
    }
}

// Turns a three-way result into the answer for one operator: -1 satisfies lt, le and ne. The arms
// of a case use it as well as compare().
bool holds(Op op, int c) {
    switch (op) {
        case Op::eq:
            return c == 0;
        case Op::ne:
            return c != 0;
        case Op::lt:
            return c < 0;
        case Op::gt:
            return c > 0;
        case Op::le:
            return c <= 0;
        case Op::ge:
            return c >= 0;
        default:
            return false;
    }
}

Value compare(Op op, const Value& a, const Value& b) {
    // Equality of two texts needs no collation: the common filter and find stay cheap.
    if ((op == Op::eq || op == Op::ne) && a.is_text() && b.is_text())
        return boolean((std::get<std::string>(a.variant()) == std::get<std::string>(b.variant())) == (op == Op::eq));
    auto c = compare_values(a, b);
    return c ? boolean(holds(op, *c)) : Value();
}

}  // namespace

// Text is true only as "true", in any letter case, or exactly "1", so "yes" and "2" are false.
// Values that are neither null, number nor text, such as dates, are true.
bool truth(const Value& v) {
    if (v.is_null()) return false;
    if (v.is_number()) return !v.as_num().value().is_zero();
    if (v.is_text()) return text::iequals(v.display(), "true") || v.display() == "1";
    return true;
}

// Tries the closest common type first: numbers, then dates and times, then a number against text
// that reads as one, and last the displayed text. The result is empty only when a side is null;
// compare_for_sort depends on that.
std::optional<int> compare_values(const Value& a, const Value& b) {
    if (a.is_null() || b.is_null()) return std::nullopt;
    if (a.is_number() && b.is_number()) {
        auto o = a.as_num().value() <=> b.as_num().value();
        return o < 0 ? -1 : o > 0 ? 1 : 0;
    }
    if (is_dateish(a) || is_dateish(b) || std::holds_alternative<Time>(a.variant())) {
        if (std::holds_alternative<Time>(a.variant()) || std::holds_alternative<Time>(b.variant())) {
            auto x = a.as_text(), y = b.as_text();
            return x < y ? -1 : x > y ? 1 : 0;
        }
        auto x = a.as_datetime(), y = b.as_datetime();
        // If a side gives no datetime, the comparison does not fail but falls through to the
        // number and text rules below.
        if (x && y) return *x < *y ? -1 : *x > *y ? 1 : 0;
    }
    if (a.is_number() || b.is_number()) {
        Num x = a.as_num(), y = b.as_num();
        if (!x.is_null() && !y.is_null()) {
            auto o = x.value() <=> y.value();
            return o < 0 ? -1 : o > 0 ? 1 : 0;
        }
    }
    std::string x = a.display(), y = b.display();
    // Different texts never compare as 0: where the GBK order ties them, byte order decides. This
    // keeps the result in agreement with the plain equality test in compare().
    if (x == y) return 0;
    int c = gbk::compare(x, y);
    return c < 0 ? -1 : c > 0 ? 1 : (x < y ? -1 : 1);
}

int compare_for_sort(const Value& a, const Value& b) {
    // Two nulls are equal here, unlike in compare_values, because a sort needs an order for any
    // pair. With nulls out of the way, the result dereferenced below is always set.
    if (a.is_null() || b.is_null()) return a.is_null() == b.is_null() ? 0 : a.is_null() ? -1 : 1;
    return *compare_values(a, b);
}

// Declared ahead because both call back into evaluate_node for their arguments.
Value evaluate_call(const Node& n, const Source& source, long row);
Value evaluate_aggregate(const Node& n, const Source& source, long row);

Value evaluate_node(const Node& n, const Source& source, long row) {
    // Each call of arg(i) evaluates that subtree anew. The cases therefore keep a result they need
    // twice, and may leave an operand unevaluated.
    auto arg = [&](std::size_t i) { return evaluate_node(*n.args[i], source, row); };
    switch (n.kind) {
        case Node::Kind::literal:
            return n.value;
        case Node::Kind::item:
            // A row outside 1 to row_count, such as row 0 of an empty grid, reads as null and
            // never reaches the source.
            return row >= 1 && row <= source.row_count() ? source.item(row, n.index) : Value();
        case Node::Kind::negate: {
            Num v = arg(0).as_num();
            return v.is_null() ? Value() : Value(-v.value());
        }
        case Node::Kind::not_: {
            Value v = arg(0);
            return v.is_null() ? Value() : boolean(!truth(v));
        }
        // A false side decides the result even when the other is null: false and null is 0, while
        // true and null is null. A false left side skips the right one; a null left side does not,
        // since the right may still be false.
        case Node::Kind::and_: {
            Value a = arg(0);
            if (!a.is_null() && !truth(a)) return boolean(false);
            Value b = arg(1);
            if (!b.is_null() && !truth(b)) return boolean(false);
            return a.is_null() || b.is_null() ? Value() : boolean(true);
        }
        // The mirror of `and`: one true side gives 1 even beside a null, while false or null is
        // null.
        case Node::Kind::or_: {
            Value a = arg(0);
            if (truth(a)) return boolean(true);
            Value b = arg(1);
            if (truth(b)) return boolean(true);
            return a.is_null() || b.is_null() ? Value() : boolean(false);
        }
        case Node::Kind::binary: {
            Value a = arg(0), b = arg(1);
            // Depends on the order of Op: the comparisons come first, up to ge, and the arithmetic
            // operators after it. An operator added to the enum must go on the proper side.
            if (n.op <= Op::ge) return compare(n.op, a, b);
            return arithmetic(n.op, a, b);
        }
        case Node::Kind::like: {
            Value a = arg(0), p = arg(1);
            if (a.is_null() || p.is_null()) return Value();
            return boolean(like(a.display(), p.display()) != n.negated);
        }
        case Node::Kind::between: {
            Value a = arg(0);
            auto lo = compare_values(a, arg(1)), hi = compare_values(a, arg(2));
            if (!lo || !hi) return Value();
            // Both bounds are included. With `negated` set the test is turned round: for 5 not
            // between 1 and 3 the range test is false, so the result is 1. A null in any of the
            // three operands has already given null.
            return boolean((*lo >= 0 && *hi <= 0) != n.negated);
        }
        case Node::Kind::in: {
            Value a = arg(0);
            if (a.is_null()) return Value();
            for (std::size_t i = 1; i < n.args.size(); ++i) {
                // A null in the list matches nothing and does not make the result null: 3 in (1,
                // null) gives 0, and with `negated` set 1. The list is read only as far as the
                // first match.
                auto c = compare_values(a, arg(i));
                if (c && *c == 0) return boolean(!n.negated);
            }
            return boolean(n.negated);
        }
        case Node::Kind::case_: {
            Value subject = arg(0);
            // The first arm that fits wins, so the order of the arms matters, and each arm brings
            // its own operator. A null subject fits no arm and takes `otherwise`. Only the chosen
            // result is evaluated.
            for (const CaseArm& arm : n.arms) {
                for (const auto& v : arm.values) {
                    auto c = compare_values(subject, evaluate_node(*v, source, row));
                    if (c && holds(arm.op, *c)) return evaluate_node(*arm.result, source, row);
                }
            }
            return n.otherwise ? evaluate_node(*n.otherwise, source, row) : Value();
        }
        case Node::Kind::call:
            return evaluate_call(n, source, row);
        case Node::Kind::aggregate:
            return evaluate_aggregate(n, source, row);
    }
    return Value();
}

// The functions of dates and times; nothing for any other.
std::optional<Value> date_call(const Node& n, const Source& source, long row) {
    auto arg = [&](std::size_t i) { return evaluate_node(*n.args[i], source, row); };
    switch (n.func) {
        case Func::date: {
            if (n.args.size() == 3) {
                auto y = whole(arg(0)), m = whole(arg(1)), d = whole(arg(2));
                if (!y || !m || !d || !Date::valid(int(*y), int(*m), int(*d))) return Value();
                return Value(Date(int(*y), int(*m), int(*d)));
            }
            auto d = arg(0).as_date();
            return d ? Value(*d) : Value();
        }
        case Func::datetime: {
            auto d = arg(0).as_datetime();
            if (!d) return Value();
            if (n.args.size() == 2) {
                // Kept in a local because get_if points into it; a temporary would be gone before
                // the time is read. The time given here replaces any that the first argument
                // carries.
                Value t = arg(1);
                if (const auto* time = std::get_if<Time>(&t.variant())) return Value(DateTime(d->date(), *time));
                auto parsed = t.as_text() ? Time::parse(*t.as_text()) : std::nullopt;
                return parsed ? Value(DateTime(d->date(), *parsed)) : Value();
            }
            return Value(*d);
        }
        case Func::time: {
            if (n.args.size() == 3) {
                auto h = whole(arg(0)), m = whole(arg(1)), s = whole(arg(2));
                // A time that does not exist is null, as date() makes a day that does not exist.
                auto within = [](const std::optional<long long>& part, long long most) {
                    return part && *part >= 0 && *part <= most;
                };
                // The limits are checked before the casts to int, so no large number can wrap into
                // a valid part. time(23, 59, 59) is the last one accepted, and time(24, 0, 0)
                // gives null.
                if (!within(h, 23) || !within(m, 59) || !within(s, 59)) return Value();
                return Value(Time(int(*h), int(*m), int(*s)));
            }
            Value v = arg(0);
            if (const auto* t = std::get_if<Time>(&v.variant())) return Value(*t);
            if (const auto* dt = std::get_if<DateTime>(&v.variant())) return Value(dt->time());
            auto t = v.as_text() ? Time::parse(*v.as_text()) : std::nullopt;
            return t ? Value(*t) : Value();
        }
        case Func::today:
            // The clock is read at each evaluation. Inside an aggregate the day stays as it was
            // when the result was cached, until the data version changes.
            return Value(clock::today());
        case Func::now:
            return Value(clock::now().time());
        case Func::year:
        case Func::month:
        case Func::day: {
            auto d = arg(0).as_date();
            if (!d) return Value();
            return Value(n.func == Func::year ? d->year() : n.func == Func::month ? d->month() : d->day());
        }
        case Func::hour:
        case Func::minute:
        case Func::second: {
            // A time is used as it stands; anything else must give a datetime, whose time part is
            // taken. Without either the result is null.
            Value v = arg(0);
            std::optional<Time> t;
            if (const auto* time = std::get_if<Time>(&v.variant()))
                t = *time;
            else if (auto dt = v.as_datetime())
                t = dt->time();
            if (!t) return Value();
            return Value(n.func == Func::hour ? t->hour() : n.func == Func::minute ? t->minute() : t->second());
        }
        case Func::relativedate: {
            auto d = arg(0).as_date();
            auto k = whole(arg(1));
            // A day before the year 1 or after 9999 is no date, as date() makes it.
            if (!d || !k || *k < -3'700'000 || *k > 3'700'000) return Value();
            // A step within the limits can still lead outside the valid years. add_days then
            // throws, and the exception must become null here rather than end the evaluation.
            try {
                return Value(d->add_days(static_cast<long>(*k)));
            } catch (const std::invalid_argument&) {
                return Value();
            }
        }
        case Func::daysafter: {
            // Counts from the first date to the second, so the result is negative when the second
            // is earlier.
            auto a = arg(0).as_date(), b = arg(1).as_date();
            return a && b ? Value(static_cast<long long>(a->days_until(*b))) : Value();
        }
        default:
            // An empty optional means that the function belongs to another family. It differs from
            // the null Value() that the cases above return as a finished answer.
            return std::nullopt;
    }
}

// The functions of text; nothing for any other.
std::optional<Value> text_call(const Node& n, const Source& source, long row) {
    auto arg = [&](std::size_t i) { return evaluate_node(*n.args[i], source, row); };
    auto text_arg = [&](std::size_t i) { return arg(i).as_text(); };
    switch (n.func) {
        case Func::len: {
            auto s = text_arg(0);
            return s ? Value(static_cast<long long>(text::length(*s))) : Value();
        }
        case Func::left:
        case Func::right: {
            auto s = text_arg(0);
            auto k = whole(arg(1));
            if (!s || !k) return Value();
            // A negative count takes nothing; cast as it is, it would wrap to a huge size and take
            // the whole text.
            std::size_t count = *k < 0 ? 0 : static_cast<std::size_t>(*k);
            return Value(n.func == Func::left ? text::left(*s, count) : text::right(*s, count));
        }
        case Func::mid: {
            auto s = text_arg(0);
            auto start = whole(arg(1));
            // -1 stands for "to the end" when the count is left out, and a negative count given by
            // the expression does the same. A count that is null makes the result null instead.
            std::optional<long long> count = n.args.size() > 2 ? whole(arg(2)) : std::optional<long long>(-1);
            if (!s || !start || !count) return Value();
            if (*start < 1) return Value(std::string());
            // mid("abcdef", 3, 2) passes over from_one(3) = 2 characters and gives "cd". A start
            // below 1 has already given empty text.
            return Value(
                text::mid(*s, from_one(*start), *count < 0 ? std::string::npos : static_cast<std::size_t>(*count)));
        }
        case Func::pos: {
            auto s = text_arg(0), sub = text_arg(1);
            // A start that is null or gives no number counts as 1, unlike the other arguments,
            // whose null makes the result null.
            long long start = n.args.size() > 2 ? whole(arg(2)).value_or(1) : 1;
            if (!s || !sub) return Value();
            std::string tail = text::mid(*s, from_one(start));
            auto at = tail.find(*sub);
            if (at == std::string::npos) return Value(0);
            // find() gives a byte offset, so the text before the match is measured in characters
            // and the start added back. For pos("abcabc", "b", 3) the tail is "cabc", "ca" before
            // the match counts 2, and 2 + 3 gives 5.
            return Value(static_cast<long long>(text::length(tail.substr(0, at))) + std::max(1LL, start));
        }
        case Func::trim:
        case Func::ltrim:
        case Func::rtrim: {
            auto s = text_arg(0);
            if (!s) return Value();
            // The view points into `s`, so the result is copied out before `s` goes. Only blanks
            // are cut; tabs and line breaks stay.
            std::string_view v = *s;
            if (n.func != Func::rtrim)
                while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
            if (n.func != Func::ltrim)
                while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
            return Value(std::string(v));
        }
        case Func::upper:
        case Func::lower: {
            auto s = text_arg(0);
            if (!s) return Value();
            std::string r = *s;
            // Only ASCII letters change. Bytes with the high bit set belong to longer UTF-8
            // characters, and changing one alone would break the character.
            for (char& c : r)
                if (!(c & 0x80)) c = n.func == Func::upper ? char(std::toupper(c)) : char(std::tolower(c));
            return Value(r);
        }
        case Func::fill: {
            auto s = text_arg(0);
            auto k = whole(arg(1));
            if (!s || !k) return Value();
            // Text of stray bytes with no whole character has nothing to repeat.
            std::size_t each = text::length(*s);
            // An `each` of zero would also keep the loop below from ever advancing.
            if (each == 0 || *k <= 0) return Value(std::string());
            std::size_t want = static_cast<std::size_t>(std::min(*k, longest_text));
            std::string r;
            // Whole copies are added until there is enough, then the surplus is cut: fill("ab", 5)
            // builds "ababab" and returns "ababa".
            for (std::size_t have = 0; have < want; have += each) r += *s;
            return Value(text::left(r, want));
        }
        case Func::space: {
            auto k = whole(arg(0));
            return k ? Value(std::string(static_cast<std::size_t>(std::clamp(*k, 0LL, longest_text)), ' ')) : Value();
        }
        case Func::replace: {
            auto s = text_arg(0), with = text_arg(3);
            auto start = whole(arg(1)), count = whole(arg(2));
            if (!s || !with || !start || !count) return Value();
            // replace("abcdef", 2, 3, "X") keeps from_one(2) = 1 character, adds "X" and goes on
            // after 1 + 3 = 4 characters, giving "aXef". A count of zero or less removes nothing
            // and so inserts.
            std::size_t from = from_one(*start);
            return Value(text::left(*s, from) + *with +
                         text::mid(*s, from + static_cast<std::size_t>(std::max(0LL, *count))));
        }
        default:
            return std::nullopt;
    }
}

// The functions of numbers; nothing for any other.
std::optional<Value> number_call(const Node& n, const Source& source, long row) {
    auto arg = [&](std::size_t i) { return evaluate_node(*n.args[i], source, row); };
    switch (n.func) {
        case Func::abs: {
            Value v = arg(0);
            // An integer stays an integer instead of passing through a decimal.
            if (v.is_integer()) return Value(std::llabs(*v.as_integer()));
            Num x = v.as_num();
            return x.is_null() ? Value() : Value(x.value().abs());
        }
        case Func::sign: {
            Num x = arg(0).as_num();
            return x.is_null() ? Value() : Value(x.value().sign());
        }
        case Func::round:
        case Func::truncate: {
            Num x = arg(0).as_num();
            auto places = whole(arg(1));
            if (x.is_null() || !places) return Value();
            // Far past the digits a decimal holds, either way, every count does as the farthest.
            int p = static_cast<int>(std::clamp(*places, -100000LL, 100000LL));
            return Value(n.func == Func::round ? x.value().round(p) : x.value().truncate(p));
        }
        case Func::mod: {
            Num x = arg(0).as_num(), y = arg(1).as_num();
            if (x.is_null() || y.is_null() || y.value().is_zero()) return Value();
            // The quotient is cut toward zero, so the remainder takes the sign of the first
            // number: for mod(-7, 3) it is -2, and -7 + 6 gives -1.
            Decimal q = (x.value() / y.value()).truncate(0);
            return Value(x.value() - q * y.value());
        }
        case Func::max2:
        case Func::min2: {
            Value a = arg(0), b = arg(1);
            auto c = compare_values(a, b);
            if (!c) return Value();
            // Both functions share one test. For 3 and 5 the comparison is -1, so max2 takes `b`
            // and min2 takes `a`. A null on either side has already given null.
            return (n.func == Func::max2) == (*c >= 0) ? a : b;
        }
        default:
            return std::nullopt;
    }
}

Value evaluate_call(const Node& n, const Source& source, long row) {
    // The families are asked in turn until one answers. A family that does not know the function
    // returns before it evaluates an argument, so asking costs no repeated work.
    for (auto family : {date_call, text_call, number_call})
        if (std::optional<Value> value = family(n, source, row)) return *std::move(value);
    auto arg = [&](std::size_t i) { return evaluate_node(*n.args[i], source, row); };
    switch (n.func) {
        case Func::if_:
            // Only the chosen branch is evaluated, and a null condition chooses the third
            // argument.
            return truth(arg(0)) ? arg(1) : arg(2);
        case Func::isnull:
            return boolean(arg(0).is_null());
        case Func::string: {
            Value v = arg(0);
            if (v.is_null()) return Value();
            return Value(n.args.size() > 1 ? format_value(v, arg(1).display()) : v.display());
        }
        case Func::number:
        case Func::dec: {
            Num v = arg(0).as_num();
            return v.is_null() ? Value() : Value(v.value());
        }
        case Func::integer: {
            auto w = whole(arg(0));
            return w ? Value(*w) : Value();
        }
        case Func::getrow:
            return Value(static_cast<long long>(row));
        case Func::currentrow:
            return Value(static_cast<long long>(source.current_row()));
        case Func::rowcount:
            return Value(static_cast<long long>(source.row_count()));
        case Func::lookupdisplay:
            // The index comes from the argument node itself, because the value alone does not tell
            // whose code table to use. The first argument must therefore be a plain column, not a
            // computed expression.
            return source.lookup_display(n.args[0]->index, arg(0));

        default:
            break;
    }
    return Value();
}

// Results are kept in the node itself, although it is passed as const, so that showing an
// aggregate on many rows does not scan them each time. One tree must therefore not be evaluated
// from two threads at once.
Value evaluate_aggregate(const Node& n, const Source& source, long row) {
    // Both caches are emptied together before either is read, so no result outlives a change in
    // the rows.
    if (n.cached_version != source.data_version()) {
        n.cached.clear();
        n.running.clear();
        n.cached_version = source.data_version();
    }
    long count = source.row_count();
    // Group 0 means the whole grid. A row below 1 is taken as row 1, so that a group can be found
    // without a real row.
    auto [first, last] = n.group > 0 ? source.group_range(n.group, row < 1 ? 1 : row) : std::pair<long, long>(1, count);
    if (n.aggregate == Aggregate::cumulativesum) {
        // The first request fills the totals of all rows in one pass, and an empty vector marks
        // that this has not been done. Summing afresh for each row would grow with the square of
        // the row count.
        if (n.running.empty() && count > 0) {
            n.running.resize(static_cast<std::size_t>(count));
            Decimal total;
            long group_end = 0;
            for (long r = 1; r <= count; ++r) {
                // group_end starts at 0, so row 1 opens the first group. With groups of rows 1-2
                // and 3-4 holding 5, 1, 2 and 4, the totals are 5, 6, 2 and 6.
                if (n.group > 0 && r > group_end) {
                    total = Decimal();
                    group_end = source.group_range(n.group, r).second;
                }
                // A row without a number adds nothing but still gets the total reached so far.
                Num v = evaluate_node(*n.args[0], source, r).as_num();
                if (!v.is_null()) total += v.value();
                n.running[static_cast<std::size_t>(r - 1)] = Value(total);
            }
        }
        return row >= 1 && row <= count ? n.running[static_cast<std::size_t>(row - 1)] : Value();
    }
    // The first row of the range identifies the group, since the node's level is fixed; the other
    // rows of the group then find the same entry.
    if (auto it = n.cached.find(first); it != n.cached.end()) return it->second;
    Value result;
    long long counted = 0;
    Decimal total;
    // In an empty grid the range is 1 to 0 and the loop does not run: sum and count give 0, and
    // the others give null.
    for (long r = first; r <= last && r >= 1; ++r) {
        Value v = evaluate_node(*n.args[0], source, r);
        // Nulls are left out for all the aggregates here, so `first` and `last` mean the first and
        // last values that are not null, and count counts only those.
        if (v.is_null()) continue;
        ++counted;
        switch (n.aggregate) {
            case Aggregate::sum:
            case Aggregate::avg: {
                Num x = v.as_num();
                if (!x.is_null()) total += x.value();
                break;
            }
            case Aggregate::max:
            case Aggregate::min:
                // One test serves both: with 5 held and 3 read the comparison is not above 0,
                // which keeps 5 for max and takes 3 for min. Text is ordered as a sort orders it.
                if (result.is_null() || (compare_for_sort(v, result) > 0) == (n.aggregate == Aggregate::max))
                    result = v;
                break;
            case Aggregate::first:
                if (counted == 1) result = v;
                break;
            case Aggregate::last:
                result = v;
                break;
            default:
                break;
        }
    }
    if (n.aggregate == Aggregate::sum) result = Value(total);
    // The divisor is the number of values that are not null: 4, null and 8 give 12 / 2 = 6. With
    // none there is nothing to divide by, and the result is null.
    if (n.aggregate == Aggregate::avg) result = counted ? Value(total / Decimal(counted)) : Value();
    if (n.aggregate == Aggregate::count) result = Value(counted);
    n.cached.emplace(first, result);
    return result;
}

}  // namespace rt::dw
