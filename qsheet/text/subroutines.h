// Turns values into the bytes of record fields, prepares cell texts and hands text conversion on to the converter.
// It keeps nothing between calls, so every holder may have one of its own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "qsheet/api.h"
#include "qsheet/text/record.h"
#include "qsheet/text/unicode.h"

namespace qsheet {

class QSHEET_API n_qsheet_subroutines {
  public:
    // "d": the 8 bytes of an IEEE double. Any other letter is refused with an "Error" box and an empty result.
    Bytes of_pack(char letter, double value) const;
    // "v" 2 bytes, "V" 4, "C" and "c" 1, least significant first; higher bits are dropped.
    Bytes of_pack(char letter, std::uint32_t value) const;
    Bytes of_hex_to_blob(std::string_view hex) const;
    // Every line break becomes one line feed, the form a cell text takes in the file.
    std::string of_prepare_text(std::string_view text) const;

    std::string of_from_unicode(std::u16string_view text) const { return inv_unicode.of_from_unicode(text); }
    std::string of_from_unicode(std::u16string_view text, std::uint16_t code_page) const {
        return inv_unicode.of_from_unicode(text, code_page);
    }
    std::string of_from_unicode_ex(std::u16string_view text, std::uint16_t code_page, char replacement) const {
        return inv_unicode.of_from_unicode_ex(text, code_page, replacement);
    }
    std::u16string of_to_unicode(std::string_view text) const { return inv_unicode.of_to_unicode(text); }
    std::u16string of_to_unicode(std::string_view text, std::uint16_t code_page) const {
        return inv_unicode.of_to_unicode(text, code_page);
    }

    bool operator==(const n_qsheet_subroutines&) const = default;

  private:
    [[no_unique_address]] n_cst_unicode inv_unicode;
};

}  // namespace qsheet
