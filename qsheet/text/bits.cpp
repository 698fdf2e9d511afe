#include "qsheet/text/bits.h"

namespace qsheet {

std::uint32_t uf_bitand(std::uint32_t a, std::uint32_t b) { return a & b; }
std::uint32_t uf_bitor(std::uint32_t a, std::uint32_t b) { return a | b; }
std::uint32_t uf_bitxor(std::uint32_t a, std::uint32_t b) { return (a ^ b) & 0xFFFFu; }
std::uint32_t uf_bitshl(std::uint32_t value, int count) {
    return count < 0 || count >= 32 ? 0 : std::uint32_t(value << count);
}
std::uint32_t uf_bitshr(std::uint32_t value, int count) { return count < 0 || count >= 32 ? 0 : value >> count; }

}  // namespace qsheet
