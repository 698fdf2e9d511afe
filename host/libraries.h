// The four shared libraries of windows and functions, loaded at start-up: from beside the program
// where it was built, from lib/stockbook under its prefix once installed.
#pragma once

#include <filesystem>
#include <string>

namespace host {

// The folder that holds the running executable.
std::filesystem::path program_folder();
// Where the libraries of the program in that folder are: in ../lib/stockbook when it is installed
// there, else beside it (where a missing one is then reported).
std::filesystem::path library_folder(const std::filesystem::path& program);
// Loads coredocs, extradocs, system and qsheet from the folder. Answers "" or, for the first that
// is missing or will not load, a message the operator can act on.
std::string load_libraries(const std::filesystem::path& folder);

}  // namespace host
