// The SQL functions on decimals kept as plain text, and the GBK collation, for one connection.
// Private to the runtime: only the transaction object registers them.
#pragma once

struct sqlite3;

namespace rt::sql {

// decimal_add, decimal_sub, decimal_mul, decimal_cmp, the aggregate decimal_sum, and the
// collation "gbk". Answers SQLite's result code.
int register_decimal_functions(sqlite3* db);

}  // namespace rt::sql
