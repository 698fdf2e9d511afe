/*
 * Stateless 32-bit operations, and the step that enters them in a registry by name, each with its
 * signature spelled out.
 */
#include "qsheet/text/bits.h"

#include <functional>

#include "runtime/objects/registry.h"

namespace qsheet {

std::uint32_t uf_bitand(std::uint32_t a, std::uint32_t b) { return a & b; }
std::uint32_t uf_bitor(std::uint32_t a, std::uint32_t b) { return a | b; }
// The mask comes after the XOR: 0x12345 and 1 give 0x12344, returned as 0x2344.
std::uint32_t uf_bitxor(std::uint32_t a, std::uint32_t b) { return (a ^ b) & 0xFFFFu; }
std::uint32_t uf_bitshl(std::uint32_t value, int count) {
    // The count is tested first because C++ leaves a shift by a negative count or by the full
    // width undefined.
    return count < 0 || count >= 32 ? 0 : std::uint32_t(value << count);
}
std::uint32_t uf_bitshr(std::uint32_t value, int count) { return count < 0 || count >= 32 ? 0 : value >> count; }

void offer_bit_functions(rt::Registry& registry) {
    using Binary = std::uint32_t(std::uint32_t, std::uint32_t);
    using Shift = std::uint32_t(std::uint32_t, int);
    registry.add_function<Binary>("uf_bitand", uf_bitand);
    registry.add_function<Binary>("uf_bitor", uf_bitor);
    registry.add_function<Binary>("uf_bitxor", uf_bitxor);
    registry.add_function<Shift>("uf_bitshl", uf_bitshl);
    registry.add_function<Shift>("uf_bitshr", uf_bitshr);
}

}  // namespace qsheet
