#pragma once

#include <string>

struct sqlite3;

namespace oradb {

// Creates every STATS$ table of the repository (the union of the STATSPACK
// versions we read), its keys and indexes, and the account table, in an empty
// SQLite database. Throws OraError.
void createRepositorySchema(sqlite3* db);

// Stores the repository's owner account: the user name (upper-cased, as Oracle
// keeps unquoted names) and a salted, slow hash of the password.
void writeRepositoryAccount(sqlite3* db, const std::string& user, const std::string& password);

// True when user and password match the stored account; throws OraError when
// the repository holds no account.
bool checkRepositoryAccount(sqlite3* db, const std::string& user, const std::string& password);

} // namespace oradb
