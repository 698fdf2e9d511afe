/*
 * Spells an amount in capital figures: convert rounds it, splits the fixed text at the point, has
 * integer_part spell the yuan from the left, and appends the two decimals. Zeros are first written
 * as 零 and trimmed afterwards, so the trims must keep their order.
 */
#include "extradocs/amount_in_words/amount_in_words.h"

#include <array>

#include "runtime/values/decimal.h"
#include "runtime/windows/message_box.h"

namespace amount_in_words {
namespace {

constexpr std::array<std::string_view, 10> digits{"零", "壹", "贰", "叁", "肆", "伍", "陆", "柒", "捌", "玖"};
constexpr std::string_view zero = "零";
constexpr std::string_view none = "零元整";

// The unit of an integer digit by its place counted from the right, 1 being the units.
std::string_view unit(std::size_t place) {
    switch (place) {
        case 2:
        case 6:
        case 10:
            return "拾";
        case 3:
        case 7:
        case 11:
            return "佰";
        case 4:
        case 8:
        case 12:
            return "仟";
        case 5:
            return "万";
        case 9:
            return "亿";
        default:
            return "";
    }
}

bool ends_with(const std::string& s, std::string_view tail) { return s.ends_with(tail); }
// The caller has already checked the tail. Sizes are in bytes, so the whole multi-byte character
// goes.
void drop_last(std::string& s, std::string_view tail) { s.resize(s.size() - tail.size()); }

std::string integer_part(const std::string& digits_of) {
    std::string words;
    const std::size_t length = digits_of.size();
    for (std::size_t at = 0; at < length; ++at) {
        const int digit = digits_of[at] - '0';
        const std::size_t place = length - at;
        if (digit != 0) {
            words += digits[digit];
            words += unit(place);
            continue;
        }
        // One 零 stands for a run of zeros, and none leads: 10500 gives 壹万零伍佰.
        if (!words.empty() && !ends_with(words, zero) && place != 1) words += zero;
        // A run of zeros that ends a group of ten thousands still names the group.
        if ((place == 9 || place == 5) && ends_with(words, zero)) {
            drop_last(words, zero);
            words += unit(place);
        }
    }
    if (ends_with(words, zero)) drop_last(words, zero);
    if (words.starts_with("壹拾")) words.erase(0, std::string_view("壹").size());
    // When the whole 万 group is zero, its name lands right behind 亿: 100000000 comes out as 壹亿万
    // and is cut to 壹亿.
    if (const auto at = words.find("亿万"); at != std::string::npos)
        words.erase(at + std::string_view("亿").size(), std::string_view("万").size());
    return words;
}

}  // namespace

std::string convert(std::string_view amount) {
    if (amount == "0") return std::string(none);
    const rt::Decimal value = rt::Decimal::parse(amount).value_or(rt::Decimal());
    const rt::Decimal rounded = value.round(2);
    // Tested after rounding, so -0.004 gives 零元整 with no 负.
    if (rounded.is_zero()) return std::string(none);

    const std::string fixed = rounded.abs().text_fixed(2);
    const auto point = fixed.find('.');
    const std::string whole = fixed.substr(0, point);
    const std::string fraction = fixed.substr(point + 1);
    // Counted after rounding: 999999999999.999 becomes 1000000000000.00, whose whole part has
    // thirteen digits, and is refused.
    if (whole.size() >= 13) {
        rt::message_box("", "金额转换时必须小于1万亿!");
        return {};
    }

    std::string words = integer_part(whole) + "元";
    for (std::size_t k = 0; k < 2; ++k) {
        words += digits[fraction[k] - '0'];
        if (!ends_with(words, zero)) words += k == 0 ? "角" : "分";
    }
    while (ends_with(words, zero)) drop_last(words, zero);
    words += "整";
    // Below one yuan the integer part is empty: 0.05 stands as 元零伍分整 here, and the two cuts leave
    // 伍分整.
    if (words.starts_with("元")) words.erase(0, std::string_view("元").size());
    if (words.starts_with(zero)) words.erase(0, zero.size());
    return value.sign() < 0 ? "负" + words : words;
}

}  // namespace amount_in_words
