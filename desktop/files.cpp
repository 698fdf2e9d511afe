#include "desktop/files.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>
#include <QUrl>

#include "desktop/application.h"
#include "desktop/text.h"

namespace desktop {
namespace {

std::optional<std::filesystem::path> chosen(const QString& file) {
    if (file.isEmpty()) return std::nullopt;
    return std::filesystem::path(utf8(file));
}

}  // namespace

std::optional<std::filesystem::path> choose_file_to_save(const std::string& title,
                                                         const std::filesystem::path& suggested,
                                                         const std::string& filter) {
    QString start = qt(suggested.string());
    if (!suggested.has_parent_path()) start = QDir(qt(documents_folder().string())).filePath(start);
    return chosen(QFileDialog::getSaveFileName(dialog_parent(), qt(title), start, qt(filter)));
}

std::optional<std::filesystem::path> choose_file_to_open(const std::string& title, const std::string& filter) {
    return chosen(
        QFileDialog::getOpenFileName(dialog_parent(), qt(title), qt(documents_folder().string()), qt(filter)));
}

std::string open_with_program(const std::filesystem::path& file) {
    if (!std::filesystem::exists(file)) return "文件不存在：" + file.string();
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(qt(file.string()))))
        return "没有找到能打开 " + file.filename().string() + " 的程序。";
    return {};
}

std::filesystem::path documents_folder() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty()) folder = QDir::homePath();
    QDir().mkpath(folder);
    return utf8(folder);
}

}  // namespace desktop
