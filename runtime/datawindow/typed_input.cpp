#include "runtime/datawindow/typed_input.h"

#include "runtime/values/text.h"

namespace rt::dw {

namespace {

std::optional<Value> integer_of(const Num& n) {
    if (n.is_null() || !n.value().is_integer()) return std::nullopt;
    auto i = n.value().to_integer();
    if (!i) return std::nullopt;
    return Value(*i);
}

}  // namespace

std::string type_label(ColumnType type) {
    switch (type) {
        case ColumnType::text:
            return "文本";
        case ColumnType::decimal:
            return "数值";
        case ColumnType::integer:
            return "整数";
        case ColumnType::date:
            return "日期";
        case ColumnType::datetime:
            return "日期时间";
        case ColumnType::time:
            return "时间";
    }
    return "文本";
}

std::optional<Value> convert(ColumnType type, const Value& value) {
    if (value.is_null()) return Value();
    // Empty text stands for no value in a column of numbers or dates, as an empty cell does.
    if (type != ColumnType::text && value.is_text() && std::get<std::string>(value.variant()).empty()) return Value();
    switch (type) {
        case ColumnType::text:
            return Value(value.as_text());
        case ColumnType::decimal: {
            Num n = value.as_num();
            if (n.is_null()) return std::nullopt;
            return Value(n.value());
        }
        case ColumnType::integer:
            return integer_of(value.as_num());
        case ColumnType::date: {
            auto d = value.as_date();
            return d ? std::optional<Value>(Value(*d)) : std::nullopt;
        }
        case ColumnType::datetime: {
            auto d = value.as_datetime();
            return d ? std::optional<Value>(Value(*d)) : std::nullopt;
        }
        case ColumnType::time: {
            if (const auto* t = std::get_if<Time>(&value.variant())) return Value(*t);
            if (const auto* dt = std::get_if<DateTime>(&value.variant())) return Value(dt->time());
            auto s = value.as_text();
            auto t = s ? Time::parse(*s) : std::nullopt;
            return t ? std::optional<Value>(Value(*t)) : std::nullopt;
        }
    }
    return std::nullopt;
}

Accepted read_typed(ColumnType type, std::string_view typed, int limit) {
    if (type == ColumnType::text) {
        if (limit > 0 && text::length(typed) > static_cast<std::size_t>(limit))
            return {false, {}, "输入的内容太长，最多 " + std::to_string(limit) + " 个字!"};
        return {true, Value(std::string(typed)), {}};
    }
    std::string trimmed = text::trim(typed);
    if (trimmed.empty()) return {true, Value(), {}};
    std::optional<Value> value = type == ColumnType::decimal || type == ColumnType::integer
                                     ? (Decimal::parse(trimmed) ? convert(type, Value(trimmed)) : std::nullopt)
                                     : convert(type, Value(trimmed));
    if (!value || value->is_null())
        return {false, {}, "“" + std::string(typed) + "”不是有效的" + type_label(type) + "!"};
    return {true, *value, {}};
}

}  // namespace rt::dw
