/*
 * Checks how a list of words becomes an action, a database path or a message, and where the
 * database lies when no path is given. The first test walks a table through parse_command_line;
 * the second sets the environment, asks default_database for a path and has prepare_data_folder
 * make its folder. The environment belongs to the whole process, so the second test must put HOME
 * back.
 */
#include "host/command_line.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace host {
namespace {

using Action = CommandLine::Action;

TEST(CommandLine, ReadsTheOptionsAndRefusesWhatItDoesNotKnow) {
    struct Case {
        std::vector<std::string> words;
        Action action;
        std::string database;
        std::string said;  // part of the message
    };
    const Case cases[] = {
        {{}, Action::run, "", ""},
        {{"--db", "/tmp/a b.db"}, Action::run, "/tmp/a b.db", ""},
        {{"--db=shop.db"}, Action::run, "shop.db", ""},
        {{"--help"}, Action::help, "", ""},
        {{"--db", "x.db", "--version"}, Action::version, "", ""},
        {{"--db"}, Action::refuse, "", "--db"},
        {{"--db="}, Action::refuse, "", "--db"},
        {{"--bd", "x.db"}, Action::refuse, "", "不认识的选项：--bd"},
        {{"x.db"}, Action::refuse, "", "多余的参数：x.db"},
        {{"--db", "a.db", "--db", "b.db"}, Action::refuse, "", "只能给一次"},
    };
    for (const Case& c : cases) {
        CommandLine line = parse_command_line(c.words);
        EXPECT_EQ(line.action, c.action) << testing::PrintToString(c.words);
        // The path counts only for a run: the --version row names x.db too, and its empty database
        // field claims nothing about it.
        if (c.action == Action::run) {
            EXPECT_EQ(line.database, c.database);
        }
        if (c.action == Action::refuse) {
            EXPECT_NE(line.message.find(c.said), std::string::npos) << line.message;
            EXPECT_NE(line.message.find("--help"), std::string::npos);
        }
    }
}

TEST(CommandLine, TheDefaultFileLivesInTheUsersDataFolderReadableByThemAlone) {
    // The process's own folder, and its own home back at the end, for the tests that follow.
    const std::string root = testing::TempDir() + "stockbook_data_home_" + std::to_string(::getpid());
    const char* home = std::getenv("HOME");
    const bool had_home = home != nullptr;
    // Copied now, because a later setenv may overwrite what getenv pointed to.
    const std::string real_home = had_home ? home : "";
    ::setenv("XDG_DATA_HOME", root.c_str(), 1);
    auto file = default_database();
    EXPECT_EQ(file, std::filesystem::path(root) / "stockbook" / "stockbook.db");
    ASSERT_EQ(prepare_data_folder(file), "");
    struct stat info {};
    ASSERT_EQ(::stat(file.parent_path().c_str(), &info), 0);
    // The mask drops the file type from st_mode and leaves the permissions.
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
    ::setenv("HOME", "/home/clerk", 1);
    // A relative XDG_DATA_HOME counts as unset, so the path falls back to HOME.
    EXPECT_EQ(default_database(), std::filesystem::path("/home/clerk/.local/share/stockbook/stockbook.db"));
    ::unsetenv("XDG_DATA_HOME");
    if (had_home)
        ::setenv("HOME", real_home.c_str(), 1);
    else
        ::unsetenv("HOME");
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace host
