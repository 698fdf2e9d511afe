// A cell of a worksheet and the row that holds it. The export fills a cell's value, type code, merge extent and
// format, which the sheet keeps once for all the cells that share it; at the close the cell turns itself into one
// BLANK, LABELSST or NUMBER record.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "qsheet/api.h"
#include "qsheet/text/record.h"
#include "qsheet/workbook/format.h"

namespace qsheet {

class n_qsheet_workbook;
class n_qsheet_worksheet;

// A type code: "S" text, "N" number, "D" date, "DT" date and time, "T" time of day. Kept inline, as every cell
// has one.
class QSHEET_API TypeCode {
  public:
    TypeCode() = default;
    TypeCode(std::string_view text) { *this = text; }
    TypeCode& operator=(std::string_view text) {
        // The codes the export writes come without blanks.
        if (!text.empty() && text.size() <= sizeof code_ && text.front() != ' ' && text.back() != ' ') {
            size_ = std::uint8_t(text.size());
            std::memcpy(code_, text.data(), text.size());
            return *this;
        }
        return assign_trimmed(text);
    }
    std::string_view view() const { return {code_, size_}; }
    bool operator==(std::string_view other) const { return view() == other; }

  private:
    TypeCode& assign_trimmed(std::string_view text);
    char code_[7] = {};
    std::uint8_t size_ = 0;
};

enum class RecordKind { blank = 1, labelsst = 2, number = 3 };

// Texts met in a column, with their places in the shared string table. Many cells hold the text of the cell above
// (a unit, a kind) or one of a few texts (a category, a colour), so a cell's text is looked for among these before
// it is converted and sought in the whole table: the cell above's first, then the one kept under its hash.
class QSHEET_API ColumnTexts {
  public:
    // The text's index in the table, when the column met it; otherwise none, and keep() tells where it went.
    std::optional<unsigned long> find(std::string_view text);
    void keep(std::string_view text, unsigned long index);

  private:
    struct Seen {
        std::size_t hash = 0;
        unsigned long place = 0;  // the index in the table + 1; 0 for a slot without a text
        std::string text;
    };
    static constexpr std::size_t slot_count = 256;
    std::vector<Seen> seen_;  // by hash, made at the column's first text
    std::size_t last_ = 0;    // the slot of the cell above's text
    std::size_t hash_ = 0;    // the hash of the text last looked for
};

// The distinct formats of a sheet's cells, each kept once; a cell holds its format's place. Place 0 is the
// default format. The cells of a column mostly share one or two formats, so each column remembers the places it
// was given last and compares with those before it looks among all of them.
class QSHEET_API CellFormats {
  public:
    CellFormats();
    const n_qsheet_format& at(std::uint32_t place) const { return formats_[place]; }
    // The place of a format equal to this one, made when there is none; `column` (from 1) is the cell's.
    std::uint32_t place(const n_qsheet_format& format, std::uint32_t column) {
        std::array<std::uint32_t, 2>& recent = recent_[column < recent_.size() ? column : 0];
        if (same(formats_[recent[0]], format)) return recent[0];
        return place_again(format, recent);
    }
    std::size_t size() const { return formats_.size(); }
    void clear();

  private:
    // Equal for the sheet: the format's own comparison, and the font index too.
    static bool same(const n_qsheet_format& a, const n_qsheet_format& b) {
        return a.ii_font_index == b.ii_font_index && a.same_format(b);
    }
    std::uint32_t place_again(const n_qsheet_format& format, std::array<std::uint32_t, 2>& recent);
    struct Hash {
        std::size_t operator()(const n_qsheet_format& f) const { return f.format_hash(); }
    };
    struct Equal {
        bool operator()(const n_qsheet_format& a, const n_qsheet_format& b) const { return same(a, b); }
    };
    std::vector<n_qsheet_format> formats_;
    std::unordered_map<n_qsheet_format, std::uint32_t, Hash, Equal> places_;
    // By column, the two places it was given last, the newer first.
    std::vector<std::array<std::uint32_t, 2>> recent_;
};

// The texts of a sheet's cells, one after another: a cell holds where its text starts and how long it is, so that
// it takes no string of its own and no allocation for a long text. The texts grow in place, their pages moved by
// the system rather than copied, in memory that may come as large pages.
class QSHEET_API CellTexts {
  public:
    CellTexts() = default;
    ~CellTexts() { clear(); }
    CellTexts(const CellTexts&) = delete;
    CellTexts& operator=(const CellTexts&) = delete;

    std::string_view at(std::uint32_t start, std::uint32_t size) const { return {bytes_ + start, size}; }
    // Where the text, or the two texts joined, now stand.
    std::uint32_t add(std::string_view text) { return add(text, {}); }
    std::uint32_t add(std::string_view first, std::string_view second);
    void clear();

  private:
    void grow(std::size_t needed);
    char* bytes_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

// One change made to the formats of many cells, such as a band's colour or the lines of a bordered block: each
// distinct format it meets is changed once, and every cell that had it takes the changed one's place. The change
// is the same edit every time.
class QSHEET_API FormatChange {
  public:
    template <class Edit>
    void apply(CellFormats& formats, std::uint32_t& place, std::uint32_t column, Edit&& edit) {
        if (place < changed_.size() && changed_[place] != 0) {
            place = changed_[place] - 1;
            return;
        }
        const std::uint32_t from = place;
        n_qsheet_format changed = formats.at(from);
        edit(changed);
        place = formats.place(changed, column);
        if (changed_.size() <= from) changed_.resize(from + 1, 0);
        changed_[from] = place + 1;
    }

  private:
    std::vector<std::uint32_t> changed_;  // by a format's place, the changed format's place + 1; 0 while not met
};

class QSHEET_API n_qsheet_cell {
  public:
    // The fields stand by size, as a sheet holds a great many cells.
    std::uint32_t il_merge_lastrow = 0;
    std::uint32_t il_merge_lastcol = 0;
    std::uint16_t il_row = 0;
    std::uint16_t il_col = 0;
    std::uint16_t iui_xf = 15;
    // A filler cell (one the export never asked for) is not written; the first request for it clears this.
    bool ib_merged = true;
    TypeCode is_type;
    std::uint32_t block = 0;       // where the sheet keeps the cell (CellBlocks)
    std::uint32_t format = 0;      // the place of its format among the sheet's (CellFormats)
    std::uint32_t text_start = 0;  // its text among the sheet's (CellTexts)
    std::uint32_t text_size = 0;
    n_qsheet_worksheet* inv_worksheet = nullptr;

    // The cell's value as text, kept by its sheet; empty for a blank cell.
    inline std::string_view of_get_value() const;
    bool of_has_value() const { return text_size != 0; }
    inline void of_set_value(std::string_view text);
    // The text after the value the cell has.
    inline void of_add_value(std::string_view text);

    // The cell's format, kept by its sheet.
    inline const n_qsheet_format& of_get_format() const;
    inline void of_set_format(const n_qsheet_format& format);
    // Changes the cell's format: `edit` is given a copy, which becomes the cell's.
    template <class Edit>
    void of_edit_format(Edit&& edit) {
        n_qsheet_format changed = of_get_format();
        edit(changed);
        of_set_format(changed);
    }
    // The same through a change that many cells share.
    template <class Edit>
    inline void of_edit_format(FormatChange& change, Edit&& edit);

    // The cell's record data (without the header) and its kind. Registers the format, unless `position` gives the
    // place the cell's format has among the workbook's already, and, for a text, the string; `column`, when given,
    // holds the texts the cells before in the cell's column had, and takes this cell's.
    RecordKind of_get_record_body(Bytes& body, ColumnTexts* column = nullptr, long position = 0);
    // The same as the whole record, header first, into `record`, which holds max_record bytes.
    static constexpr std::size_t max_record = 18;
    RecordKind of_get_record(char* record, ColumnTexts* column, long position);
    // The data of a BLANK record at (row, column), 1-based, in this cell's XF.
    Bytes of_get_blank_body(std::uint32_t row, std::uint32_t column) const;
    // The first cell of a merged area: an extent beyond its own row or column.
    bool merged() const { return il_merge_lastrow > il_row || il_merge_lastcol > il_col; }
    // The area's far corner; a lone extent counts as the cell's own row or column for the other side.
    std::uint32_t last_row() const { return il_merge_lastrow > il_row ? il_merge_lastrow : il_row; }
    std::uint32_t last_col() const { return il_merge_lastcol > il_col ? il_merge_lastcol : il_col; }

  private:
    // The place of the cell's text in the workbook's shared string table, added there.
    unsigned long shared_string(n_qsheet_workbook& workbook) const;
};

// The cells of a sheet, made in blocks: a sheet holds many of them, and making each apart would cost an allocation
// per cell. A block is two megabytes, which the system may give as one large page, where small pages would take
// a fault for every thirty cells. A block goes when every cell in it has been written.
class QSHEET_API CellBlocks {
  public:
    n_qsheet_cell* make();
    void release(n_qsheet_cell* cell);
    void clear() { blocks_.clear(); }

  private:
    static constexpr std::size_t block_bytes = std::size_t(2) << 20;
    static constexpr std::uint32_t block_size = block_bytes / sizeof(n_qsheet_cell);
    // A cell is made in its block when it is asked for, while the export is about to fill it, and not with the
    // whole block ahead of time, which would have it leave the cache before its first use.
    struct Block {
        Block() = default;
        Block(Block&& other) noexcept
            : cells(std::exchange(other.cells, nullptr)), used(other.used), alive(other.alive) {}
        Block& operator=(Block&&) = delete;
        ~Block() { free(); }
        void free();
        n_qsheet_cell* cells = nullptr;
        std::uint32_t used = 0;
        std::uint32_t alive = 0;
    };
    std::vector<Block> blocks_;
};

class QSHEET_API n_qsheet_row {
  public:
    std::vector<n_qsheet_cell*> inv_cells;  // element c - 1 is the cell of column c, or null once written
    std::uint16_t iui_row = 0;
    std::uint16_t iui_lastcol = 0;
    n_qsheet_worksheet* inv_worksheet = nullptr;

    // Creates every missing cell up to iui_lastcol.
    void of_fill_cells(std::uint16_t row);
};

}  // namespace qsheet
