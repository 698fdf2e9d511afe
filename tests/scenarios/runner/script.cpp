/*
 * Turns scenario files into cases ready to run. load flattens a file and its includes into one
 * list of lines, each split into words by make_line, and read_script walks that list once,
 * gathering set-up and cases. A finished case goes through expand, which copies it once per table
 * row if it has a `where`. Later code reads words[0] unchecked, so load and expand let no line
 * without words through. Errors leave as ScriptError, naming the file and, where one line is at
 * fault, its number.
 */
#include "script.h"

#include <algorithm>
#include <fstream>
#include <map>

namespace scenario {
namespace {
// Carriage returns count as blanks here, so a file with Windows line ends reads the same. Text of
// blanks alone gives an empty string.
std::string trim(std::string_view text) {
    size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    size_t last = text.find_last_not_of(" \t\r");
    return std::string(text.substr(first, last - first + 1));
}

Line make_line(const std::filesystem::path& file, int number, std::string_view text) {
    Line line{.file = file, .number = number, .text = trim(text)};
    try {
        line.words = split_words(line.text);
    } catch (const ScriptError& e) {
        // split_words knows nothing of files, so the place is put in front of its message here.
        throw ScriptError(line.where() + ": " + e.what());
    }
    return line;
}

// The lines of a file, with its includes read in their place.
std::vector<Line> load(const std::filesystem::path& file, int depth) {
    // The file asked for has depth 0, so includes may nest eight deep; the ninth level throws,
    // which ends a file that includes itself.
    if (depth > 8) throw ScriptError(file.string() + ": includes go round in a circle");
    std::ifstream in(file);
    if (!in) throw ScriptError(file.string() + ": cannot be read");
    std::vector<Line> lines;
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        // A comment is prose: it is left before it is split, so that a quote in it reads as written.
        const std::string trimmed = trim(text);
        if (trimmed.empty() || trimmed.starts_with("#")) continue;
        Line line = make_line(file, number, text);
        if (line.words[0].text == "include") {
            if (line.words.size() != 2) throw ScriptError(line.where() + ": include takes one file");
            // The path is taken from the folder of the including file, not the working directory.
            // The lines keep their own file and number, so an error points into the included file.
            auto more = load(file.parent_path() / line.words[1].text, depth + 1);
            lines.insert(lines.end(), more.begin(), more.end());
            continue;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

// The search goes on behind the value just put in, so a value that holds its own mark does not
// loop for ever. With A = 7, "row <A>" becomes "row 7"; a mark without a column of that name stays
// as written.
std::string substitute(std::string text, const std::map<std::string, std::string>& values) {
    for (const auto& [name, value] : values) {
        std::string mark = "<" + name + ">";
        for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
            text.replace(at, mark.size(), value);
    }
    return text;
}

// The cells between the bars; a closing bar is optional, and an empty last cell is a cell like any
// other, so "| a |  |" holds two.
std::vector<std::string> table_cells(const Line& line) {
    std::vector<std::string> cells;
    std::string_view rest(line.text);
    // Drops the opening bar, which expand has checked is there.
    rest.remove_prefix(1);
    for (size_t bar; !rest.empty(); rest.remove_prefix(bar == std::string_view::npos ? rest.size() : bar + 1)) {
        bar = rest.find('|');
        cells.push_back(trim(rest.substr(0, bar)));
    }
    return cells;
}

// A case with a `where` table becomes one case per line of the table.
void expand(Case& made, std::vector<Case>& cases) {
    auto at = std::find_if(made.lines.begin(), made.lines.end(),
                           [](const Line& line) { return line.words[0].text == "where"; });
    // Without a table the case passes through whole, and `made` is left moved from.
    if (at == made.lines.end()) {
        cases.push_back(std::move(made));
        return;
    }
    std::vector<std::string> names;
    for (size_t i = 1; i < at->words.size(); ++i) names.push_back(at->words[i].text);
    // The body includes the set-up lines, so marks in the set-up are filled too. Everything after
    // `where` up to the case's end must be a table row.
    std::vector<Line> body(made.lines.begin(), at);
    for (auto row = at + 1; row != made.lines.end(); ++row) {
        if (!row->text.starts_with("|")) throw ScriptError(row->where() + ": a table line begins with |");
        auto cells = table_cells(*row);
        if (cells.size() != names.size())
            throw ScriptError(row->where() + ": the table line has another number of cells");
        std::map<std::string, std::string> values;
        for (size_t i = 0; i < names.size(); ++i) values[names[i]] = cells[i];
        // The case starts at its table row, not at the `case` line, which tells the rows' cases
        // apart.
        Case one{.name = substitute(made.name, values), .start = *row};
        for (const Line& line : body) {
            // Words are split again after filling: an unquoted <A> with the value `a b` gives two
            // words, while "<A>" in quotes stays one.
            Line filled = make_line(line.file, line.number, substitute(line.text, values));
            // A line that was only the value of an empty cell is no line of the language.
            if (filled.words.empty())
                throw ScriptError(row->where() + ": an empty cell leaves " + line.where() + " with nothing to run");
            one.lines.push_back(std::move(filled));
        }
        cases.push_back(std::move(one));
    }
}
}  // namespace

// Must step over words just as split_words cuts them, quotes and escapes included. For `query "a
// b" c`, rest(1) is `"a b" c` with its quotes kept, and rest(2) is `c`.
std::string Line::rest(size_t n) const {
    std::string_view text_view(text);
    size_t at = 0;
    for (size_t i = 0; i < n; ++i) {
        at = text_view.find_first_not_of(" \t", at);
        if (at == std::string_view::npos) return {};
        if (text_view[at] == '"') {
            for (++at; at < text_view.size() && text_view[at] != '"'; ++at)
                if (text_view[at] == '\\') ++at;
            ++at;
        } else {
            at = text_view.find_first_of(" \t", at);
            if (at == std::string_view::npos) return {};
        }
    }
    // The steps over an escape and the closing quote can carry `at` past the end, where substr
    // would throw.
    return trim(text_view.substr(std::min(at, text_view.size())));
}

std::string Line::where() const { return file.string() + ":" + std::to_string(number); }

std::vector<Word> split_words(std::string_view text) {
    std::vector<Word> words;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ' || text[i] == '\t') {
            ++i;
            continue;
        }
        Word word;
        if (text[i] == '"') {
            word.quoted = true;
            for (++i;; ++i) {
                if (i >= text.size()) throw ScriptError("a quote is not closed");
                char c = text[i];
                if (c == '"') break;
                if (c == '\\' && i + 1 < text.size()) {
                    char e = text[++i];
                    // A backslash before any other character gives that character, which covers \"
                    // and \\.
                    word.text += e == 'r' ? '\r' : e == 'n' ? '\n' : e == 't' ? '\t' : e;
                } else {
                    word.text += c;
                }
            }
            ++i;
        } else {
            while (i < text.size() && text[i] != ' ' && text[i] != '\t') word.text += text[i++];
        }
        words.push_back(std::move(word));
    }
    return words;
}

std::vector<Case> read_script(const std::filesystem::path& file) {
    std::vector<Line> lines = load(file, 0);
    std::vector<Line> setup;
    std::vector<Case> cases;
    std::optional<Case> current;
    bool in_setup = false;
    // Hands over the case being gathered, if there is one; called wherever a case can end: at
    // `setup`, at the next `case` and at the end of the file.
    auto finish = [&] {
        if (current) expand(*current, cases);
        current.reset();
    };
    for (Line& line : lines) {
        // A reference into the line, so the line may be moved from only after the last comparison
        // with `head`.
        const std::string& head = line.words[0].text;
        if (head == "setup") {
            finish();
            in_setup = true;
            // A later set-up replaces the earlier one. Cases already begun hold their own copy and
            // keep it.
            setup.clear();
        } else if (head == "end" && in_setup) {
            in_setup = false;
        } else if (in_setup) {
            setup.push_back(std::move(line));
        } else if (head == "case") {
            finish();
            current = Case{.name = line.rest(1), .start = line, .lines = setup};
        } else if (current) {
            current->lines.push_back(std::move(line));
        } else {
            throw ScriptError(line.where() + ": a line before the first case");
        }
    }
    if (in_setup) throw ScriptError(file.string() + ": setup has no end");
    finish();
    return cases;
}

}  // namespace scenario
