/*
 * Picks a sentence by the whole extended code first, then by its low byte, and falls back to the
 * database's own text.
 */
#include "runtime/sql/reasons.h"

#include <sqlite3.h>

namespace rt::sql {

std::string reason_for(int code, std::string_view database_text, bool writing) {
    switch (code) {
        // These need their own case before the mask: SQLITE_READONLY_DBMOVED is 1032, and 1032 &
        // 0xff is 8, SQLITE_READONLY, whose sentence would otherwise be told.
        case SQLITE_READONLY_DBMOVED:
            return "帐套文件已被移走或删除，无法写入。请退出程序，找回帐套文件后重新打开。";
        case SQLITE_READONLY_DIRECTORY:
            return "帐套文件所在的文件夹是只读的，无法写入。请检查文件夹的权限。";
        case SQLITE_CONSTRAINT_TRIGGER:
            return std::string(database_text);
        default:
            break;
    }
    // The extended codes of one kind share its sentence.
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "帐套文件正被其他程序（或本程序的另一个副本）写入，请稍后再试。";
        case SQLITE_FULL:
            return "磁盘已满，帐套文件无法写入。请腾出磁盘空间后再试。";
        case SQLITE_READONLY:
            return "帐套文件是只读的，无法写入。请检查文件和所在文件夹的权限。";
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return "没有读写帐套文件的权限。请检查文件和所在文件夹的权限。";
        case SQLITE_IOERR:
            return "读写帐套文件时磁盘出错。请检查磁盘（或网络上的文件夹）后再试。";
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return "帐套文件已损坏。请用备份的帐套文件恢复。";
        case SQLITE_CANTOPEN:
            return "无法打开帐套文件或它旁边的日志文件。请检查它们和所在文件夹是否还在，以及它们的权限。";
        default:
            break;
    }
    // Constraint failures not raised by a trigger end here too, since SQLITE_CONSTRAINT has no
    // sentence above.
    return (writing ? "帐套文件无法写入：" : "帐套文件无法读取：") + std::string(database_text);
}

}  // namespace rt::sql
