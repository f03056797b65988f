#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace oradb {

// Marks of a repository file, checked when it is opened: the application id
// tells a repository from any other SQLite file, the user version is the
// schema version this build reads.
constexpr std::int32_t kRepositoryApplicationId = 0x534E564B; // "SNVK"
constexpr int kRepositorySchemaVersion = 1;

// Name of the table that holds the owner account (one row).
constexpr std::string_view kAccountTable = "SENNAVIK_ACCOUNT";

// How a repository's NUMBER and DATE columns hold their type. Enforced, the
// form every file is written in now: each such column carries a CHECK on its
// value's type, so the engine itself refuses a text or a blob there and the
// statements read the values as they are. Declared: the form of files written
// before (the declared type only, whose affinity lets any value in); the
// statements check each value they read (xlate/SqliteEmitter.cpp). Both
// forms open; repositoryEnforcesTypes tells which a file has.
enum class ColumnTypes { Enforced, Declared };

// Creates every STATS$ table of the repository (the union of the STATSPACK
// versions we read), its keys and indexes, and the account table, in an empty
// SQLite database. Throws OraError.
void createRepositorySchema(sqlite3* db, ColumnTypes types = ColumnTypes::Enforced);

// The indexes added to the repository after its first version: a file
// written before one of them lacks it, or holds it as one of the earlier
// statements listed.
struct LaterIndex {
    std::string name;
    std::vector<std::string> earlierStatements;
};
std::vector<LaterIndex> laterRepositoryIndexes();

// Why the file's schema is not what createRepositorySchema writes (or wrote
// in an earlier version): a view or trigger anywhere, a table or index this
// program does not write or one it writes missing, a column missing, extra,
// or declared otherwise (type, NOT NULL, default, collation, generated), a
// key or rowid layout other than the catalogue's. Nothing when it is. Reads
// the schema only, never a row. Constraints that only bind writes (CHECK)
// and STRICT are not compared. Throws SchemaReadError when the engine cannot
// read the schema.
// `typesEnforced`, when given and the schema is sound: whether the file
// holds its columns to their types (repositoryEnforcesTypes), from the same
// read.
std::optional<std::string> repositorySchemaFault(sqlite3* db, bool* typesEnforced = nullptr);

// Why the file's schema is far too large to be the repository's: more than
// ten times the objects (tables, indexes, views, triggers) that
// createRepositorySchema writes, with the planner's statistics table. Counted from the schema table's own pages,
// read through the connection's file under the read lock the caller holds,
// before the engine parses a single statement of it: the engine's own
// schema load takes time growing with the square of the number of views or
// indexes (forty thousand views take seconds), so a file with too many is
// refused after a few pages. Nothing when the count is within the bound or
// the pages are not what the engine writes (the engine's own read then says
// what is wrong with them). Reads at most every page of the file once.
std::optional<std::string> repositorySchemaSizeFault(sqlite3* db);

// True when every table of the file is written exactly as
// createRepositorySchema writes it in the Enforced form (its statement's text
// compared whole, so a CHECK dropped, altered or added anywhere makes it
// false). Rows written with the engine's checks switched off (PRAGMA
// ignore_check_constraints, edited pages) break the file's own constraints,
// as a key held twice does: PRAGMA integrity_check finds them. Reads the
// schema only. Throws SchemaReadError when the engine cannot read it.
bool repositoryEnforcesTypes(sqlite3* db);

struct SchemaReadError : std::runtime_error {
    SchemaReadError(int code, const std::string& message) : std::runtime_error(message), rc(code) {}
    int rc; // the engine's result code
};

// Stores the repository's owner account: the user name (upper-cased, as Oracle
// keeps unquoted names) and a salted, slow hash of the password.
void writeRepositoryAccount(sqlite3* db, const std::string& user, const std::string& password);

// True when user and password match the stored account; throws OraError when
// the repository holds no account.
bool checkRepositoryAccount(sqlite3* db, const std::string& user, const std::string& password);

// The cost of a password hash. Real repositories use Interactive; Minimum
// exists so that test fixtures, which log on thousands of times, stay fast.
enum class PasswordCost { Interactive, Minimum };

// A salted password hash in libsodium's self-describing text form.
std::string hashRepositoryPassword(const std::string& password, PasswordCost cost = PasswordCost::Interactive);

// Stores an account whose hash was made by hashRepositoryPassword.
void writeRepositoryAccountHash(sqlite3* db, const std::string& user, const std::string& passwordHash);

// A DATE as the repository stores it: whole seconds since 1970-01-01 00:00:00,
// from the text 'YYYY-MM-DD HH24:MI:SS'. Nothing when the text is not such a date.
std::optional<std::int64_t> dateTextToSeconds(std::string_view text);

} // namespace oradb
