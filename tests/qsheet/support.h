// What the writer's tests share: a scratch folder, the message boxes a test has seen, and the independent readers
// (xlrd and LibreOffice) run on a file the test wrote.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/windows/message_box.h"

namespace qsheet::test {

// A fresh folder, removed with the object.
class ScratchDir {
  public:
    ScratchDir();
    ~ScratchDir();
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    const std::filesystem::path& dir() const { return dir_; }

  private:
    std::filesystem::path dir_;
};

// Records every message box shown while it lives, answering each with its default.
class SeenBoxes {
  public:
    SeenBoxes();
    ~SeenBoxes();
    const std::vector<rt::MessageRequest>& boxes() const { return boxes_; }
    std::vector<std::string> texts() const;

  private:
    std::vector<rt::MessageRequest> boxes_;
    rt::MessageBoxHandler previous_;
};

// Quotes a word for the shell.
std::string shell_quoted(const std::string& word);
// Runs a Python program with xlrd on `file` (its path is `sys.argv[1]`); answers what it printed.
std::string xlrd(const std::string& program, const std::string& file);
// Converts `file` with LibreOffice into `format` ("csv", "pdf") beside it; answers the new file's path, or "".
std::string libreoffice(const std::string& file, const std::string& format, const std::string& filter = "");
std::string read_file(const std::string& path);
// Bytes as upper-case hexadecimal pairs separated by blanks ("34 12").
std::string hex(std::string_view bytes);

// One record of a byte stream: its number and its body.
struct RecordView {
    unsigned id;
    std::string body;
};
std::vector<RecordView> split_records(std::string_view stream);
// The bytes of the "Workbook" stream of a file, as an independent reader finds them.
std::string workbook_stream(const std::string& file);

}  // namespace qsheet::test
