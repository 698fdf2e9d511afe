// A cell of a worksheet and the row that holds it. The export fills a cell's value, type code, merge extent and
// format; at the close the cell turns itself into one BLANK, LABELSST or NUMBER record.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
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
    TypeCode& operator=(std::string_view text);
    std::string_view view() const { return {code_, size_}; }
    bool operator==(std::string_view other) const { return view() == other; }

  private:
    char code_[7] = {};
    std::uint8_t size_ = 0;
};

enum class RecordKind { blank = 1, labelsst = 2, number = 3 };

// What a column's cell before had: its format before the collection registered it and the position it got, and
// its text with the text's place in the shared string table. The cells of a column mostly look alike, and many
// hold the text of the cell above (a unit, a kind), so the next one compares with these alone instead of asking
// the collection or the table.
struct LastCell {
    n_qsheet_format format;
    long position = 0;
    std::string text;
    unsigned long text_place = 0;  // the index in the table + 1; 0 while no text was met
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
    std::uint32_t block = 0;  // where the sheet keeps the cell (CellBlocks)
    std::string is_value;
    n_qsheet_format inv_format;
    n_qsheet_worksheet* inv_worksheet = nullptr;

    // The cell's record data (without the header) and its kind. Registers the format and, for a text, the string;
    // `last`, when given, is what the cell before in the cell's column had, and becomes this cell's.
    RecordKind of_get_record_body(Bytes& body, LastCell* last = nullptr);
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
