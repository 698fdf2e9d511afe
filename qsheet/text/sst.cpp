#include "qsheet/text/sst.h"

#include <algorithm>

#include "qsheet/text/hash.h"

namespace qsheet {
namespace {

bool high_surrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

// Where a text's search begins: its hash spread over the table, so that texts alike in all but their last
// character do not crowd one run of slots.
std::size_t first_slot(std::uint32_t hash, std::size_t mask) {
    return std::size_t((std::uint64_t(hash) * 0x9E3779B97F4A7C15ULL) >> 32) & mask;
}

// Lays the strings into records of at most `limit` bytes. A string that does not fit goes on in as many CONTINUE
// records as it needs, each piece opening with the option byte again; a piece never ends inside a character.
class SstWriter {
  public:
    SstWriter(std::uint32_t offset, std::uint32_t limit, unsigned long total, unsigned long unique)
        : limit_(limit), record_position_(offset) {
        out_.reserve(std::size_t(unique) * 8 + 64);
        Record head(0x00FC);
        head.V(std::uint32_t(total)).V(std::uint32_t(unique));
        out_ = std::move(head).finish();
        record_start_ = 0;
    }

    // Answers the record offset and stream position at which the string's character count lands.
    n_cst_sst::st_sst_bucket add(const std::u16string& s) {
        // The count, the option byte and the first character stay together; with less room the string moves whole.
        std::size_t need = 3 + 2 * s.size();
        std::size_t first = 3 + (!s.empty() && high_surrogate(s[0]) ? 4 : s.empty() ? 0 : 2);
        if (used() + need > limit_ && used() + first > limit_) next_record();
        n_cst_sst::st_sst_bucket start{std::uint16_t(used()), record_position_ + std::uint32_t(used())};
        put16(std::uint16_t(s.size()));
        out_.push_back(char(1));
        for (std::size_t at = 0;;) {
            std::size_t room = (limit_ - used()) / 2;
            std::size_t take = std::min(room, s.size() - at);
            if (take < s.size() - at && take > 0 && high_surrogate(s[at + take - 1])) --take;
            for (std::size_t k = 0; k < take; ++k) put16(s[at + k]);
            at += take;
            if (at == s.size()) break;
            next_record();
            out_.push_back(char(1));
        }
        return start;
    }

    Bytes finish() {
        close_record();
        return std::move(out_);
    }

  private:
    std::size_t used() const { return out_.size() - record_start_; }
    void put16(std::uint16_t v) {
        out_.push_back(char(v & 0xFF));
        out_.push_back(char(v >> 8));
    }
    void close_record() {
        std::size_t body = used() - 4;
        out_[record_start_ + 2] = char(body & 0xFF);
        out_[record_start_ + 3] = char(body >> 8);
    }
    void next_record() {
        close_record();
        record_position_ += std::uint32_t(used());
        record_start_ = out_.size();
        put16(continue_record);
        put16(0);
    }

    std::uint32_t limit_;
    std::uint32_t record_position_;  // stream position of the record being filled
    std::size_t record_start_ = 0;
    Bytes out_;
};

}  // namespace

std::optional<unsigned long> n_cst_sst::find(const std::u16string& text, std::uint32_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = first_slot(hash, mask); slots_[at] != 0; at = (at + 1) & mask) {
        const std::uint32_t index = slots_[at] - 1;
        if (hashes_[index] == hash && iblb_strings[index] == text) return index;
    }
    return std::nullopt;
}

void n_cst_sst::make_room() {
    if (2 * (iblb_strings.size() + 1) <= slots_.size()) return;
    std::vector<std::uint32_t> slots(2 * slots_.size(), 0);
    const std::size_t mask = slots.size() - 1;
    for (std::uint32_t index = 0; index < hashes_.size(); ++index) {
        std::size_t at = first_slot(hashes_[index], mask);
        while (slots[at] != 0) at = (at + 1) & mask;
        slots[at] = index + 1;
    }
    slots_ = std::move(slots);
}

unsigned long n_cst_sst::of_add(std::u16string text) {
    if (text.size() > max_text_units) {
        std::size_t cut = max_text_units;
        if (high_surrogate(text[cut - 1])) --cut;
        text.resize(cut);
    }
    ++iul_total;
    const std::uint32_t hash = hash_bytes(text);
    if (auto index = find(text, hash)) return *index;
    make_room();
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = first_slot(hash, mask);
    while (slots_[at] != 0) at = (at + 1) & mask;
    slots_[at] = std::uint32_t(iblb_strings.size() + 1);
    hashes_.push_back(hash);
    iblb_strings.push_back(std::move(text));
    ++iul_unique;
    return iul_unique - 1;
}

Bytes n_cst_sst::of_get_sst(std::uint32_t offset) {
    // Enough buckets of equal size that EXTSST stays one record of at most 128 entries.
    ii_bucket_size = int(std::max<unsigned long>(8, iul_unique / 128 + 1));
    istr_buckets.clear();
    SstWriter writer(offset, iul_record_limit, iul_total, iul_unique);
    for (unsigned long k = 0; k < iul_unique; ++k) {
        auto start = writer.add(iblb_strings[k]);
        if (k % unsigned(ii_bucket_size) == 0) istr_buckets.push_back(start);
    }
    return writer.finish();
}

Bytes n_cst_sst::of_get_extsst() const {
    Record r(0x00FF, 2 + 8 * istr_buckets.size());
    r.v(std::uint32_t(ii_bucket_size));
    for (const auto& bucket : istr_buckets) r.V(bucket.ul_position).v(bucket.ui_offset).v(0);
    return std::move(r).finish();
}

}  // namespace qsheet
