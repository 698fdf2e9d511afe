// The GBK code page, where bytes are counted (the platform measured text in GBK bytes) and as the
// order in which Chinese text sorts. Text is UTF-8 everywhere else.
#pragma once

#include <string>
#include <string_view>

namespace rt::gbk {

// GBK bytes of UTF-8 text; a character that GBK lacks becomes "?".
std::string encode(std::string_view utf8);
// UTF-8 of GBK bytes; a bad byte sequence becomes U+FFFD.
std::string decode(std::string_view gbk);
// Bytes the text takes in GBK (a Chinese character counts 2).
std::size_t byte_length(std::string_view utf8);
// The longest prefix of whole characters that fits in `bytes` GBK bytes.
std::string cut(std::string_view utf8, std::size_t bytes);
// Sort order of texts, by their GBK bytes (so Chinese sorts by pinyin): <0, 0, >0.
int compare(std::string_view a, std::string_view b);

}  // namespace rt::gbk
