// The scenario language as text: a file's lines split into words, gathered into cases. A case may
// share set-up with the others of its file (`setup` … `end`), take lines from another file
// (`include FILE`) and run once per line of a table (`where A B` and `| 1 | 2` lines, `<A>` in its
// lines standing for the value).
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace scenario {

// A word of a line: its text, and whether it was written in quotes (then never a number, never null).
struct Word {
    std::string text;
    bool quoted = false;
    bool is_null() const { return !quoted && text == "null"; }
};

struct Line {
    std::filesystem::path file;
    int number = 0;
    std::string text;  // as written, trimmed
    std::vector<Word> words;
    // The rest of the line after the first `n` words, as written (for `sql` and `query`).
    std::string rest(size_t n) const;
    std::string where() const;  // "FILE:LINE"
};

struct Case {
    std::string name;
    Line start;               // the `case` line
    std::vector<Line> lines;  // set-up first, then its own
};

class ScriptError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Splits a line into words: blanks separate them; double quotes hold a word that is empty or has
// blanks, with \r \n \t \" \\. Throws ScriptError for an unclosed quote.
std::vector<Word> split_words(std::string_view text);

// Reads a file into its cases. A line that begins with # (past its blanks) is a comment, left
// unsplit: a quote in it opens nothing. Throws ScriptError (with FILE:LINE) for a line it cannot read.
std::vector<Case> read_script(const std::filesystem::path& file);

}  // namespace scenario
