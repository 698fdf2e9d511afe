/*
 * Checks, hashes and stores the operator grid, then brings the permission rows into line with it.
 * The steps share the grid as their only state: the old number and name in each row tell who was
 * renamed and which row is the administrator's, so they must stay untouched until the store has
 * succeeded. Rows hidden by a filter are treated like visible ones throughout.
 */
#include "system/operators/operator_store.h"

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "common/globals.h"
#include "common/vocabulary.h"
#include "runtime/datawindow/datastore.h"
#include "runtime/services/password.h"
#include "runtime/sql/transaction.h"
#include "runtime/windows/datawindow.h"
#include "runtime/windows/message_box.h"
#include "system/list_editing/list_editing.h"

namespace operators {
namespace {

using rt::dw::Buffer;
using rt::dw::ItemStatus;

struct Line {
    Buffer buffer;
    long row;
};

// The rows the next update stores: those shown and those a filter hides.
std::vector<Line> kept_rows(const rt::dw::DataStore& grid) {
    // Each buffer numbers its rows from 1, so a row number means nothing without the buffer it
    // belongs to.
    std::vector<Line> lines;
    for (long row = 1; row <= grid.row_count(); ++row) lines.push_back({Buffer::primary, row});
    for (long row = 1; row <= grid.filtered_count(); ++row) lines.push_back({Buffer::filter, row});
    return lines;
}

std::optional<std::string> text(const rt::dw::DataStore& grid, const Line& line, std::string_view column) {
    return grid.get_item_string(line.row, column, line.buffer);
}

// Both must match: a row sharing only the number or only the name is not the administrator. A null
// value matches neither.
bool is_admin(const std::optional<std::string>& id, const std::optional<std::string>& name) {
    return id == operators::administrator_id && name == operators::administrator;
}

bool was_admin(const rt::dw::DataStore& grid, const Line& line) {
    return is_admin(text(grid, line, "oldid"), text(grid, line, "oldname"));
}

}  // namespace

bool is_administrator(const rt::dw::DataStore& grid, long row) {
    const Line line{Buffer::primary, row};
    return is_admin(text(grid, line, "empid"), text(grid, line, "empname")) || was_admin(grid, line);
}

std::optional<std::string> first_fault(const rt::dw::DataStore& grid, Checks checks) {
    std::set<std::string> ids, names;
    bool administrator = false;
    for (const auto& line : kept_rows(grid)) {
        const auto id = text(grid, line, "empid");
        const auto name = text(grid, line, "empname");
        if (checks == Checks::names && (list_editing::is_empty(id) || list_editing::is_empty(name)))
            return "请正确填写操作员编号和操作员姓名！";
        if (was_admin(grid, line) && !is_admin(id, name)) return "系统管理员的编号和姓名不能修改!";
        // The first administrator row passes and sets the flag; a second one finds it set and is
        // refused.
        if (is_admin(id, name) && std::exchange(administrator, true)) return "操作员编号“" + *id + "”重复，请修改！";
        // In this mode numbers and names may be null, so the loop must go on before the lines
        // below dereference them.
        if (checks == Checks::administrator) continue;
        if (!ids.insert(*id).second) return "操作员编号“" + *id + "”重复，请修改！";
        if (!names.insert(*name).second) return "操作员姓名“" + *name + "”重复，请修改！";
    }
    return std::nullopt;
}

void hash_typed_passwords(rt::dw::DataStore& grid) {
    for (const auto& line : kept_rows(grid)) {
        // Only a touched password is hashed; any other row keeps its stored hash. One typed and
        // then cleared is hashed as the empty text.
        if (grid.get_item_status(line.row, "newpass", line.buffer) != ItemStatus::data_modified) continue;
        const auto typed = text(grid, line, "newpass");
        grid.set_item(line.row, "emppass", rt::Value(rt::password::hash(typed.value_or(""))), line.buffer);
    }
}

void follow_operators(rt::sql::Transaction& books, const rt::dw::DataStore& grid) {
    for (long row = 1; row <= grid.deleted_count(); ++row)
        if (auto old = grid.get_item_string(row, "oldname", Buffer::deleted))
            books.execute("delete from emp_right where empname = ?", {rt::Value(*old)});
    // Renames go through a name no operator can bear, so that two operators may swap names.
    std::map<std::string, std::string> renamed;
    for (const auto& line : kept_rows(grid)) {
        const auto old = text(grid, line, "oldname");
        const auto name = text(grid, line, "empname");
        if (old && name && *old != *name) renamed[*old] = *name;
    }
    // Swapping A and B: the first pass marks both names with char(1), the second turns marked A
    // into B and marked B into A. Renaming A straight to B would mix its rows with B's.
    for (const auto& [old, name] : renamed)
        books.execute("update emp_right set empname = char(1) || ?1 where empname = ?1", {rt::Value(old)});
    for (const auto& [old, name] : renamed)
        books.execute("update emp_right set empname = ?2 where empname = char(1) || ?1",
                      {rt::Value(old), rt::Value(name)});
    // Runs after the renames because it finds the operator by the new name; this also carries over
    // a changed number.
    books.execute(
        "update emp_right set empid = (select empid from emp where emp.empname = emp_right.empname) "
        "where exists (select 1 from emp where emp.empname = emp_right.empname)");
    // The subquery leaves out null names because one null in it would make "not in" never true,
    // and no orphan would be deleted.
    books.execute(
        "delete from emp_right where empname is null or empname not in "
        "(select empname from emp where empname is not null)");
}

void mark_stored(rt::dw::DataStore& grid) {
    for (const auto& line : kept_rows(grid)) {
        grid.set_item(line.row, "oldid", rt::Value(text(grid, line, "empid")), line.buffer);
        grid.set_item(line.row, "oldname", rt::Value(text(grid, line, "empname")), line.buffer);
    }
    // Comes after the loop, since setting the old values marks the rows as changed again.
    grid.reset_update();
}

bool save_operators(rt::DataWindow& grid, Checks checks) {
    if (auto fault = first_fault(grid, checks)) {
        rt::message_box("提示", *fault);
        return false;
    }
    hash_typed_passwords(grid);
    if (!list_editing::store(grid, "错误信息", [&] { follow_operators(SQLCA, grid); })) return false;
    mark_stored(grid);
    return true;
}

}  // namespace operators
