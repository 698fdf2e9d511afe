#include "runtime/sql/full_disk.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "runtime/sql/transaction.h"

namespace rt::sql {
namespace {

namespace fs = std::filesystem;

// A disk that fills at any write of a commit leaves the last commit whole and the file sound, and
// once there is room again the same write goes through.
TEST(FullDisk, EveryWriteOfACommitCanFindTheDiskFull) {
    full_disk::install();
    const fs::path dir = fs::temp_directory_path() / ("stockbook-full-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    Transaction db;
    db.open(dir / "books.db");
    db.execute_script("create table lines(bh text, je text)");
    const std::string wide(3000, 'x');
    auto save = [&] {
        UnitOfWork work{db};
        for (int i = 0; i < 20; ++i) db.execute("insert into lines values (?, ?)", {Value(wide), Value(i)});
        work.commit();
    };
    int write = 1;
    for (;; ++write) {
        bool struck = false;
        full_disk::arm(full_disk::Budget{.write = write, .struck = [&] { struck = true; }});
        try {
            save();
        } catch (const Error& e) {
            EXPECT_EQ(e.code(), 13) << "write " << write;  // the database's code for a full disk
            EXPECT_EQ(std::string(e.what()), "磁盘已满，帐套文件无法写入。请腾出磁盘空间后再试。") << "write " << write;
        }
        full_disk::arm(std::nullopt);
        if (!struck) break;
        EXPECT_FALSE(db.in_unit_of_work());
        EXPECT_EQ(*db.select_one("select count(*) from lines")->front().as_integer(), 0) << "write " << write;
        Transaction other;
        other.open(dir / "books.db", Open::read_only);
        EXPECT_EQ(other.select_one("pragma integrity_check")->front().display(), "ok") << "write " << write;
    }
    EXPECT_GT(write, 10);  // twenty rows of 3000 bytes take many pages
    EXPECT_EQ(*db.select_one("select count(*) from lines")->front().as_integer(), 20);
    db.close();
    fs::remove_all(dir);
}

}  // namespace
}  // namespace rt::sql
