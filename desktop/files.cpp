/*
 * Runs the dialogs that choose a file and hands files to the desktop's own programs. Both choosers
 * go through ask, which opens the dialog at a starting path, and then through chosen, which turns
 * its empty answer into nullopt. The dialog lists files through a proxy model that rewrites only
 * the text of their dates. documents_folder gives the starting folder where the caller names none.
 */
#include "desktop/files.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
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

// The list's dates, as the rest of the program writes them: the system's own settings may speak
// another language than the dialog's words, and its dates would then read "28 Dec".
class DatedFiles : public QIdentityProxyModel {
  public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        constexpr int modified_column = 3;
        // Other roles and columns fall through to the file model. The index belongs to this proxy,
        // so it is mapped back before the file model is asked.
        if (role == Qt::DisplayRole && index.column() == modified_column)
            if (const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel()))
                return files->lastModified(mapToSource(index)).toString(QStringLiteral("yyyy-MM-dd"));
        return QIdentityProxyModel::data(index, role);
    }
};

QString ask(QFileDialog::AcceptMode mode, const std::string& title, const QString& start, const std::string& filter) {
    QFileDialog dialog(dialog_parent(), qt(title), QString(), qt(filter));
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QFileInfo at(start);
    // A folder is simply opened. Any other path, whether or not the file exists yet, is split:
    // /docs/a.xls opens /docs with a.xls filled in.
    if (at.isDir()) {
        dialog.setDirectory(start);
    } else {
        dialog.setDirectory(at.absolutePath());
        dialog.selectFile(at.fileName());
    }
    // The dialog owns the proxy, which goes with it when ask returns.
    dialog.setProxyModel(dated_file_list(&dialog));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

}  // namespace

QAbstractProxyModel* dated_file_list(QObject* parent) { return new DatedFiles(parent); }

std::optional<std::filesystem::path> choose_file_to_save(const std::string& title,
                                                         const std::filesystem::path& suggested,
                                                         const std::string& filter) {
    QString start = qt(suggested.string());
    // Only a bare name such as a.xls moves to the documents folder; a path with any folder in it
    // stays as given.
    if (!suggested.has_parent_path()) start = QDir(qt(documents_folder().string())).filePath(start);
    return chosen(ask(QFileDialog::AcceptSave, title, start, filter));
}

std::optional<std::filesystem::path> choose_file_to_open(const std::string& title, const std::string& filter) {
    return chosen(ask(QFileDialog::AcceptOpen, title, qt(documents_folder().string()), filter));
}

std::string open_with_program(const std::filesystem::path& file) {
    if (!std::filesystem::exists(file)) return "文件不存在：" + file.string();
    // fromLocalFile keeps characters such as # and % part of the file name, where a parsed URL
    // would give them a meaning.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(qt(file.string()))))
        return "没有找到能打开 " + file.filename().string() + " 的程序。";
    return {};
}

std::filesystem::path documents_folder() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Qt answers with an empty text when it can determine no such location.
    if (folder.isEmpty()) folder = QDir::homePath();
    QDir().mkpath(folder);
    return utf8(folder);
}

}  // namespace desktop
