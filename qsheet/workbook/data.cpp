/*
 * Fills fixed-size chunks with record bytes, splitting data at chunk borders, and hands them to
 * the stream in order.
 */
#include "qsheet/workbook/data.h"

#include <algorithm>

#include "runtime/services/compound_file.h"

namespace qsheet {

int n_qsheet_data::of_new_chunk() {
    ++il_chunk_count;
    ii_chunk_used = 0;
    iblb_chunks.emplace_back();
    iblb_chunks.back().reserve(ii_chunk_size);
    return 1;
}

int n_qsheet_data::append_across(std::string_view data) {
    size_ += data.size();
    while (!data.empty()) {
        // With 6 bytes left in the chunk, 10 bytes of data put 6 there and 4 in a new one.
        if (ii_chunk_used == ii_chunk_size) of_new_chunk();
        std::size_t take = std::min(ii_chunk_size - ii_chunk_used, data.size());
        iblb_chunks.back().append(data.substr(0, take));
        ii_chunk_used += take;
        data.remove_prefix(take);
    }
    return 1;
}

int n_qsheet_data::of_write(rt::CompoundFile& stream) {
    bool ok = true;
    // After the first refused write no further chunk is tried, yet the chunks are dropped all the
    // same, so a failed write cannot be repeated.
    for (const Bytes& chunk : iblb_chunks) ok = ok && stream.write(chunk);
    iblb_chunks.clear();
    iblb_chunks.shrink_to_fit();
    ii_chunk_used = ii_chunk_size;  // no chunk again: a later append opens a new one
    return ok ? 1 : -1;
}

Bytes n_qsheet_data::contents() const {
    Bytes out;
    out.reserve(size_);
    for (const Bytes& chunk : iblb_chunks) out += chunk;
    return out;
}

}  // namespace qsheet
