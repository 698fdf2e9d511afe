// An append-only buffer of finished records, kept in chunks of one size so that growing it never copies what it
// holds, and written to the workbook stream in one pass.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "qsheet/api.h"
#include "qsheet/text/record.h"

namespace rt {
class CompoundFile;
}

namespace qsheet {

class QSHEET_API n_qsheet_data {
  public:
    explicit n_qsheet_data(std::size_t chunk_size = 1 << 16) : ii_chunk_size(chunk_size) {}

    int of_append(std::string_view data) {
        // Most records fit in the chunk being filled.
        if (ii_chunk_used < ii_chunk_size && data.size() <= ii_chunk_size - ii_chunk_used) {
            iblb_chunks.back().append(data);
            ii_chunk_used += data.size();
            size_ += data.size();
            return 1;
        }
        return append_across(data);
    }
    // Writes every byte appended, in order, then lets the chunks go. 1, or -1 when the stream refused a write.
    int of_write(rt::CompoundFile& stream);

    std::size_t size() const { return size_; }
    // The bytes joined; for tests and small buffers.
    Bytes contents() const;

    const std::size_t ii_chunk_size;
    // No chunk yet, and the missing one counts as full, so that the first append opens chunk 1.
    long il_chunk_count = 0;
    std::size_t ii_chunk_used = ii_chunk_size;

  private:
    int of_new_chunk();
    int append_across(std::string_view data);

    std::vector<Bytes> iblb_chunks;
    std::size_t size_ = 0;
};

}  // namespace qsheet
