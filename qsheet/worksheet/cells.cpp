// Cell storage and the cell records: rows and cells made on first request, written at the close row by row.
#include <sys/mman.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>
#include <utility>

#include "qsheet/workbook/workbook.h"
#include "qsheet/worksheet/cell_value.h"
#include "qsheet/worksheet/worksheet.h"

namespace qsheet {

// Takes the texts the inline assignment passes on: empty, padded with blanks, or longer than seven
// characters. " DT " is kept as "DT", and a text of blanks alone leaves an empty code.
TypeCode& TypeCode::assign_trimmed(std::string_view text) {
    // Blanks around a code never count, so a code kept without them reads the same however it was padded.
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // The bound keeps the copy inside code_ even for a text that the next step discards.
    size_ = std::uint8_t(std::min(text.size(), sizeof code_));
    std::copy_n(text.data(), size_, code_);
    if (text.size() > sizeof code_) size_ = 0;  // no code is that long: it reads as none
    return *this;
}

namespace {

// Gives "dt" as "DT". The cast to unsigned char is needed because toupper is undefined for
// negative values, which a plain char above 0x7F may have.
std::string normalised(std::string_view code) {
    if (code == "S" || code == "N" || code == "D" || code == "DT" || code == "T") return std::string(code);
    std::string out(code);
    for (char& c : out) c = char(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

Bytes record_header(std::uint16_t id, std::uint16_t length) {
    return {char(id & 0xFF), char(id >> 8), char(length & 0xFF), char(length >> 8)};
}

// Rows and columns count from 1 in memory and from 0 in the record, so row 1, column 1 becomes
// four zero bytes before the XF index.
Bytes position_bytes(std::uint32_t row, std::uint32_t column, std::uint16_t xf) {
    Bytes out(6, '\0');
    out[0] = char((row - 1) & 0xFF), out[1] = char(((row - 1) >> 8) & 0xFF);
    out[2] = char((column - 1) & 0xFF), out[3] = char(((column - 1) >> 8) & 0xFF);
    out[4] = char(xf & 0xFF), out[5] = char(xf >> 8);
    return out;
}

}  // namespace

// Appends at the end and answers the offset, not a pointer, because growing may move the whole
// area. For the same reason a view taken from at() holds only until the next add.
std::uint32_t CellTexts::add(std::string_view first, std::string_view second) {
    const std::size_t start = size_, end = size_ + first.size() + second.size();
    if (end > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("the texts of a sheet's cells take more than 4 GB");
    if (end > capacity_) {
        // A text may be a cell's text already, which growing the texts may move.
        auto inside = [&](std::string_view text) {
            return !text.empty() && text.data() >= bytes_ && text.data() < bytes_ + size_;
        };
        // The texts are joined in a string of their own first, which lies outside the area, so the
        // nested call goes straight on to grow. Without growth no such copy is needed: a text
        // already inside ends at or before size_, where the new one begins, so memcpy never sees
        // an overlap.
        if (inside(first) || inside(second)) {
            std::string joined;
            joined.reserve(end - start);
            joined.append(first).append(second);
            return add(joined, {});
        }
        grow(end);
    }
    if (!first.empty()) std::memcpy(bytes_ + start, first.data(), first.size());
    if (!second.empty()) std::memcpy(bytes_ + start + first.size(), second.data(), second.size());
    size_ = end;
    return std::uint32_t(start);
}

void CellTexts::grow(std::size_t needed) {
    constexpr std::size_t step = std::size_t(2) << 20;
    // Doubling keeps the number of moves small, and the result is rounded up to whole steps of 2
    // MB. With 2 MB held and 5 MB needed, the largest of 5, 4 and 2 is taken and rounded to 6 MB.
    std::size_t capacity = std::max({needed, 2 * capacity_, step});
    capacity = (capacity + step - 1) / step * step;
    void* memory = bytes_ == nullptr
                       ? ::mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)
                       : ::mremap(bytes_, capacity_, capacity, MREMAP_MAYMOVE);
    // The fields change only after this test: a failed mremap leaves the old mapping in place, and
    // bytes_ and capacity_ still describe it.
    if (memory == MAP_FAILED) throw std::bad_alloc();
    ::madvise(memory, capacity, MADV_HUGEPAGE);  // a hint, as for the cells
    bytes_ = static_cast<char*>(memory);
    capacity_ = capacity;
}

// Unmaps by capacity_, the length that was mapped, not by the bytes in use. A second call finds
// null and does nothing, so the destructor may follow an explicit clear.
void CellTexts::clear() {
    if (bytes_ != nullptr) ::munmap(bytes_, capacity_);
    bytes_ = nullptr;
    size_ = capacity_ = 0;
}

CellFormats::CellFormats() { clear(); }

// Restores the rule that place 0 is the default format, which also makes the zeros in recent_
// valid places. There is one entry more than there are columns, since columns count from 1 and
// entry 0 serves any column out of range. Places handed out before mean nothing afterwards.
void CellFormats::clear() {
    formats_.assign(1, n_qsheet_format());
    places_.clear();
    places_.emplace(formats_.front(), 0);
    recent_.assign(sheet_cols + 1, {0, 0});
}

// Called when the newer of the column's two places did not match. It tries the older one, then the
// hash table, and only then stores a new format, whose place is the count before it was added.
std::uint32_t CellFormats::place_again(const n_qsheet_format& format, std::array<std::uint32_t, 2>& recent) {
    std::uint32_t found = 0;
    if (same(formats_[recent[1]], format)) {
        found = recent[1];
    } else if (auto known = places_.find(format); known != places_.end()) {
        found = known->second;
    } else {
        found = std::uint32_t(formats_.size());
        formats_.push_back(format);
        places_.emplace(format, found);
    }
    // The former first place moves to second, so a column that alternates between two formats
    // finds both without hashing.
    recent = {found, recent[0]};
    return found;
}

// On a miss the hash stays in hash_ for keep(), which must therefore follow at once and with the
// same text.
std::optional<unsigned long> ColumnTexts::find(std::string_view text) {
    // A column that never meets a text never pays for its slots.
    if (seen_.empty()) seen_.resize(slot_count);
    if (const Seen& above = seen_[last_]; above.place > 0 && above.text == text) return above.place - 1;
    hash_ = std::hash<std::string_view>{}(text);
    const std::size_t slot = hash_ % slot_count;
    if (const Seen& kept = seen_[slot]; kept.place > 0 && kept.hash == hash_ && kept.text == text) {
        last_ = slot;
        return kept.place - 1;
    }
    return std::nullopt;
}

// Overwrites whatever text shares the slot. The displaced one is merely sought in the whole table
// when it comes again, so a collision costs time and not correctness.
void ColumnTexts::keep(std::string_view text, unsigned long index) {
    last_ = hash_ % slot_count;
    Seen& slot = seen_[last_];
    slot.hash = hash_;
    slot.place = index + 1;
    slot.text.assign(text);
}

RecordKind n_qsheet_cell::of_get_record_body(Bytes& body, ColumnTexts* column, long position) {
    std::array<char, max_record> record{};
    RecordKind kind = of_get_record(record.data(), column, position);
    // The low length byte is enough, as no record made here has more than 14 bytes of data.
    body.assign(record.data() + 4, std::uint8_t(record[2]));
    return kind;
}

// Writes the four header bytes last, once the kind is known, and the data from byte 4 on. The
// longest record is NUMBER, 4 + 14 = 18 bytes, which is max_record.
RecordKind n_qsheet_cell::of_get_record(char* record, ColumnTexts* column, long position) {
    n_qsheet_workbook& workbook = *inv_worksheet->inv_workbook;
    if (position <= 0) {
        // Registration takes a format it may change, so it is given a copy and not the one that
        // other cells share.
        n_qsheet_format registered = of_get_format();
        position = workbook.of_add_format(registered);
    }
    // Positions start at 1, and the first one gives XF 15, the value a new cell has. The blanks of
    // a merged area read this field later.
    iui_xf = std::uint16_t(position + 14);
    // The header's length is set with the kind; the position comes first in every kind.
    auto header = [&](std::uint16_t id, std::uint8_t length) {
        record[0] = char(id & 0xFF), record[1] = char(id >> 8), record[2] = char(length), record[3] = 0;
    };
    char* body = record + 4;
    body[0] = char((il_row - 1) & 0xFF), body[1] = char(((il_row - 1) >> 8) & 0xFF);
    body[2] = char((il_col - 1) & 0xFF), body[3] = char(((il_col - 1) >> 8) & 0xFF);
    body[4] = char(iui_xf & 0xFF), body[5] = char(iui_xf >> 8);
    const std::string_view value = of_get_value();
    // An empty cell is still written, since its format has to show.
    if (value.empty()) {
        header(0x0201, 6);
        return RecordKind::blank;
    }
    // The codes the export writes are already in their form; any other is kept in capitals.
    std::string_view code = is_type.view();
    if (code != "S" && code != "N" && code != "D" && code != "DT" && code != "T") {
        is_type = normalised(code);
        // The view pointed into is_type, which has just been assigned, so it is taken again.
        code = is_type.view();
    }
    std::optional<double> number;
    if (code == "N")
        number = read_number(value);
    else if (code == "D")
        number = read_date(value);
    else if (code == "DT")
        number = read_date_time(value);
    else if (code == "T")
        number = read_time(value);
    if (number) {
        header(0x0203, 14);
        // The double goes in with the machine's own byte order, after the six position bytes: 6 +
        // 8 = 14.
        std::memcpy(body + 6, &*number, 8);
        return RecordKind::number;
    }
    // Text, and every value that its code does not read, is shown as the text it is.
    unsigned long index = 0;
    if (!column) {
        index = shared_string(workbook);
    } else if (auto met = column->find(value)) {
        // The string table is told of this cell too, though the index is already known, so a
        // repeated text does not bypass it.
        index = workbook.inv_sst.of_add_again(*met);
    } else {
        index = shared_string(workbook);
        column->keep(value, index);
    }
    header(0x00FD, 10);
    for (int k = 0; k < 4; ++k) body[6 + k] = char((index >> (8 * k)) & 0xFF);
    return RecordKind::labelsst;
}

unsigned long n_qsheet_cell::shared_string(n_qsheet_workbook& workbook) const {
    // Most texts hold no carriage return and are converted as they stand.
    std::string_view raw = of_get_value();
    // Declared outside the branch because raw may point into it until the conversion below.
    std::string prepared;
    if (raw.find('\r') != std::string_view::npos) {
        prepared = inv_worksheet->inv_subroutines.of_prepare_text(raw);
        raw = prepared;
    }
    std::u16string text = inv_worksheet->inv_subroutines.of_to_unicode(raw);
    return workbook.of_add_shared_string(std::move(text));
}

// Uses the XF index that of_get_record stored, so the cell's own record must have been made first.
Bytes n_qsheet_cell::of_get_blank_body(std::uint32_t row, std::uint32_t column) const {
    return position_bytes(row, column, iui_xf);
}

// Only the first `used` places hold constructed cells. Setting the pointer to null lets release()
// free a block early and the destructor pass over it later.
void CellBlocks::Block::free() {
    if (cells == nullptr) return;
    std::destroy_n(cells, used);
    std::free(std::exchange(cells, nullptr));
}

n_qsheet_cell* CellBlocks::make() {
    if (blocks_.empty() || blocks_.back().used == block_size) {
        blocks_.reserve(blocks_.size() + 1);  // so that the block's memory always finds its place
        void* memory = std::aligned_alloc(block_bytes, block_bytes);
        if (memory == nullptr) throw std::bad_alloc();
        ::madvise(memory, block_bytes, MADV_HUGEPAGE);  // a hint: without large pages the block works all the same
        blocks_.emplace_back();
        blocks_.back().cells = static_cast<n_qsheet_cell*>(memory);
    }
    Block& block = blocks_.back();
    // The pointer stays valid when blocks_ grows, because moving a Block hands over the memory's
    // address and not the cells.
    n_qsheet_cell* cell = ::new (static_cast<void*>(block.cells + block.used)) n_qsheet_cell();
    ++block.used;
    ++block.alive;
    cell->block = std::uint32_t(blocks_.size() - 1);
    return cell;
}

void CellBlocks::release(n_qsheet_cell* cell) {
    Block& block = blocks_[cell->block];
    // A block that is not yet full is kept even when no cell in it is alive, since make() may
    // still place cells there. A freed block keeps its entry in blocks_, so the indices stored in
    // other cells stay right.
    if (--block.alive == 0 && block.used == block_size) block.free();
}

// Adds only what is missing at the end: with three cells and iui_lastcol at 5 it makes columns 4
// and 5. New cells carry ib_merged as true, so a gap that nobody asks for is never written.
void n_qsheet_row::of_fill_cells(std::uint16_t row) {
    iui_row = row;
    if (inv_cells.size() >= iui_lastcol) return;
    // A row is mostly filled a column at a time: room for a sheet's usual width at once, not a step per column.
    if (inv_cells.capacity() < iui_lastcol)
        inv_cells.reserve(std::max<std::size_t>({iui_lastcol, 2 * inv_cells.capacity(), 16}));
    for (std::size_t c = inv_cells.size() + 1; c <= iui_lastcol; ++c) {
        n_qsheet_cell* cell = inv_worksheet->cells.make();
        cell->il_row = row;
        cell->il_col = std::uint16_t(c);
        cell->inv_worksheet = inv_worksheet;
        inv_cells.push_back(cell);
    }
}

n_qsheet_cell* n_qsheet_worksheet::make_cell(long row, long column) {
    // A closed sheet has written and released its cells; a late request gets one that is never written.
    bool inside = row >= 1 && row <= long(sheet_rows) && column >= 1 && column <= long(sheet_cols);
    if (ib_closed || (!inside && !within(row, column, true))) {
        // All refused requests share this one cell, and each of them resets it, so a pointer from
        // an earlier refusal sees its contents vanish.
        outside_ = n_qsheet_cell();
        outside_.inv_worksheet = this;
        return &outside_;
    }
    // The vector holds pointers to rows, so growing it does not move a row that already exists.
    if (std::size_t(row) > inv_rows.size()) inv_rows.resize(std::size_t(row));
    auto& slot = inv_rows[std::size_t(row) - 1];
    if (!slot) {
        slot = std::make_unique<n_qsheet_row>();
        slot->inv_worksheet = this;
    }
    if (column > slot->iui_lastcol) slot->iui_lastcol = std::uint16_t(column);
    slot->of_fill_cells(std::uint16_t(row));
    n_qsheet_cell* cell = slot->inv_cells[std::size_t(column) - 1];
    // Turns a filler into a requested cell. The neighbours made along with it stay fillers.
    cell->ib_merged = false;
    return cell;
}

// Looks without making anything. Fillers, covered cells and cells already written all count as not
// found, and then `cell` is left as it was.
bool n_qsheet_worksheet::of_find_cell(long row, long column, n_qsheet_cell*& cell) {
    if (row < 1 || column < 1 || std::size_t(row) > inv_rows.size()) return false;
    const auto& slot = inv_rows[std::size_t(row) - 1];
    if (!slot || std::size_t(column) > slot->inv_cells.size()) return false;
    n_qsheet_cell* found = slot->inv_cells[std::size_t(column) - 1];
    if (!found || found->ib_merged) return false;
    cell = found;
    return true;
}

void n_qsheet_worksheet::of_mark_merged(long row, long column) {
    n_qsheet_cell* cell = nullptr;
    if (of_find_cell(row, column, cell)) cell->ib_merged = true;
}

void n_qsheet_worksheet::write_merged_area(n_qsheet_cell& cell, const Bytes& blank_header) {
    std::uint32_t last_row = cell.last_row(), last_col = cell.last_col();
    // One bit for each column of a row: column 65 is bit 0 of word 1.
    if (written_.size() < last_row) written_.resize(last_row);
    for (std::uint32_t r = cell.il_row; r <= last_row; ++r) {
        for (std::uint32_t c = cell.il_col; c <= last_col; ++c) {
            if (r == cell.il_row && c == cell.il_col) continue;
            std::uint64_t& word = written_[r - 1][(c - 1) / 64];
            std::uint64_t bit = std::uint64_t(1) << ((c - 1) % 64);
            // Marked even when the position is already taken, so that the cell standing there is
            // not written as well. This comes in time, because the area reaches only right and
            // down from its first cell, and the store goes row by row from the left.
            of_mark_merged(long(r), long(c));
            if (word & bit) continue;  // an area met before holds the position already
            word |= bit;
            of_append_body(blank_header + cell.of_get_blank_body(r, c));
        }
    }
}

int n_qsheet_worksheet::of_store_cells() {
    const Bytes blank = record_header(0x0201, 6);
    std::array<char, n_qsheet_cell::max_record> record{};
    std::vector<ColumnTexts> column_texts(sheet_cols);
    std::vector<long> positions(formats.size(), 0);  // by the place of a format, its XF position once registered
    for (auto& row : inv_rows) {
        if (!row) continue;
        for (n_qsheet_cell*& cell : row->inv_cells) {
            if (!cell) continue;
            if (cell->ib_merged) {
                cells.release(std::exchange(cell, nullptr));
                continue;
            }
            // Read before the extent is cut to the sheet, and used again after the cell's record
            // is written.
            bool merged = cell->merged();
            if (merged && !within(long(cell->last_row()), long(cell->last_col()), true)) {
                cell->il_merge_lastrow = std::min(cell->last_row(), sheet_rows);
                cell->il_merge_lastcol = std::min(cell->last_col(), sheet_cols);
            }
            // A format met before in the sheet stands where it was registered first; a merged area takes the
            // right and bottom lines of its far corner, which makes a format of its own.
            long position = 0;
            n_qsheet_cell* corner = nullptr;
            // The corner has to be read now, as write_merged_area marks it as covered and
            // of_find_cell would no longer find it. If the corner was never requested, the cell's
            // own format is used unchanged.
            if (merged && of_find_cell(long(cell->last_row()), long(cell->last_col()), corner)) {
                const n_qsheet_format& far = corner->of_get_format();
                n_qsheet_format format = cell->of_get_format();
                format.ii_border_right = far.ii_border_right;
                format.il_border_right_color = far.il_border_right_color;
                format.ii_border_bottom = far.ii_border_bottom;
                format.il_border_bottom_color = far.il_border_bottom_color;
                position = inv_workbook->of_add_format(format);
            } else {
                // A reference, so the position found here is remembered for every later cell with
                // the same format. Zero can stand for "not registered" because positions start at
                // 1.
                long& known = positions[cell->format];
                if (known == 0) {
                    n_qsheet_format format = cell->of_get_format();
                    known = inv_workbook->of_add_format(format);
                }
                position = known;
            }
            cell->of_get_record(record.data(), &column_texts[cell->il_col - 1], position);
            of_append_body(std::string_view(record.data(), 4 + std::size_t(std::uint8_t(record[2]))));
            // Must follow of_get_record, which sets the XF index these blanks take over.
            if (merged) write_merged_area(*cell, blank);
            // The null left in the row keeps of_find_cell from returning a cell whose block may
            // already be freed.
            cells.release(std::exchange(cell, nullptr));
        }
    }
    // By now every pointer in the rows is null, so the remaining blocks, such as a last one never
    // filled, can go along with the formats and texts the cells referred to.
    cells.clear();
    formats.clear();
    texts.clear();
    written_.clear();
    written_.shrink_to_fit();
    return 1;
}

}  // namespace qsheet
