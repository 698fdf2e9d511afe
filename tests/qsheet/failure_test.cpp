// A workbook that cannot be written whole leaves no file, and an old file of that name as it was.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <functional>

#include "qsheet/workbook/workbook.h"
#include "tests/qsheet/support.h"

namespace qsheet {
namespace {

using test::ScratchDir;
using test::SeenBoxes;

// expect_only_old_file compares the file with this byte for byte, so even a truncated or partly
// rewritten old file fails.
const std::string old_content = "an earlier export";

// Puts old_content under a non-ASCII name, so these tests also pass a UTF-8 path through of_open.
// The unnamed stream is destroyed at the end of its statement, which flushes and closes the file
// before the path is returned.
std::string with_old_file(const ScratchDir& dir) {
    std::string file = dir.path("报表.xls");
    std::ofstream(file) << old_content;
    return file;
}

// Only the old file remains: no new file, no temporary one beside it.
void expect_only_old_file(const ScratchDir& dir, const std::string& file) {
    EXPECT_EQ(test::read_file(file), old_content);
    // A leftover temporary file would make this count 2 even where the old content is intact. The
    // iterator does not descend into subfolders.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.dir())) ++entries;
    EXPECT_EQ(entries, 1);
}

// One way of leaving the sheet: name goes into the failure trace, and act is run on a fresh
// worksheet.
struct BeyondTheSheet {
    const char* name;
    std::function<void(n_qsheet_worksheet&)> act;
};

// The cases mix two ways of counting. Cells and merges count from 1, so row 65537 is the first one
// outside, while heights, widths and page breaks count from 0, so there 65536 already means row
// 65537 and 256 means column 257.
TEST(Failure, PositionsBeyondTheSheetFailTheWholeFile) {
    const BeyondTheSheet cases[] = {
        {"row 65537", [](n_qsheet_worksheet& s) { s.of_get_cell(65537, 1)->of_set_value("lost"); }},
        {"column 257", [](n_qsheet_worksheet& s) { s.of_get_cell(1, 257)->of_set_value("lost"); }},
        {"merge past the last row", [](n_qsheet_worksheet& s) { s.of_merge_range(65536, 1, 65537, 2); }},
        {"merged cell past the last column",
         [](n_qsheet_worksheet& s) {
             // The cell itself lies inside the sheet, and its merge fields are set directly,
             // without of_merge_range. The range therefore has to be caught from the cell's own
             // fields.
             n_qsheet_cell* cell = s.of_get_cell(1, 255);
             cell->of_set_value("x");
             cell->il_merge_lastrow = 1;
             cell->il_merge_lastcol = 300;
         }},
        {"height of row 65537", [](n_qsheet_worksheet& s) { s.of_set_row_height(65536, 15.0); }},
        {"width of column 257", [](n_qsheet_worksheet& s) { s.of_set_column_width(256, 10.0); }},
        {"break before row 65537", [](n_qsheet_worksheet& s) { s.of_add_page_break(65536); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        std::string file = with_old_file(dir);
        SeenBoxes seen;
        n_qsheet_workbook book;
        ASSERT_EQ(book.of_open(file), 1);
        n_qsheet_worksheet& sheet = *book.of_add_worksheet();
        // Row 65536 and column 256 are the largest position allowed, so this cell stands right at
        // the border that each case then crosses.
        sheet.of_get_cell(65536, 256)->of_set_value("the last cell is inside");
        c.act(sheet);
        c.act(sheet);  // told once
        EXPECT_EQ(book.of_close(), -1);
        // This must be an ASSERT, because the next lines read element 0. Although act ran twice,
        // exactly one box may have been shown.
        ASSERT_EQ(seen.boxes().size(), 1u);
        EXPECT_EQ(seen.boxes()[0].title, "Error");
        EXPECT_NE(seen.boxes()[0].text.find("65536 rows and 256 columns"), std::string::npos);
        expect_only_old_file(dir, file);
    }
}

TEST(Failure, FullDiskLeavesTheOldFile) {
    ScratchDir dir;
    std::string file = with_old_file(dir);
    n_qsheet_workbook book;
    ASSERT_EQ(book.of_open(file), 1);
    n_qsheet_worksheet& sheet = *book.of_add_worksheet();
    // The texts all differ, so sharing equal strings cannot shrink the file. Rows 10000 to 20000
    // alone hold 10001 texts of 7 characters, 70007 bytes even at one byte each, which is more
    // than the 65536 allowed below.
    for (long r = 1; r <= 20000; ++r) sheet.of_get_cell(r, 1)->of_set_value("货品" + std::to_string(r));
    // A file may not grow past 64 KiB: writes fail as on a full disk.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process. When it is ignored, the write that crosses the limit
    // returns an error instead, and of_close can report it.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays as saved, so a process without
    // privileges can raise the soft one again afterwards.
    small.rlim_cur = 64 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    int result = book.of_close();
    // The limit and the signal setting hold for the whole process, so both are put back before any
    // result is checked. Otherwise later writes by the test program would be restricted too.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(book.of_close(), -1);  // a second close does nothing and answers alike
    expect_only_old_file(dir, file);
}

TEST(Failure, FolderOrFileThatCannotBeWritten) {
    ScratchDir dir;
    std::filesystem::create_directory(dir.path("a folder.xls"));
    std::vector<std::string> targets = {"/proc/qsheet-test.xls", dir.path("no such folder/a.xls"),
                                        dir.path("a folder.xls")};
    if (geteuid() != 0) {  // permissions bind only those who are not the superuser
        std::ofstream(dir.path("read-only.xls")) << old_content;
        std::filesystem::permissions(dir.path("read-only.xls"), std::filesystem::perms::owner_read);
        targets.push_back(dir.path("read-only.xls"));
        std::filesystem::create_directory(dir.path("locked"));
        // Read and execute permission lets the folder be listed and entered, but no entry can be
        // created in it.
        std::filesystem::permissions(dir.path("locked"),
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        targets.push_back(dir.path("locked/a.xls"));
    }
    for (const auto& target : targets) {
        SCOPED_TRACE(target);
        SeenBoxes seen;
        n_qsheet_workbook book;
        EXPECT_EQ(book.of_open(target), -1);
        EXPECT_EQ(seen.texts(), std::vector<std::string>{"提示: 可能其它程序正在打开该文件!\r\n打开文件失败!"});
        // A missing target or a folder passes on the first half, and the short circuit keeps
        // read_file away from it. Only read-only.xls reaches the comparison.
        EXPECT_TRUE(!std::filesystem::is_regular_file(target) || test::read_file(target) == old_content);
        EXPECT_EQ(book.of_close(), 1);  // nothing was open
    }
}

TEST(Failure, AbandonedWorkbookLeavesNothing) {
    ScratchDir dir;
    std::string file = with_old_file(dir);
    {
        // The inner block runs the destructor without of_close, and does so before the folder is
        // examined. Whatever of_open or the sheet put on disk must be gone by then.
        n_qsheet_workbook book;
        ASSERT_EQ(book.of_open(file), 1);
        book.of_add_worksheet()->of_get_cell(1, 1)->of_set_value("never written");
    }
    expect_only_old_file(dir, file);
}

TEST(Failure, ReplacesAnOldFileWhole) {
    ScratchDir dir;
    std::string file = with_old_file(dir);
    std::ofstream(file) << std::string(100000, 'z');  // longer than the new file: nothing of it may survive
    n_qsheet_workbook book;
    ASSERT_EQ(book.of_open(file), 1);
    book.of_add_worksheet()->of_get_cell(1, 1)->of_set_value("new");
    ASSERT_EQ(book.of_close(), 1);
    // After a successful close a second one answers 1, whereas after a failed one it repeats -1.
    EXPECT_EQ(book.of_close(), 1);
    // An .xls file is a compound file made of 512-byte sectors. The old length would fail here as
    // well, since 100000 % 512 is 160.
    EXPECT_EQ(std::filesystem::file_size(file) % 512, 0u);
    EXPECT_LT(std::filesystem::file_size(file), 100000u);
    EXPECT_EQ(test::xlrd("print(xlrd.open_workbook(sys.argv[1]).sheet_by_index(0).cell_value(0, 0))\n", file), "new\n");
}

}  // namespace
}  // namespace qsheet
