// The workbook's format collection: turns the many cell formats into de-duplicated FONT, FORMAT and XF records and
// writes back into each format the indexes under which its records stand.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "qsheet/api.h"
#include "qsheet/text/record.h"
#include "qsheet/workbook/format.h"

namespace qsheet {

// A built-in number format: its text and its number plus one, as the built-in table has always held it.
struct SystemFormat {
    std::string_view Key;
    int index;
};

// The built-in formats that read the same in every locale; any other text gets a FORMAT record of its own.
QSHEET_API const std::vector<SystemFormat>& d_dw2qsheet_systemFormat();

class QSHEET_API n_qsheet_formats {
  public:
    n_qsheet_formats();

    // The format's position, from 1 (XF 14 + position). A format equal to one registered before gets its position;
    // past the XF limit every new format shares position 1, the default format's.
    long of_register(n_qsheet_format& format);
    long of_register(n_qsheet_format* format) { return format ? of_register(*format) : 0; }
    int of_find_font(const std::string& font_key) const;
    long of_find_xf(const std::string& format_key) const;
    // The format's position without registering it; -1 when it is not registered.
    long of_find_xf(const n_qsheet_format& format) const;
    int of_find_num_format(const std::string& text) const;

    std::vector<std::string> is_xf_keys;
    std::vector<std::string> is_font_keys;
    std::vector<std::string> is_num_formats;
    std::vector<Bytes> iblb_fonts;
    std::vector<Bytes> iblb_xfs;

    // Excel reads at most about 4,000 XF records and user number formats up to index 382.
    static constexpr long max_xf_positions = 4000 - 14;
    static constexpr int last_num_format_index = 382;

  private:
    struct FormatHash {
        std::size_t operator()(const n_qsheet_format& f) const { return f.format_hash(); }
    };
    struct FormatEqual {
        bool operator()(const n_qsheet_format& a, const n_qsheet_format& b) const { return a.same_format(b); }
    };
    struct FontHash {
        std::size_t operator()(const n_qsheet_format& f) const { return f.font_hash(); }
    };
    struct FontEqual {
        bool operator()(const n_qsheet_format& a, const n_qsheet_format& b) const { return a.same_font(b); }
    };

    int register_font(const n_qsheet_format& format);
    void register_num_format(n_qsheet_format& format);
    void remember(const n_qsheet_format& format, long position);

    const std::vector<SystemFormat>& ids_system_formats;
    int ii_system_count;
    std::unordered_map<n_qsheet_format, long, FormatHash, FormatEqual> positions_;
    std::unordered_map<n_qsheet_format, int, FontHash, FontEqual> fonts_;
    std::unordered_map<std::string, long> xf_key_positions_;
    std::unordered_map<std::string, int> font_key_positions_;
    std::unordered_map<std::string, int> num_format_positions_;
    // The formats met last and their positions: the cells of a row repeat the formats of the row before.
    struct Recent {
        n_qsheet_format format;
        long position = 0;
    };
    std::array<Recent, 8> recent_;
    unsigned next_recent_ = 0;
    void note(const n_qsheet_format& format, long position);
};

}  // namespace qsheet
