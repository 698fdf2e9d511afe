// Writes an OLE compound file (the container of an Excel 97-2003 workbook) safely: everything goes to a temporary
// file beside the target, which takes the target's place only when the whole file has been written and closed. A
// failure on any road leaves no partial file, and an old file of that name unharmed.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace rt {

class CompoundFile {
  public:
    // Starts a file that will become `path`. Null when no file can be made beside it (a folder that does not exist
    // or cannot be written); `error` then tells why.
    static std::unique_ptr<CompoundFile> create(const std::string& path, std::string* error = nullptr);
    // Without a successful commit the temporary file is removed.
    ~CompoundFile();
    CompoundFile(const CompoundFile&) = delete;
    CompoundFile& operator=(const CompoundFile&) = delete;

    // Opens the one stream that the following writes fill; false when it cannot be made.
    bool open_stream(std::string_view name);
    // Appends to the open stream; false once anything has failed.
    bool write(std::string_view bytes);
    // Closes the stream and the file, flushes it to the disk and puts it in place. False on any failure, after
    // which nothing is left behind. A file commits once; later calls answer the first result.
    bool commit();
    // Gives the file up: the temporary file goes, the target is left as it was.
    void discard();

    const std::string& error() const;

    struct State;

  private:
    explicit CompoundFile(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace rt
