// The workbook's shared string table: every distinct cell text once, in the order of first use, written as SST with
// its CONTINUE records and the EXTSST index of where each bucket of strings begins in the stream.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "qsheet/api.h"
#include "qsheet/text/record.h"
#include "qsheet/text/unicode.h"

namespace qsheet {

// A cell holds at most this many UTF-16 units; a longer text is cut there.
inline constexpr std::size_t max_text_units = 32767;

class QSHEET_API n_cst_sst {
  public:
    // The index of the text in the table, counted from 0; a text seen before keeps its first index.
    unsigned long of_add(std::u16string text);
    unsigned long of_add(std::string_view text) { return of_add(inv_unicode.of_to_unicode(text)); }
    // The text at `index`, added again: it counts once more and keeps its index.
    unsigned long of_add_again(unsigned long index) {
        ++iul_total;
        return index;
    }
    // SST and its CONTINUE records, for an SST that begins at stream position `offset`.
    Bytes of_get_sst(std::uint32_t offset);
    // EXTSST for the buckets of the last of_get_sst.
    Bytes of_get_extsst() const;

    unsigned long total() const { return iul_total; }
    unsigned long unique() const { return iul_unique; }
    const std::u16string& string_at(unsigned long index) const { return iblb_strings[index]; }

    struct st_sst_bucket {
        std::uint16_t ui_offset = 0;    // from the first byte of the record that holds the string, header included
        std::uint32_t ul_position = 0;  // stream position of the string's character count
    };

  private:
    // The index of a text in iblb_strings, or none.
    std::optional<unsigned long> find(const std::u16string& text, std::uint32_t hash) const;
    void make_room();

    [[no_unique_address]] n_cst_unicode inv_unicode;
    unsigned long iul_total = 0;
    unsigned long iul_unique = 0;
    std::uint32_t iul_record_limit = 8228;  // BIFF8's largest record, header included
    std::vector<std::u16string> iblb_strings;
    // Each text is kept once, in iblb_strings; a table of their places (position + 1, 0 for an empty
    // slot), twice as large as the texts at least, finds one by its hash.
    std::vector<std::uint32_t> hashes_;  // of each text, by its index
    std::vector<std::uint32_t> slots_ = std::vector<std::uint32_t>(1024, 0);
    int ii_bucket_size = 8;
    std::vector<st_sst_bucket> istr_buckets;
};

}  // namespace qsheet
