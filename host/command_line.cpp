/*
 * Turns the program's arguments into a CommandLine and works out where the account database lives
 * by default. Parsing touches no file: it stops at the first help, version or refused word, and
 * otherwise leaves the action at run. Folder creation is a separate step that answers with an
 * error text, empty on success.
 */
#include "host/command_line.h"

#include <sys/stat.h>

#include <cstdlib>
#include <system_error>

namespace host {

CommandLine parse_command_line(const std::vector<std::string>& arguments) {
    CommandLine line;
    // Refusal returns the whole line, so a database named earlier on the command line may still be
    // set in it; callers go by the action.
    auto refuse = [&line](std::string message) {
        line.action = CommandLine::Action::refuse;
        line.message = std::move(message) + "\n用 stockbook --help 查看用法。";
        return line;
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& word = arguments[i];
        if (word == "--help" || word == "-h") {
            line.action = CommandLine::Action::help;
            return line;
        }
        if (word == "--version") {
            line.action = CommandLine::Action::version;
            return line;
        }
        std::string file;
        if (word == "--db") {
            if (i + 1 >= arguments.size() || arguments[i + 1].empty())
                return refuse("选项 --db 后面要有一个帐套文件名。");
            // Stepping i past the file name keeps the loop from meeting it again as a surplus
            // argument.
            file = arguments[++i];
        } else if (word.starts_with("--db=")) {
            // The prefix is five characters long, so "--db=shop.db" yields "shop.db". Both --db
            // forms must be tested before the general "-" case, which would refuse them as
            // unknown.
            file = word.substr(5);
            if (file.empty()) return refuse("选项 --db 后面要有一个帐套文件名。");
        } else if (word.starts_with("-")) {
            return refuse("不认识的选项：" + word);
        } else {
            return refuse("多余的参数：" + word + "（帐套文件请用 --db 指定）");
        }
        if (!line.database.empty()) return refuse("选项 --db 只能给一次。");
        line.database = file;
    }
    return line;
}

std::string usage_text() {
    return "用法：stockbook [--db 文件]\n"
           "进销存：小商店的进货、销售、库存和帐目。\n"
           "\n"
           "  --db 文件    打开这个帐套文件（没有就新建）；\n"
           "               不指定时用 " +
           default_database().string() +
           "\n"
           "  --help       显示本说明\n"
           "  --version    显示版本\n";
}

std::string version_text() { return std::string("stockbook（进销存）") + STOCKBOOK_VERSION + "\n"; }

std::filesystem::path default_database() {
    std::filesystem::path base;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored like an unset one; /data gives
    // /data/stockbook/stockbook.db.
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = std::filesystem::path(home && *home ? home : ".") / ".local" / "share";
    }
    return base / "stockbook" / "stockbook.db";
}

std::string prepare_data_folder(const std::filesystem::path& database) {
    const auto folder = database.parent_path();
    std::error_code error;
    // An existing folder is no error here, and its mode is then set to owner-only as well.
    std::filesystem::create_directories(folder, error);
    if (error) return "无法建立数据文件夹 " + folder.string() + "：" + error.message();
    // Only this user may read the books.
    if (::chmod(folder.c_str(), S_IRWXU) != 0) return "无法设置数据文件夹 " + folder.string() + " 的权限。";
    return {};
}

}  // namespace host
