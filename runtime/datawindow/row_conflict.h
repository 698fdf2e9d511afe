// The refusal of a grid's update that finds a row it changes or deletes no longer as it was read:
// deleted, or one of the columns this edit changed, or a key column, changed by someone else
// meanwhile. The unit of work it ends stores nothing; whoever reports the save words it.
#pragma once

#include <string>

#include "runtime/sql/transaction.h"

namespace rt::dw {

class RowConflict : public sql::Error {
  public:
    // `row`: the row's key columns as the grid holds them, joined by a blank; empty when the
    // definition names no key column.
    RowConflict(std::string table, std::string row);
    ~RowConflict() override;  // defined in the runtime, so that every library catches the one type
    const std::string& table() const { return table_; }
    const std::string& row() const { return row_; }

  private:
    std::string table_, row_;
};

}  // namespace rt::dw
