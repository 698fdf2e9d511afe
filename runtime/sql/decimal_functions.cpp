// SQL never adds or compares decimals itself: its numbers are binary. These functions take the
// stored text, compute in decimal128 and give plain text back. A null argument gives null; text
// that is not a number is an error, never a silent 0.
#include "runtime/sql/decimal_functions.h"

#include <sqlite3.h>

#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/values/decimal.h"
#include "runtime/values/decimal_access.h"
#include "runtime/values/gbk.h"

namespace rt::sql {

namespace {

// The decimal of an argument; nullopt for null. Sets the error and answers false for text that
// is not a number.
bool read_argument(sqlite3_context* context, sqlite3_value* value, std::optional<Decimal>& out) {
    switch (sqlite3_value_type(value)) {
        case SQLITE_NULL:
            out.reset();
            return true;
        case SQLITE_INTEGER:
            out = Decimal(static_cast<long long>(sqlite3_value_int64(value)));
            return true;
        default: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
            std::string_view view(text ? text : "", static_cast<std::size_t>(sqlite3_value_bytes(value)));
            out = DecimalAccess::from_any_text(view);
            if (!out) out = Decimal::parse(view);  // blanks around a typed number
            if (out) return true;
            std::string message = "不是数字 (not a number): '" + std::string(view.substr(0, 40)) + "'";
            sqlite3_result_error(context, message.c_str(), -1);
            return false;
        }
    }
}

void result_text(sqlite3_context* context, const Decimal& d) {
    std::string text = d.text();
    sqlite3_result_text(context, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Runs a computation, turning a C++ failure (an overflow) into the statement's error.
template <class F>
void guarded(sqlite3_context* context, F compute) {
    try {
        compute();
    } catch (const std::bad_alloc&) {
        sqlite3_result_error_nomem(context);
    } catch (const std::exception& e) {
        sqlite3_result_error(context, e.what(), -1);
    }
}

template <Decimal (*Op)(const Decimal&, const Decimal&)>
void binary(sqlite3_context* context, int, sqlite3_value** argv) {
    guarded(context, [&] {
        std::optional<Decimal> a, b;
        if (!read_argument(context, argv[0], a) || !read_argument(context, argv[1], b)) return;
        if (!a || !b) return sqlite3_result_null(context);
        result_text(context, Op(*a, *b));
    });
}

Decimal add(const Decimal& a, const Decimal& b) { return a + b; }
Decimal subtract(const Decimal& a, const Decimal& b) { return a - b; }
Decimal multiply(const Decimal& a, const Decimal& b) { return a * b; }

void compare(sqlite3_context* context, int, sqlite3_value** argv) {
    guarded(context, [&] {
        std::optional<Decimal> a, b;
        if (!read_argument(context, argv[0], a) || !read_argument(context, argv[1], b)) return;
        if (!a || !b) return sqlite3_result_null(context);
        sqlite3_result_int(context, *a < *b ? -1 : *a == *b ? 0 : 1);
    });
}

// The running total of decimal_sum lives in SQLite's aggregate memory, which starts zeroed: a
// flag says whether the Decimal in it has been made.
struct Sum {
    bool started;
    alignas(Decimal) unsigned char storage[sizeof(Decimal)];
    Decimal& total() { return *std::launder(reinterpret_cast<Decimal*>(storage)); }
};

Sum* sum_of(sqlite3_context* context, bool create) {
    auto* sum = static_cast<Sum*>(sqlite3_aggregate_context(context, create ? sizeof(Sum) : 0));
    if (sum && !sum->started) {
        new (sum->storage) Decimal();
        sum->started = true;
    }
    return sum;
}

template <bool Inverse>
void sum_step(sqlite3_context* context, int, sqlite3_value** argv) {
    guarded(context, [&] {
        std::optional<Decimal> value;
        if (!read_argument(context, argv[0], value) || !value) return;  // nulls are skipped
        Sum* sum = sum_of(context, true);
        if (!sum) return sqlite3_result_error_nomem(context);
        sum->total() = Inverse ? sum->total() - *value : sum->total() + *value;
    });
}

// The sum of no rows is 0, as a shop's total of nothing is.
void sum_value(sqlite3_context* context) {
    Sum* sum = sum_of(context, false);
    result_text(context, sum ? sum->total() : Decimal());
}

// Nothing may be thrown through SQLite: should GBK be missing from the C library, texts sort by
// their UTF-8 bytes rather than end the program.
int gbk_order(void*, int a_size, const void* a, int b_size, const void* b) {
    std::string_view x(static_cast<const char*>(a), static_cast<std::size_t>(a_size));
    std::string_view y(static_cast<const char*>(b), static_cast<std::size_t>(b_size));
    try {
        return gbk::compare(x, y);
    } catch (...) {
        int order = x.compare(y);
        return order < 0 ? -1 : order > 0 ? 1 : 0;
    }
}

}  // namespace

int register_decimal_functions(sqlite3* db) {
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    struct Scalar {
        const char* name;
        void (*function)(sqlite3_context*, int, sqlite3_value**);
    };
    const Scalar scalars[] = {
        {"decimal_add", binary<add>},
        {"decimal_sub", binary<subtract>},
        {"decimal_mul", binary<multiply>},
        {"decimal_cmp", compare},
    };
    for (const Scalar& s : scalars) {
        int rc = sqlite3_create_function_v2(db, s.name, 2, flags, nullptr, s.function, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return rc;
    }
    int rc = sqlite3_create_window_function(db, "decimal_sum", 1, flags, nullptr, sum_step<false>, sum_value, sum_value,
                                            sum_step<true>, nullptr);
    if (rc != SQLITE_OK) return rc;
    return sqlite3_create_collation_v2(db, "gbk", SQLITE_UTF8, nullptr, gbk_order, nullptr);
}

}  // namespace rt::sql
