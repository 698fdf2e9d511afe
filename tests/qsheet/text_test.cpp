// Byte packing, text conversion, hash tables, the value list, bit operations and the shared string table.
#include <gtest/gtest.h>

#include "qsheet/text/bits.h"
#include "qsheet/text/hash.h"
#include "qsheet/text/sst.h"
#include "qsheet/text/subroutines.h"
#include "qsheet/text/ulong_set.h"
#include "runtime/objects/registry.h"
#include "tests/qsheet/support.h"

// Declared here by hand; the test that calls the bit functions by name runs it first to have them
// registered.
extern "C" void stockbook_library_entry(rt::Registry& registry);

namespace qsheet {
namespace {

using test::hex;

const n_qsheet_subroutines pack;

TEST(Pack, FieldsAreLittleEndianAndCutToTheirWidth) {
    struct Case {
        char letter;
        std::uint32_t value;
        const char* bytes;
    } cases[] = {
        {'v', 4660, "34 12"}, {'V', 305419896, "78 56 34 12"}, {'C', 300, "2C"},      {'c', 255, "FF"},
        {'C', 255, "FF"},     {'v', 70000, "70 11"},           {'v', 65536, "00 00"}, {'v', 0xFFFFFFFF, "FF FF"}};
    for (const auto& c : cases) EXPECT_EQ(hex(pack.of_pack(c.letter, c.value)), c.bytes) << c.letter << c.value;
    EXPECT_EQ(hex(pack.of_pack('d', 1.0)), "00 00 00 00 00 00 F0 3F");
    EXPECT_EQ(hex(pack.of_pack('d', -2.5)), "00 00 00 00 00 00 04 C0");
}

TEST(Pack, UnknownLettersAreRefused) {
    // The argument's type picks the overload, and each overload takes only its own letters: 'd'
    // needs a double, 'v' an unsigned long. A letter that does not fit gives an empty result and
    // one message box, in the order of the calls.
    test::SeenBoxes seen;
    EXPECT_EQ(pack.of_pack('D', 1.0), "");
    EXPECT_EQ(pack.of_pack('x', std::uint32_t(1)), "");
    EXPECT_EQ(pack.of_pack('d', std::uint32_t(1)), "");
    EXPECT_EQ(pack.of_pack('v', 1.0), "");
    EXPECT_EQ(seen.texts(), (std::vector<std::string>{"Error: Invalid argument type in of_pack('D', double)",
                                                      "Error: Invalid argument type in of_pack('x', ulong)",
                                                      "Error: Invalid argument type in of_pack('d', ulong)",
                                                      "Error: Invalid argument type in of_pack('v', double)"}));
}

TEST(Pack, HexTextBecomesBytes) {
    EXPECT_EQ(hex(pack.of_hex_to_blob("4142")), "41 42");
    // An odd digit at the end makes a byte of its own, C becoming 0C. Lower-case digits are not
    // read as hexadecimal, so "ab" gives 00.
    EXPECT_EQ(hex(pack.of_hex_to_blob("ABC")), "AB 0C");
    EXPECT_EQ(hex(pack.of_hex_to_blob("ab")), "00");
    EXPECT_EQ(pack.of_hex_to_blob(""), "");
    std::string digits;
    // Bytes at even positions are A1 and at odd ones 7F, so the looks at 99, 100 and 199 would
    // show a byte lost or doubled on the way.
    for (int k = 0; k < 250; ++k) digits += k % 2 ? "7F" : "A1";
    Bytes bytes = pack.of_hex_to_blob(digits);
    ASSERT_EQ(bytes.size(), 250u);
    EXPECT_EQ(hex(bytes.substr(99, 2)), "7F A1");
    EXPECT_EQ(hex(bytes.substr(199, 1)), "7F");
}

TEST(Pack, LineBreaksBecomeOneLineFeed) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"a\r\nb", "a\nb"}, {"a\rb", "a\nb"},     {"a\r\r\nb", "a\nb"},   {"a\n\rb", "a\n\nb"},
                 {"plain", "plain"}, {"a\r\rb", "a\n\nb"}, {"\r\r\n\r\n", "\n\n"}, {"a\r", "a\n"}};
    for (const auto& c : cases) EXPECT_EQ(pack.of_prepare_text(c.in), c.out) << c.in;
}

TEST(Unicode, ConvertsUtf8AndReplacesOnlyBadCharacters) {
    n_cst_unicode u;
    EXPECT_EQ(u.of_to_unicode(""), u"");
    EXPECT_EQ(u.of_to_unicode("abc"), u"abc");
    EXPECT_EQ(u.of_to_unicode("誠中文"), u"誠中文");
    EXPECT_EQ(u.of_to_unicode("𠀀"), std::u16string({char16_t(0xD840), char16_t(0xDC00)}));
    // The literal is split because a b directly after \xFF would be taken as a further hexadecimal
    // digit.
    EXPECT_EQ(u.of_to_unicode("a\xFF"
                              "b"),
              u"a\uFFFDb");
    EXPECT_EQ(u.of_to_unicode("a\xE4\xB8"
                              "b"),
              u"a\uFFFDb");                             // a character cut short
    EXPECT_EQ(u.of_to_unicode("\xC0\xAF"), u"\uFFFD");  // an overlong form
    EXPECT_EQ(u.of_from_unicode(u"abc"), "abc");
    EXPECT_EQ(u.of_from_unicode(u"中𠀀"), "中𠀀");
    // Half of a surrogate pair has no UTF-8 form, so it is replaced by a question mark, or by the
    // character passed to of_from_unicode_ex.
    std::u16string lone = {u'a', char16_t(0xD800), u'b'};
    EXPECT_EQ(u.of_from_unicode(lone), "a?b");
    EXPECT_EQ(u.of_from_unicode_ex(lone, 0, '_'), "a_b");
}

TEST(Hash, HashesAndFindsKeys) {
    n_cst_hash_long table(3);
    EXPECT_EQ(table.of_hash("abc"), 112371u);
    EXPECT_EQ(table.of_hash(""), 0u);
    // These two keys hash alike and so meet in one chain. They still keep separate values, which
    // shows that the key itself is compared and not just its hash. The empty text is a key like
    // any other.
    EXPECT_EQ(table.of_hash("BA"), table.of_hash("Ab"));
    table.of_set_long("BA", 1);
    table.of_set_long("Ab", 2);
    table.of_set_long("", 3);
    EXPECT_EQ(table.of_get_long("BA"), 1);
    EXPECT_EQ(table.of_get_long("Ab"), 2);
    EXPECT_EQ(table.of_get_long(""), 3);
    EXPECT_EQ(table.of_get_long("abc"), std::nullopt);
    EXPECT_FALSE(table.of_exists("ab"));
    // Adding a known key answers the same as before and adds no entry, so the count stays at 3.
    EXPECT_EQ(table.of_add("BA"), table.of_add("BA"));
    EXPECT_EQ(table.of_count(), 3);
    table.of_remove("BA");
    table.of_remove("absent");
    EXPECT_FALSE(table.of_exists("BA"));
    EXPECT_TRUE(table.of_exists("Ab"));
    EXPECT_EQ(table.of_count(), 2);
    n_cst_unicode_hash_long blobs;
    blobs.of_set_long(u"ab", 1);
    EXPECT_FALSE(blobs.of_exists(u"abc"));
    EXPECT_EQ(blobs.of_get_long(u"ab"), 1);
}

TEST(Hash, GrowsWhenFull) {
    n_cst_hash_long table(3);
    for (const char* key : {"a", "b", "c", "d"}) table.of_add(key);
    EXPECT_EQ(table.of_get_size(), 4);
    table.of_add("a");  // the fifth call grows, known key or not
    EXPECT_EQ(table.of_get_size(), 8);
    for (const char* key : {"a", "b", "c", "d"}) EXPECT_TRUE(table.of_exists(key));
    EXPECT_EQ(table.of_grow(0), 1);
    EXPECT_EQ(table.of_get_size(), 8);
    std::vector<std::string> keys;
    EXPECT_EQ(table.of_get_keys(keys), 4);

    // Sizes double from 4 until they reach the target: 5 gives 8, and 9 gives 16.
    for (auto [target, size] : {std::pair{4L, 4L}, {5L, 8L}, {8L, 8L}, {9L, 16L}}) {
        n_cst_hash_long sized(3);
        sized.of_set_size(target);
        EXPECT_EQ(sized.of_get_size(), size) << target;
    }
    n_cst_hash_long capped(3);
    // The cap stops further growth but does not refuse keys: twenty of them share four buckets in
    // longer chains.
    capped.of_set_max_size(2);
    for (int k = 0; k < 20; ++k) capped.of_add(std::to_string(k));
    EXPECT_EQ(capped.of_get_size(), 4);
    EXPECT_EQ(capped.of_count(), 20);
    EXPECT_TRUE(capped.of_exists("19"));
    // Growth keeps a chain's order where its entries stay: the key added last still comes first.
    n_cst_hash_long chain(1);
    // The cap keeps the table from growing while the keys go in, so that the single of_grow below
    // is the growth under test. Setting the maximum to -1 lifts the cap again.
    chain.of_set_max_size(2);
    std::vector<std::string> staying;
    for (int k = 0; staying.size() < 4; ++k) {
        std::string key = "k" + std::to_string(k);
        if (chain.of_hash(key) % 3 == 0) staying.push_back(key);  // bucket 1 before growth and after it
    }
    for (const auto& key : staying) chain.of_add(key);
    chain.of_set_max_size(-1);
    EXPECT_EQ(chain.of_grow(1), 1);
    EXPECT_EQ(chain.of_get_size(), 4);
    EXPECT_EQ(chain.of_get_keys(keys), 4);
    // Read backwards, because a new key goes to the front of its chain.
    EXPECT_EQ(keys, (std::vector<std::string>(staying.rbegin(), staying.rend())));
    n_cst_hash_long empty;
    // The stale entry shows that the caller's list is emptied even when there are no keys to put
    // in it.
    keys = {"stale"};
    EXPECT_EQ(empty.of_get_keys(keys), 0);
    EXPECT_TRUE(keys.empty());
}

TEST(UlongSet, FindsSortsAndCounts) {
    n_associated_ulong_srv list;
    for (std::uint32_t v : {7u, 3u, 7u}) list.of_add_value(v);
    EXPECT_EQ(list.of_count(), 3u);
    // Positions count from 1, which leaves 0 for not found. Of equal values of_find answers the
    // first, here position 1 for 7.
    EXPECT_EQ(list.of_find(7), 1u);
    EXPECT_EQ(list.of_contains(7), 1u);
    EXPECT_EQ(list.of_find(5), 0u);
    // Asks for the smallest value not below the given one, in a list not yet sorted. For 4 that is
    // 7, and of its two places the later, 3, is answered; nothing reaches 8, so that gives 0.
    EXPECT_EQ(list.of_find_ceiling(4), 3u);
    EXPECT_EQ(list.of_find_ceiling(0), 2u);
    EXPECT_EQ(list.of_find_ceiling(8), 0u);
    // Sorting also drops duplicates: 7, 3, 7 becomes 3, 7, and 7 is then found at 2.
    EXPECT_EQ(list.of_sort(), 1);
    EXPECT_EQ(list.of_count(), 2u);
    EXPECT_EQ(list.of_get(1), 3u);
    EXPECT_EQ(list.of_get(2), 7u);
    EXPECT_EQ(list.of_find(7), 2u);
    n_associated_ulong_srv top;
    // The largest unsigned value must sort last; compared as a signed number it would be -1 and
    // come before 1.
    for (std::uint32_t v : {4294967295u, 1u, 4294967295u}) top.of_add(v);
    top.of_sort();
    EXPECT_EQ(top.of_count(), 2u);
    EXPECT_EQ(top.of_get(2), 4294967295u);
    n_associated_ulong_srv empty;
    EXPECT_EQ(empty.of_sort(), 1);
    EXPECT_EQ(empty.of_count(), 0u);
}

TEST(Bits, WorkOnAllThirtyTwoBits) {
    EXPECT_EQ(uf_bitand(4294967295u, 2147483648u), 2147483648u);
    EXPECT_EQ(uf_bitor(1, 2147483648u), 2147483649u);
    EXPECT_EQ(uf_bitand(12345, 0), 0u);
    EXPECT_EQ(uf_bitor(12345, 0), 12345u);
    // uf_bitxor answers only the low sixteen bits: 65536 has none set there, and 305419896,
    // 0x12345678, leaves 0x5678, which is 22136.
    EXPECT_EQ(uf_bitxor(65535, 65536), 65535u);
    EXPECT_EQ(uf_bitxor(305419896, 0), 22136u);
    EXPECT_EQ(uf_bitshl(255, 24), 4278190080u);
    EXPECT_EQ(uf_bitshl(3, 31), 2147483648u);
    // C++ leaves a shift of a 32-bit value by 32 or by a negative count undefined, so these counts
    // need an answer of their own, 0.
    EXPECT_EQ(uf_bitshl(1, 32), 0u);
    EXPECT_EQ(uf_bitshl(5, 0), 5u);
    EXPECT_EQ(uf_bitshl(5, -1), 0u);
    EXPECT_EQ(uf_bitshl(32767, 15), 1073709056u);
    EXPECT_EQ(uf_bitshr(4294967295u, 31), 1u);
    EXPECT_EQ(uf_bitshr(4294967295u, 32), 0u);
    EXPECT_EQ(uf_bitshr(65535, 15), 1u);
    EXPECT_EQ(uf_bitshr(7, 0), 7u);
}

TEST(Bits, AreCalledByName) {
    // Registration comes before the calls, as the function objects below know their targets by
    // name only.
    stockbook_library_entry(rt::Registry::instance());
    rt::Function<std::uint32_t(std::uint32_t, std::uint32_t)> bitand_{"uf_bitand"}, bitor_{"uf_bitor"},
        bitxor_{"uf_bitxor"};
    rt::Function<std::uint32_t(std::uint32_t, int)> bitshl{"uf_bitshl"}, bitshr{"uf_bitshr"};
    EXPECT_EQ(bitand_(12, 10), 8u);
    EXPECT_EQ(bitor_(12, 10), 14u);
    EXPECT_EQ(bitxor_(0x1FFFF, 1), 0xFFFEu);
    EXPECT_EQ(bitshl(1, 31), 2147483648u);
    EXPECT_EQ(bitshr(256, 4), 16u);
}

TEST(Sst, SmallTablesByteForByte) {
    n_cst_sst empty;
    // Number 0xFC, a body of 8 bytes, then the total and the distinct count, both 0.
    EXPECT_EQ(hex(empty.of_get_sst(0)), "FC 00 08 00 00 00 00 00 00 00 00 00");
    EXPECT_EQ(hex(empty.of_get_extsst()), "FF 00 02 00 08 00");
    n_cst_sst sst;
    EXPECT_EQ(sst.of_add(std::string_view("a")), 0u);
    EXPECT_EQ(sst.of_add(std::string_view("b")), 1u);
    EXPECT_EQ(sst.of_add(std::string_view("a")), 0u);
    EXPECT_EQ(sst.total(), 3u);
    EXPECT_EQ(sst.unique(), 2u);
    // The body is 18 bytes: 8 for the counts 3 and 2, and 5 for each string, made of a two-byte
    // length, an option byte 01 for two-byte characters, and the character.
    EXPECT_EQ(hex(sst.of_get_sst(1000)), "FC 00 12 00 03 00 00 00 02 00 00 00 01 00 01 61 00 01 00 01 62 00");
    // The argument 1000 is where the table starts in the stream. The first string lies behind 4
    // bytes of record head and 8 of counts, so its entry holds 1012 (F4 03) and the offset 12
    // within the record.
    EXPECT_EQ(hex(sst.of_get_extsst()), "FF 00 0A 00 08 00 F4 03 00 00 0C 00 00 00");
    EXPECT_EQ(sst.of_add(std::string_view("")), 2u);
}

// Reads an SST with its CONTINUE records back into its strings, checking the rules of the format on the way.
std::vector<std::u16string> read_sst(const Bytes& stream) {
    auto records = test::split_records(stream);
    std::vector<std::u16string> strings;
    // Reading starts at 8, behind the total and the distinct count.
    std::size_t record = 0, at = 8;
    auto u16 = [&](std::size_t r, std::size_t a) {
        return std::uint16_t(std::uint8_t(records[r].body[a]) | std::uint8_t(records[r].body[a + 1]) << 8);
    };
    std::uint32_t unique = std::uint32_t(u16(0, 4) | u16(0, 6) << 16);
    for (const auto& r : records) {
        EXPECT_LE(r.body.size(), 8224u);
        EXPECT_TRUE(r.id == 0x00FC || r.id == 0x003C);
    }
    for (std::uint32_t k = 0; k < unique; ++k) {
        // A string that begins exactly at a record's start has its usual head there and no extra
        // option byte; only a string already under way gets one.
        if (at == records[record].body.size()) ++record, at = 0;
        std::size_t count = u16(record, at);
        EXPECT_EQ(records[record].body[at + 2], 1);
        at += 3;
        std::u16string s;
        while (s.size() < count) {
            if (at == records[record].body.size()) {
                ++record, at = 0;
                EXPECT_EQ(records[record].body[0], 1);  // every piece opens with its option byte
                at = 1;
                EXPECT_FALSE(!s.empty() && s.back() >= 0xD800 && s.back() <= 0xDBFF);  // no pair cut in two
            }
            s.push_back(char16_t(u16(record, at)));
            at += 2;
        }
        strings.push_back(std::move(s));
    }
    return strings;
}

TEST(Sst, LongTextsGoOnInAsManyContinueRecordsAsTheyNeed) {
    n_cst_sst sst;
    std::vector<std::u16string> texts = {u"short"};
    texts.push_back(std::u16string(10000, u'中'));
    // The single a in front puts each pair at an odd position, so a cut made at an even count of
    // characters would fall inside a pair.
    std::u16string pairs = u"a";
    for (int k = 0; k < 6000; ++k) pairs += u"\U00020000";
    texts.push_back(pairs);
    texts.push_back(u"");
    // These 3000 texts differ only in the length k % 37, so they add 37 entries; with the four
    // before them the table holds 41.
    for (int k = 0; k < 3000; ++k) texts.push_back(u"文字" + std::u16string(k % 37, u'x'));
    for (const auto& t : texts) sst.of_add(t);
    Bytes stream = sst.of_get_sst(500);
    std::vector<std::u16string> back = read_sst(stream);
    ASSERT_EQ(back.size(), sst.unique());
    for (std::size_t k = 0; k < back.size(); ++k) EXPECT_EQ(back[k], sst.string_at(k)) << k;
    unsigned long index = sst.of_add(std::u16string(40000, u'x'));
    EXPECT_EQ(index, sst.unique() - 1);
    EXPECT_EQ(sst.string_at(index).size(), 32767u);  // cut where a cell's text ends
}

TEST(Sst, IndexStaysOneRecordForManyStrings) {
    n_cst_sst sst;
    for (int k = 0; k < 20000; ++k) sst.of_add(std::string_view("商品" + std::to_string(k)));
    Bytes stream = sst.of_get_sst(0);
    Bytes extsst = sst.of_get_extsst();
    auto records = test::split_records(extsst);
    ASSERT_EQ(records.size(), 1u);
    unsigned bucket = std::uint8_t(records[0].body[0]) | std::uint8_t(records[0].body[1]) << 8;
    // The bucket grows with the table to keep the index short: 20000 / 128 + 1 is 157 strings a
    // bucket, which makes 128 entries of 8 bytes, well within one record.
    EXPECT_EQ(bucket, 20000u / 128 + 1);
    std::size_t entries = (records[0].body.size() - 2) / 8;
    EXPECT_EQ(entries, (20000 + bucket - 1) / bucket);
    // Every entry points at the character count of its bucket's first string.
    for (std::size_t e = 0; e < entries; ++e) {
        const std::string& b = records[0].body;
        std::uint32_t position = 0;
        // Puts the four position bytes together from the highest down. The table was written for
        // position 0, so the result is directly an index into stream.
        for (int k = 3; k >= 0; --k) position = position << 8 | std::uint8_t(b[2 + 8 * e + std::size_t(k)]);
        std::size_t count = std::uint8_t(stream[position]) | std::uint8_t(stream[position + 1]) << 8;
        EXPECT_EQ(count, sst.string_at(e * bucket).size()) << e;
    }
}

}  // namespace
}  // namespace qsheet
