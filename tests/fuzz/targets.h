// What the fuzzers feed with arbitrary bytes, shared by the libFuzzer programs beside this file and
// by the seeded run in the runtime's tests: the expression parser with its evaluation over a few
// rows, and the bitmap and icon readers. Each must answer or throw its own error, and never crash.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "runtime/datawindow/expression.h"
#include "runtime/services/bitmap.h"
#include "runtime/values/decimal.h"

namespace fuzz_targets {

// Three rows of a text, a decimal, an integer and a date column, with a null in each column, so
// that an expression that parses also runs through arithmetic, comparison, aggregates and nulls.
class Rows : public rt::dw::Source {
  public:
    long row_count() const override { return 3; }
    rt::Value item(long row, int index) const override {
        if (row == index) return rt::Value();  // a null on the diagonal
        switch (index) {
            case 0:
                return rt::Value(row == 1 ? "螺丝" : "it's 100%");
            case 1:
                return rt::Value(*rt::Decimal::parse(row == 2 ? "7.3131" : "-12.5"));
            case 2:
                return rt::Value(static_cast<long long>(row * 1000));
            default:
                return rt::Value(*rt::Date::parse("2014-02-28"));
        }
    }
    long current_row() const override { return 1; }
    std::pair<long, long> group_range(int, long) const override { return {1, 3}; }
    rt::Value lookup_display(int, const rt::Value& value) const override { return value; }
    unsigned long long data_version() const override { return 1; }
};

inline const rt::dw::Names& names() {
    static const rt::dw::Names made{
        .names = {"spmc", "spjj", "sl", "rq"},
        .types = {rt::dw::ColumnType::text, rt::dw::ColumnType::decimal, rt::dw::ColumnType::integer,
                  rt::dw::ColumnType::date},
        .columns = 4,
    };
    return made;
}

inline void expression(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        auto parsed = rt::dw::Expression::parse(text, names());
        Rows rows;
        for (long row = 1; row <= rows.row_count(); ++row) {
            (void)parsed.evaluate(rows, row);
            (void)parsed.test(rows, row);
        }
        (void)parsed.type();
    } catch (const rt::dw::ExpressionError&) {
        // A refused expression is an answer.
    }
}

inline void bitmap(const std::uint8_t* data, std::size_t size) {
    std::span<const unsigned char> bytes(data, size);
    if (auto read = rt::draw::decode_bmp(bytes); read && !read->empty()) {
        (void)read->pixel(read->width() - 1, read->height() - 1);
        (void)read->scaled(3, 2);
    }
    for (int side : {16, 32}) {
        if (auto read = rt::draw::decode_ico(bytes, side); read && !read->empty())
            (void)read->alpha(read->width() - 1, read->height() - 1);
    }
}

}  // namespace fuzz_targets
