// Sheet protection: PROTECT and the 16-bit password verifier that Excel stores in place of the password.
#include "qsheet/text/bits.h"
#include "qsheet/worksheet/worksheet.h"
#include "runtime/values/gbk.h"

namespace qsheet {

int n_qsheet_worksheet::of_set_protection(std::string_view password) {
    ib_protect = true;
    is_password = std::string(password);
    return 1;
}

// Each byte of the password in the system's code page (GBK: a Chinese character is two bytes) rotated left by its
// position within 15 bits, folded together with the length and 0xCE4B.
std::uint32_t n_qsheet_worksheet::of_password_hash(std::string_view password) const {
    if (password.empty()) return 0;
    std::string bytes = rt::gbk::encode(password);
    std::uint32_t h = 0;
    for (std::size_t i = 1; i <= bytes.size(); ++i) {
        std::uint32_t c = static_cast<unsigned char>(bytes[i - 1]);
        std::uint32_t x = uf_bitshl(c, int(i));
        std::uint32_t low = uf_bitand(x, 0x7FFF);
        std::uint32_t high = uf_bitshr(uf_bitand(x, uf_bitshl(0x7FFF, 15)), 15);
        h = uf_bitxor(h, uf_bitor(low, high));
    }
    h = uf_bitxor(h, std::uint32_t(bytes.size()));
    return uf_bitxor(h, 0xCE4B);
}

int n_qsheet_worksheet::of_store_protect() {
    if (!ib_protect) return 1;
    return of_append_head(std::move(Record(0x0012).v(1)).finish());
}

int n_qsheet_worksheet::of_store_password() {
    if (!ib_protect) return 1;
    return of_append_head(std::move(Record(0x0013).v(of_password_hash(is_password) & 0xFFFF)).finish());
}

}  // namespace qsheet
