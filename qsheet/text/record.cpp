/*
 * Splits an overlong record by copying it into a new buffer with a fresh header before each later
 * piece.
 */
#include "qsheet/text/record.h"

#include <algorithm>

namespace qsheet {

Bytes of_add_continue(Bytes record, std::size_t limit) {
    if (record.size() <= limit) return record;
    Bytes out;
    out.reserve(record.size() + (record.size() / limit + 1) * 4);
    out.append(record, 0, limit);
    // The limit includes the first piece's header but not the later ones: at 8224, a 20000-byte
    // record gets bodies of 8220, 8224 and 3552 bytes.
    std::size_t first_body = limit - 4;
    out[2] = char(first_body & 0xFF);
    out[3] = char((first_body >> 8) & 0xFF);
    for (std::size_t at = limit; at < record.size();) {
        std::size_t piece = std::min(limit, record.size() - at);
        char header[4] = {char(continue_record & 0xFF), char(continue_record >> 8), char(piece & 0xFF),
                          char((piece >> 8) & 0xFF)};
        out.append(header, 4);
        out.append(record, at, piece);
        at += piece;
    }
    return out;
}

}  // namespace qsheet
