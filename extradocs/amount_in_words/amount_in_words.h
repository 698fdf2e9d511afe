// An amount in Chinese capital figures, as it stands beside the digits on a financial document:
// 12.30 is 拾贰元叁角整.
#pragma once

#include <string>
#include <string_view>

namespace amount_in_words {

// The amount's text (plain digits, an optional "-" and decimals; anything else counts as 0),
// rounded to the fen. Amounts of 1万亿 and more are refused with a message: the answer is "".
[[gnu::visibility("default")]] std::string convert(std::string_view amount);

}  // namespace amount_in_words
