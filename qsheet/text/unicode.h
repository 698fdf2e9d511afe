// Converts the program's UTF-8 texts to the UTF-16 that the workbook file stores, and back. Only a character that is
// not valid is replaced; everything else passes unchanged.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "qsheet/api.h"

namespace qsheet {

class QSHEET_API n_cst_unicode {
  public:
    // The code page is the program's own (0); texts are UTF-8, so it changes nothing.
    std::u16string of_to_unicode(std::string_view text) const;
    std::u16string of_to_unicode(std::string_view text, std::uint16_t code_page) const;
    std::string of_from_unicode(std::u16string_view text) const;
    std::string of_from_unicode(std::u16string_view text, std::uint16_t code_page) const;
    std::string of_from_unicode_ex(std::u16string_view text, std::uint16_t code_page, char replacement) const;
};

// A malformed UTF-8 sequence stands for this character.
inline constexpr char16_t replacement_character = 0xFFFD;

QSHEET_API void append_utf16(std::u16string& out, std::string_view utf8);
QSHEET_API std::string to_utf8(std::u16string_view utf16, std::string_view replacement);

}  // namespace qsheet
