#pragma once

struct sqlite3;

namespace oradb::xlate {

// Registers on `db` every ora_* function that translated SQL calls. Each
// follows Oracle's rules for NULL ('' is NULL), converts text to number as
// Oracle's implicit TO_NUMBER does and raises Oracle errors by message
// ("ORA-01722: invalid number", "ORA-01476: divisor is equal to zero",
// "ORA-01427: single-row subquery returns more than one row").
void registerFunctions(sqlite3* db);

} // namespace oradb::xlate
