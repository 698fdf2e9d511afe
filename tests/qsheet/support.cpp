/*
 * Lets a test write a workbook into a throwaway folder and have independent programs read it back.
 * Both readers go through one shell runner that answers the command's output and drops its exit
 * status, so a failed run shows only as unexpected text or a missing file. The Workbook stream
 * travels through the xlrd script as hexadecimal text, and the record splitter can then cut such a
 * stream into records. The message box recorder takes over the handler while it lives and puts the
 * previous one back afterwards.
 */
#include "tests/qsheet/support.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

namespace qsheet::test {

ScratchDir::ScratchDir() {
    std::random_device random;
    dir_ = std::filesystem::temp_directory_path() / ("qsheet-test-" + std::to_string(random()));
    std::filesystem::create_directories(dir_);
}

ScratchDir::~ScratchDir() {
    // With an error code the removal reports failure instead of throwing, which a destructor must
    // not do.
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

SeenBoxes::SeenBoxes() {
    // The handler holds this object's address, so the object must stay where it is until its
    // destructor restores the previous handler. Nested recorders have to end in reverse order.
    previous_ = rt::set_message_box_handler([this](const rt::MessageRequest& request) {
        boxes_.push_back(request);
        return request.default_button;
    });
}

SeenBoxes::~SeenBoxes() { rt::set_message_box_handler(std::move(previous_)); }

std::vector<std::string> SeenBoxes::texts() const {
    std::vector<std::string> out;
    for (const auto& box : boxes_) out.push_back(box.title + ": " + box.text);
    return out;
}

std::string shell_quoted(const std::string& word) {
    std::string out = "'";
    // A quote closes the word, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
    for (char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

static std::string run(const std::string& command) {
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return out;
    std::array<char, 4096> buffer;
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
    ::pclose(pipe);
    return out;
}

std::string xlrd(const std::string& program, const std::string& file) {
    ScratchDir scratch;
    std::string script = scratch.path("read.py");
    // The unnamed stream is closed at the end of this statement, so the script is complete on disk
    // before Python starts.
    std::ofstream(script) << "import sys, xlrd\n" << program;
    return run("/usr/bin/python3 " + shell_quoted(script) + " " + shell_quoted(file) + " 2>&1");
}

std::string libreoffice(const std::string& file, const std::string& format, const std::string& filter) {
    // A profile of its own keeps the conversion apart from any LibreOffice already running for the
    // user.
    ScratchDir profile;
    std::filesystem::path source(file);
    std::string target = format + (filter.empty() ? "" : ":" + filter);
    run("libreoffice --headless -env:UserInstallation=file://" + profile.dir().string() + " --convert-to " +
        shell_quoted(target) + " --outdir " + shell_quoted(source.parent_path().string()) + " " + shell_quoted(file) +
        " 2>&1");
    std::filesystem::path result = source.replace_extension(format);
    return std::filesystem::exists(result) ? result.string() : "";
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string hex(std::string_view bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char b : bytes) {
        if (!out.empty()) out += ' ';
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

std::vector<RecordView> split_records(std::string_view stream) {
    std::vector<RecordView> out;
    for (std::size_t at = 0; at + 4 <= stream.size();) {
        auto byte = [&](std::size_t k) { return unsigned(static_cast<unsigned char>(stream[at + k])); };
        // Number and length are two bytes each, low byte first. "FF 00 02 00 08 00" gives number
        // 0xFF, a body of 2 bytes and the next record at 6. A length past the end yields a shorter
        // body and ends the loop.
        unsigned id = byte(0) | byte(1) << 8, length = byte(2) | byte(3) << 8;
        out.push_back({id, std::string(stream.substr(at + 4, length))});
        at += 4 + length;
    }
    return out;
}

std::string workbook_stream(const std::string& file) {
    std::string digits = xlrd(
        "import xlrd.compdoc\n"
        "c = xlrd.compdoc.CompDoc(open(sys.argv[1], 'rb').read())\n"
        "sys.stdout.write(bytes(c.get_named_stream('Workbook')).hex())\n",
        file);
    std::string out;
    for (std::size_t at = 0; at + 1 < digits.size(); at += 2)
        out.push_back(char(std::stoi(digits.substr(at, 2), nullptr, 16)));
    return out;
}

}  // namespace qsheet::test
