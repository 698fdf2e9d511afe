// The file dialog's list dates a file as the rest of the program does, whatever language the
// system's own settings speak.
#include "desktop/files.h"

#include <gtest/gtest.h>

#include <QAbstractProxyModel>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileSystemModel>
#include <memory>

#include "tests/desktop/qt_test_application.h"
#include "tests/support/books.h"

namespace desktop {
namespace {

TEST(FileDialog, ListsAFileWithItsDateAsYearMonthDay) {
    testing::application();
    testing_support::Folder folder;
    const QString path = QString::fromStdString((folder / "库存分类统计.xls").string());
    QFile made(path);
    ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    ASSERT_TRUE(made.setFileTime(QDateTime(QDate(2014, 3, 10), QTime(9, 0)), QFileDevice::FileModificationTime));
    made.close();

    QFileSystemModel files;
    files.setRootPath(QString::fromStdString(folder.path().string()));
    std::unique_ptr<QAbstractProxyModel> listed(dated_file_list(nullptr));
    listed->setSourceModel(&files);
    // The model reads the folder in the background.
    QElapsedTimer waited;
    waited.start();
    while (!files.index(path).isValid() && waited.elapsed() < 5000) QCoreApplication::processEvents();
    const QModelIndex name = files.index(path);
    ASSERT_TRUE(name.isValid());
    const QModelIndex date = listed->mapFromSource(name.siblingAtColumn(3));
    EXPECT_EQ(listed->data(date, Qt::DisplayRole).toString().toStdString(), "2014-03-10");
    // The other columns are the model's own.
    EXPECT_EQ(listed->data(listed->mapFromSource(name), Qt::DisplayRole).toString(),
              QStringLiteral("库存分类统计.xls"));
}

}  // namespace
}  // namespace desktop
