// Builds one BIFF8 record (a 4-byte header, then the body, every number little-endian) and cuts a record that is
// too long for the format into a first piece and CONTINUE records. Workbook and worksheet share both.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "qsheet/api.h"

namespace qsheet {

// Raw bytes of records. A byte string, not text: nothing in it is UTF-8.
using Bytes = std::string;

inline constexpr std::uint16_t continue_record = 0x003C;
// The longest record appended whole, header included. A cut record's first piece then carries 8220 body bytes and
// each CONTINUE record up to 8224, BIFF8's largest body.
inline constexpr std::size_t record_limit = 8224;

class QSHEET_API Record {
  public:
    explicit Record(std::uint16_t id, std::size_t body_hint = 16) {
        bytes_.reserve(4 + body_hint);
        v(id).v(0);
    }
    Record& v(std::uint32_t value) {
        char b[2] = {char(value & 0xFF), char((value >> 8) & 0xFF)};
        bytes_.append(b, 2);
        return *this;
    }
    Record& V(std::uint32_t value) {
        char b[4] = {char(value & 0xFF), char((value >> 8) & 0xFF), char((value >> 16) & 0xFF),
                     char((value >> 24) & 0xFF)};
        bytes_.append(b, 4);
        return *this;
    }
    Record& C(std::uint32_t value) {
        bytes_.push_back(char(value & 0xFF));
        return *this;
    }
    Record& d(double value) {
        char b[8];
        std::memcpy(b, &value, 8);  // the machine is little-endian, as the file is
        bytes_.append(b, 8);
        return *this;
    }
    Record& raw(std::string_view data) {
        bytes_.append(data);
        return *this;
    }
    Record& utf16(std::u16string_view text) {
        for (char16_t unit : text) v(unit);
        return *this;
    }
    std::size_t size() const { return bytes_.size(); }
    // The finished record; its length field holds the body's length (the splitter rewrites it when it cuts).
    Bytes finish() && {
        std::size_t body = bytes_.size() - 4;
        std::uint16_t length = body > 0xFFFF ? 0xFFFF : std::uint16_t(body);
        bytes_[2] = char(length & 0xFF);
        bytes_[3] = char(length >> 8);
        return std::move(bytes_);
    }

  private:
    Bytes bytes_;
};

// A record longer than `limit` bytes becomes a first piece of `limit` bytes (its length field `limit` - 4) and
// CONTINUE records of at most `limit` body bytes each; a shorter record comes back unchanged.
QSHEET_API Bytes of_add_continue(Bytes record, std::size_t limit);

}  // namespace qsheet
