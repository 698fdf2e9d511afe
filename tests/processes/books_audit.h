// What a books file must be after any run of the program, however it ended: sound, and holding
// only whole documents of the kinds that the runs enter, each with all its postings.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace processes {

struct Audit {
    std::vector<std::string> faults;   // empty when the books are sound
    long documents = 0;                // whole documents found
    std::vector<std::string> numbers;  // every document's number, in no particular order
};

Audit audit_books(const std::filesystem::path& file);
// What holds after any run, whatever documents it entered: the file sound, no line, move or posting
// without its document, and the stock totals in step with their moves.
Audit audit_whole(const std::filesystem::path& file);

}  // namespace processes
