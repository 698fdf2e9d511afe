#include "qsheet/workbook/data.h"

#include <algorithm>

#include "runtime/services/compound_file.h"

namespace qsheet {

int n_qsheet_data::of_append(std::string_view data) {
    size_ += data.size();
    while (!data.empty()) {
        if (iblb_chunks.empty() || iblb_chunks.back().size() == ii_chunk_size) {
            iblb_chunks.emplace_back();
            iblb_chunks.back().reserve(ii_chunk_size);
        }
        Bytes& chunk = iblb_chunks.back();
        std::size_t take = std::min(ii_chunk_size - chunk.size(), data.size());
        chunk.append(data.substr(0, take));
        data.remove_prefix(take);
    }
    return 1;
}

int n_qsheet_data::of_write(rt::CompoundFile& stream) {
    bool ok = true;
    for (const Bytes& chunk : iblb_chunks) ok = ok && stream.write(chunk);
    iblb_chunks.clear();
    iblb_chunks.shrink_to_fit();
    return ok ? 1 : -1;
}

Bytes n_qsheet_data::contents() const {
    Bytes out;
    out.reserve(size_);
    for (const Bytes& chunk : iblb_chunks) out += chunk;
    return out;
}

}  // namespace qsheet
