// The one list of the books' tables and their columns. Deletion of a document, the renaming of a
// warehouse, unit or category, the initialisation and the number check all walk this list, so a
// table added to the schema and to this list is covered by all of them at once.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt::sql {
class Transaction;
}

namespace books {

enum class Type { text, decimal, integer, datetime };

// What a table holds, which is what the initialisation clears and keeps.
enum class Data {
    lists,      // basic data: catalogue, barcodes, partners, warehouses, units, categories, colours, materials
    operators,  // operators and their permissions
    numbering,  // the document counter
    documents,  // stored documents and their lines
    postings,   // what documents post: stock moves, cash, receivables, payables, the ledger
    derived,    // what the books keep from the postings, the stock totals: only their keeping writes them
};

struct Column {
    std::string_view name;
    Type type;
};

struct Table {
    std::string_view name;
    Data data;
    std::vector<Column> columns;   // in the schema's order, without the hidden row id `id`
    std::string_view number = {};  // the column holding the document number
    std::string_view kind = {};    // the column telling apart the kinds that share the table
};

const std::vector<Table>& tables();
const Table* find_table(std::string_view name);
std::vector<const Table*> tables_of(Data data);

// Names that a list window can rename, and every column outside that list which holds them.
enum class Name { warehouse, unit, category };
struct Place {
    std::string_view table;
    std::string_view column;
};
// The list table and its column, such as `mdmc_ml`.`mdmc`.
Place list_of(Name name);
// Every other column holding such a name: document lines, postings, catalogue, barcodes, materials.
std::vector<Place> holding(Name name);
// The list whose names a column of that name holds (`mdmc2` a warehouse, `spdw` a unit), if any.
std::optional<Name> name_held_by(std::string_view column);
// Whether the list holds the name, in any of its rows.
bool listed(rt::sql::Transaction& books, Name name, const std::string& text);

// Carries a renamed warehouse, unit or category into every place that holds the old name (the
// list itself is the caller's). Inside the caller's unit of work. `step` hears how many of the
// places are done, of how many.
void carry_rename(rt::sql::Transaction& books, Name name, const std::string& from, const std::string& to,
                  const std::function<void(long, long)>& step = {});

// The documents a window saves, changes and deletes as one.
enum class Document {
    sales,
    sales_return,
    purchase,
    purchase_return,
    transfer,
    opening_stock,
    gain_loss,
    price_adjust,
    material_issue,
    finished_goods,
    quotation,
    order,
    repair,
    cash_income,  // the five income categories count as one kind
    cash_outlay,  // and so do the five outlay categories
};

// One place a document lives under its number: rows of `table` whose `number` column is the
// number and, where `kind_column` is set, whose kind is one of `kinds`.
struct Stored {
    std::string_view table;
    std::string_view number;
    std::string_view kind_column;
    std::vector<std::string_view> kinds;
};
std::vector<Stored> stored_under(Document document);
// The deletion of a document's rows in one place: its text and values, the number first.
struct Removal {
    std::string statement;
    std::vector<std::string> values;
};
Removal removal(const Stored& place, const std::string& number);
// The same condition after another beginning: `statement` names the table and what is done there.
Removal rows_under(std::string statement, const Stored& place, const std::string& number);

// Removes whatever is stored under the number for that kind of document, inside the caller's
// unit of work: a save replaces, so entering, changing and deleting a document share this.
void remove_document(rt::sql::Transaction& books, Document document, const std::string& number);
// Removes the document's own rows and leaves what it posted, inside the caller's unit of work: a
// collected repair changed afterwards keeps the cash its collection booked.
void remove_own_rows(rt::sql::Transaction& books, Document document, const std::string& number);
// What the number holds of the document: every column of every row of its own tables (for a cash
// document, which has none, of the postings that are all of it), read in a fixed order, as a text
// that equals another only when the rows do; empty when nothing is stored. A window takes it as it
// reads the document, and its save goes over the document only while the books still hold the same.
std::string stored_content(rt::sql::Transaction& books, Document document, const std::string& number);
// Whether any document of any kind is stored under the number.
bool number_in_use(rt::sql::Transaction& books, const std::string& number);

// Starting the books afresh: every document and posting goes, and the counter starts again;
// with `lists_too` the catalogue and the other lists go as well and their first rows come back.
// Operators and their permissions stay, so the next login works. Inside the caller's unit of work.
void initialise(rt::sql::Transaction& books, bool lists_too, const std::function<void(long, long)>& step = {});

// The rows the books cannot do without: the warehouse, unit and customer that new lines and
// repairs start with, the administrator, the document counter. Added to a group just emptied.
void seed(rt::sql::Transaction& books, Data data);

}  // namespace books
