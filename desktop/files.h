// The file dialog and opening a file with the program the desktop gives its kind.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

class QAbstractProxyModel;
class QObject;

namespace desktop {

// Asks where to save: the chosen path, or nullopt when the operator cancelled. `filter` is as Qt
// writes it, e.g. "Excel 工作簿 (*.xls)".
std::optional<std::filesystem::path> choose_file_to_save(const std::string& title,
                                                         const std::filesystem::path& suggested,
                                                         const std::string& filter);
std::optional<std::filesystem::path> choose_file_to_open(const std::string& title, const std::string& filter);

// Hands the path, as one argument and through no shell, to the desktop's opener. Answers "" or
// what went wrong.
std::string open_with_program(const std::filesystem::path& file);

// What the file dialog lists its files through: their dates as "yyyy-mm-dd".
QAbstractProxyModel* dated_file_list(QObject* parent);

// The user's documents folder, made if missing.
std::filesystem::path documents_folder();

}  // namespace desktop
