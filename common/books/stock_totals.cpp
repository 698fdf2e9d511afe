#include "common/books/stock_totals.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "runtime/sql/transaction.h"

namespace books {
namespace {

std::string identifier(const std::string& name) {
    std::string quoted = "\"";
    for (char c : name) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

// A setting of the connection changed for one bulk change, and put back afterwards on every road.
// Names and values are the program's own, never outside text.
class Setting {
  public:
    Setting(rt::sql::Transaction& books, std::string name, std::string_view value)
        : books_(books), name_(std::move(name)) {
        // A pragma acts, and answers, as it is prepared, and statements are kept prepared: so it is
        // read as a table and set by a statement run once.
        const auto row = books_.select_one("select * from pragma_" + name_);
        const long long before = row ? row->front().as_integer().value_or(0) : 0;
        // The deletion's setting reads back 2 for "fast", which it takes only by that name.
        before_ = name_ == "secure_delete" && before == 2 ? "fast" : std::to_string(before);
        books_.execute_script("pragma " + name_ + " = " + std::string(value));
    }
    void restore() {
        books_.execute_script("pragma " + name_ + " = " + before_);
        restored_ = true;
    }
    // After a failure, which the caller hears of already.
    ~Setting() {
        if (restored_) return;
        try {
            restore();
        } catch (const rt::sql::Error&) {
        }
    }
    Setting(const Setting&) = delete;
    Setting& operator=(const Setting&) = delete;

  private:
    rt::sql::Transaction& books_;
    std::string name_;
    std::string before_;
    bool restored_ = false;
};

}  // namespace

void without_totals_triggers(rt::sql::Transaction& books, const std::function<void()>& change) {
    // A change of every page of the moves works in memory: with the usual small cache each changed
    // page would be written out and read back before the change is done.
    Setting cache(books, "cache_size", "-65536");  // 64 MiB
    // The triggers as the books hold them, so that what comes back is what was there.
    const auto triggers =
        books.query("select name, sql from sqlite_master where type = 'trigger' and tbl_name = 'stock_move_rows'");
    for (const auto& trigger : triggers.rows)
        books.execute("drop trigger " + identifier(trigger[0].as_text().value_or("")));
    change();
    for (const auto& trigger : triggers.rows) books.execute(trigger[1].as_text().value_or(""));
    cache.restore();
}

void freeing_wholesale(rt::sql::Transaction& books, const std::function<void()>& change) {
    // Zeroing each freed page as well would write the freed part of the file twice, through the
    // log and into the file, for minutes on a large shop; the freed pages are taken again by the
    // documents that follow.
    Setting deletion(books, "secure_delete", "fast");
    change();
    deletion.restore();
}

void clear_wholesale(rt::sql::Transaction& books, const std::function<void()>& change) {
    // Emptying the documents frees nearly every page of the file.
    freeing_wholesale(books, [&] { without_totals_triggers(books, change); });
}

bool keeps_totals(std::string_view table, std::string_view column) {
    return table == "move_warehouses" && column == "mdmc";
}

void rename_totals(rt::sql::Transaction& books, std::string_view column, const std::string& from,
                   const std::string& to) {
    if (column != "spmc" && column != "mdmc") throw std::invalid_argument("stock totals are not kept by this column");
    if (from == to) return;
    // Names come from the two above; every value is bound. `other` is the rest of the key.
    const std::string name(column), other = column == "spmc" ? "mdmc" : "spmc";
    const std::string same_other = "t." + other + " is f." + other;
    // Where both names have a total for the same goods item or warehouse, the two add up.
    books.execute(
        "update stock_totals as t set sl = decimal_add(t.sl, f.sl), moves = t.moves + f.moves,"
        " last_move = case when f.last_move is null then t.last_move"
        " when t.last_move is null or f.last_move > t.last_move then f.last_move else t.last_move end,"
        " batches = decimal_add(t.batches, f.batches), batch_value = decimal_add(t.batch_value, f.batch_value),"
        " unpriced = t.unpriced + f.unpriced,"
        " transfers_in = decimal_add(t.transfers_in, f.transfers_in),"
        " transfer_value = decimal_add(t.transfer_value, f.transfer_value)"
        " from stock_totals as f where f." +
            name + " = ?1 and t." + name + " = ?2 and " + same_other,
        {rt::Value(from), rt::Value(to)});
    books.execute("delete from stock_totals as f where f." + name +
                      " = ?1 and exists (select 1 from stock_totals as t"
                      " where t." +
                      name + " = ?2 and " + same_other + ")",
                  {rt::Value(from), rt::Value(to)});
    // The others simply take the new name.
    books.execute("update stock_totals set " + name + " = ?2 where " + name + " = ?1",
                  {rt::Value(from), rt::Value(to)});
}

}  // namespace books
