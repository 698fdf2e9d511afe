// The four shared libraries of windows and functions, loaded at start-up from beside the program.
#pragma once

#include <filesystem>
#include <string>

namespace host {

// The folder that holds the running executable.
std::filesystem::path program_folder();
// Loads coredocs, extradocs, system and qsheet from the folder. Answers "" or, for the first that
// is missing or will not load, a message the operator can act on.
std::string load_libraries(const std::filesystem::path& folder);

}  // namespace host
