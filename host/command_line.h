// The program's command line: stockbook [--db FILE], --help, --version.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace host {

struct CommandLine {
    enum class Action { run, help, version, refuse };
    Action action = Action::run;
    std::filesystem::path database;  // empty: the default file in the user's data folder
    std::string message;             // for refuse: what was wrong
};

CommandLine parse_command_line(const std::vector<std::string>& arguments);  // without the program's name
std::string usage_text();
std::string version_text();

// $XDG_DATA_HOME/stockbook/stockbook.db, else ~/.local/share/stockbook/stockbook.db.
std::filesystem::path default_database();
// Makes the folder of the default file, readable by this user alone. Answers what went wrong, or "".
std::string prepare_data_folder(const std::filesystem::path& database);

}  // namespace host
