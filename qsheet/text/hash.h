// Chained hash tables of the spreadsheet writer: one template for text keys and for UTF-16 keys, each entry with a
// long value. The string table finds its texts here.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace qsheet {

// h = h * 33 + byte over the key's bytes (UTF-16 keys as their little-endian bytes), then h + h / 32, all modulo 2^32.
inline std::uint32_t hash_bytes(const std::string& key) {
    std::uint32_t h = 0;
    for (unsigned char b : key) h = h * 33 + b;
    return h + (h >> 5);
}

inline std::uint32_t hash_bytes(const std::u16string& key) {
    std::uint32_t h = 0;
    for (char16_t unit : key) {
        h = h * 33 + (unit & 0xFF);
        h = h * 33 + (unit >> 8);
    }
    return h + (h >> 5);
}

template <class Key>
class HashTable {
  public:
    struct Entry {
        Key key;
        std::uint32_t hash = 0;
        long il_value = 0;
        std::int32_t next = -1;  // the next entry of the same bucket, -1 ends the chain
    };

    explicit HashTable(long modulus = 63) : il_modulus(modulus) { inv_buckets.assign(std::size_t(modulus) + 1, -1); }

    Entry* of_add(const Key& key) {
        if (il_count > il_modulus) of_grow(1);
        std::uint32_t h = hash_bytes(key);
        if (Entry* found = find(key, h)) return found;
        std::int32_t slot = of_create_entry();
        Entry& entry = entries_[std::size_t(slot)];
        entry.key = key;
        entry.hash = h;
        entry.il_value = 0;
        std::int32_t& bucket = inv_buckets[h % std::uint32_t(il_modulus)];
        entry.next = bucket;
        bucket = slot;
        ++il_count;
        return &entry;
    }

    int of_remove(const Key& key) {
        std::uint32_t h = hash_bytes(key);
        std::int32_t* link = &inv_buckets[h % std::uint32_t(il_modulus)];
        while (*link >= 0) {
            Entry& entry = entries_[std::size_t(*link)];
            if (entry.hash == h && entry.key == key) {
                std::int32_t gone = *link;
                *link = entry.next;
                entry = Entry{};
                entry.next = free_;
                free_ = gone;
                --il_count;
            } else {
                link = &entry.next;
            }
        }
        return 1;
    }

    // Multiplies the bucket count by 2^n and moves every entry by its stored hash; -1 past the maximum. An entry
    // whose bucket stays keeps its place in the chain; one that moves goes in front of its new bucket.
    int of_grow(long n) {
        std::uint64_t old_count = std::uint64_t(il_modulus) + 1;
        std::uint64_t new_count = old_count << n;
        if (il_max_size != -1 && new_count > std::uint64_t(il_max_size)) return -1;
        if (n == 0) return 1;
        il_modulus = long(new_count - 1);
        inv_buckets.resize(std::size_t(new_count), -1);
        for (std::size_t i = 0; i < old_count; ++i) {
            for (std::int32_t* link = &inv_buckets[i]; *link >= 0;) {
                Entry& entry = entries_[std::size_t(*link)];
                std::size_t j = entry.hash % std::uint32_t(il_modulus);
                if (j == i) {
                    link = &entry.next;
                    continue;
                }
                std::int32_t moving = *link;
                *link = entry.next;
                entry.next = inv_buckets[j];
                inv_buckets[j] = moving;
            }
        }
        return 1;
    }

    Entry* of_find(const Key& key) { return find(key, hash_bytes(key)); }
    bool of_exists(const Key& key) { return of_find(key) != nullptr; }
    long of_get_size() const { return il_modulus + 1; }
    long of_count() const { return il_count; }
    std::uint32_t of_hash(const Key& key) const { return hash_bytes(key); }

    long of_get_keys(std::vector<Key>& keys) const {
        std::vector<Key> out;
        for (std::int32_t first : inv_buckets)
            for (std::int32_t at = first; at >= 0; at = entries_[std::size_t(at)].next)
                out.push_back(entries_[std::size_t(at)].key);
        keys = std::move(out);
        return long(keys.size());
    }

    int of_set_size(long n) {
        long size = of_get_size();
        if (n <= size) return 1;
        long k = 1 + long(std::log2(double(n - 1)) - std::log2(double(size)) + 0.00001);
        return of_grow(k);
    }

    int of_set_max_size(long n) {
        il_max_size = n < 0 ? -1 : std::max(n, of_get_size());
        return 1;
    }

    std::optional<long> of_get_long(const Key& key) {
        if (Entry* entry = of_find(key)) return entry->il_value;
        return std::nullopt;
    }

    int of_set_long(const Key& key, long value) {
        Entry* entry = of_add(key);
        if (entry == nullptr) return -1;
        entry->il_value = value;
        return 1;
    }

  private:
    Entry* find(const Key& key, std::uint32_t h) {
        for (std::int32_t at = inv_buckets[h % std::uint32_t(il_modulus)]; at >= 0;) {
            Entry& entry = entries_[std::size_t(at)];
            if (entry.hash == h && entry.key == key) return &entry;
            at = entry.next;
        }
        return nullptr;
    }

    // A new, unlinked entry: a free one again, or one more.
    std::int32_t of_create_entry() {
        if (free_ >= 0) {
            std::int32_t slot = free_;
            free_ = entries_[std::size_t(slot)].next;
            return slot;
        }
        entries_.emplace_back();
        return std::int32_t(entries_.size() - 1);
    }

    // Only buckets 0 to M - 1 hold entries; the last one stays empty, as the table has always reported M + 1.
    std::vector<std::int32_t> inv_buckets;
    std::deque<Entry> entries_;  // a deque, so that an entry handed out stays where it is
    std::int32_t free_ = -1;
    long il_modulus;
    long il_count = 0;
    long il_max_size = -1;
};

// Text keys (the program's UTF-8, compared byte for byte) and UTF-16 keys, each with a long value.
using n_cst_hash = HashTable<std::string>;
using n_cst_hash_blob = HashTable<std::u16string>;
using n_cst_hash_long = n_cst_hash;
using n_cst_unicode_hash_long = n_cst_hash_blob;
using n_cst_hash_entry = n_cst_hash::Entry;
using n_cst_hash_blob_entry = n_cst_hash_blob::Entry;
using n_cst_hash_long_entry = n_cst_hash::Entry;
using n_cst_unicode_hash_long_entry = n_cst_hash_blob::Entry;

}  // namespace qsheet
