// Bitwise operations on unsigned 32-bit values, callable by name from any script; the sheet password hash uses them.
#pragma once

#include <cstdint>

#include "qsheet/api.h"

namespace rt {
class Registry;
}

namespace qsheet {

QSHEET_API std::uint32_t uf_bitand(std::uint32_t a, std::uint32_t b);
QSHEET_API std::uint32_t uf_bitor(std::uint32_t a, std::uint32_t b);
// Over bits 0 to 15 only: the higher bits of the result are always 0.
QSHEET_API std::uint32_t uf_bitxor(std::uint32_t a, std::uint32_t b);
// Bits pushed past bit 31 are lost; a negative count, or one of 32 and more, gives 0.
QSHEET_API std::uint32_t uf_bitshl(std::uint32_t value, int count);
QSHEET_API std::uint32_t uf_bitshr(std::uint32_t value, int count);

// Offers the five under their own names, so that any script can call them.
QSHEET_API void offer_bit_functions(rt::Registry& registry);

}  // namespace qsheet
