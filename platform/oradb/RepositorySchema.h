#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <span>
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

// How a repository's columns hold their values. Enforced, the only form
// this program opens: each column carries a CHECK that holds it to what the
// Oracle column of its type holds (a NUMBER 0 or a magnitude from 1e-130 to
// below 1e126; a DATE whole seconds within Oracle's DATE range; a VARCHAR2
// or CHAR text, no blob, never '', which Oracle stores as NULL; a RAW
// upper-case hexadecimal of even length within its size, no NUL, never ''),
// so the engine itself refuses anything else on every write and the
// statements read the values as they are. The earlier forms, refused at
// log-on and written only to test that refusal and the rewrite into the
// current form: Declared, the declared type only, whose affinity lets any
// value in; NumberDateRange, whose NUMBER and DATE columns are held to
// Oracle's range (no fraction of a second or magnitude below 1e-130
// refused) and whose text and RAW columns to nothing; NoEmptyOrNulCheck, the
// last one, Enforced's checks but for '' (let into every text and RAW
// column) and a NUL inside a RAW (its check read the text up to the NUL).
enum class ColumnTypes { Enforced, Declared, NumberDateRange, NoEmptyOrNulCheck };

// Creates every STATS$ table of the repository (the union of the STATSPACK
// versions we read), its keys and indexes, and the account table, in an empty
// SQLite database. Throws OraError.
void createRepositorySchema(sqlite3* db, ColumnTypes types = ColumnTypes::Enforced);

// The bytes a RAW column of that Oracle type holds ("RAW(8)": 8); Oracle's
// largest RAW, 2000, for a RAW without its size.
std::size_t rawColumnBytes(std::string_view oraType);

// Writes the repository open on db into the new file to, each table and
// index in one piece, in key order (VACUUM INTO). The file is made here, not
// by the engine (which gives its files 0644 less the umask), so that it has
// the mode any new file gets: 0666 less the umask. The reason it failed, or
// nothing; to may be left behind on failure.
std::optional<std::string> packRepository(sqlite3* db, const std::filesystem::path& to);

// One row of the planner's statistics (sqlite_stat1) a repository written
// now carries: createRepositorySchema writes exactly these (the Enforced
// form), and the log-on refuses a file holding any other.
struct PlannerStatistic {
    const char* table;
    const char* index; // nullptr: the table's own row count
    const char* stat;
};
std::span<const PlannerStatistic> repositoryPlannerStatistics();

// What makes a refused file one this program opens.
struct RepositoryRemedy {
    enum Kind {
        None,           // nothing: not a repository this program writes
        Rewrite,        // its tables and keys are the repository's, its form an earlier one: sennavik-rewrite
    } kind = None;
};

// Why the file's schema is not exactly what createRepositorySchema writes:
// a view or trigger anywhere, a table or index this program does not write
// or one it writes missing, a column missing, extra, or declared otherwise
// (type, NOT NULL, default, collation, generated), a key or rowid layout
// other than the catalogue's; then (remedy Rewrite) an index or a table's
// statement not the one written now (an earlier form: NUMBER and DATE
// columns without their checks, or checks without Oracle's range, or text
// and RAW columns that take ''); then
// (remedy Rewrite too) planner's statistics other than those written now
// (none, sqlite_stat4, ANALYZE's own figures or any others). Nothing when
// it is. Reads the schema and the statistics' few rows, no other row: a
// file whose rows
// break its own constraints (written with PRAGMA ignore_check_constraints or
// by editing pages) is not seen (PRAGMA integrity_check finds a NULL in a
// NOT NULL column or a row failing a CHECK, naming the table; a value that
// passes its column's constraints, swapped or edited, nothing finds).
// Views and triggers are refused from the schema table's rows, before
// anything compiles them.
// Throws SchemaReadError when the engine cannot read the schema.
std::optional<std::string> repositorySchemaFault(sqlite3* db, RepositoryRemedy* remedy = nullptr);

// The command that mends a file refused with `remedy`, for the file named
// `fileName` (its name in its folder), as the refusal gives it; "" for None.
std::string repositoryRemedyText(const RepositoryRemedy& remedy, const std::string& fileName);

// Why the file's schema is far too large to be the repository's: more than
// ten times the objects (tables, indexes, views, triggers) that
// createRepositorySchema writes, with the planner's statistics table, or
// more than four times the text of its statements (the sizes of the schema
// table's rows, overflow included). Counted from the schema table's own pages,
// read through the connection's file under the read lock the caller holds,
// before the engine parses a single statement of it: the engine's own
// schema load takes time growing with the square of the number of views or
// indexes (forty thousand views take seconds), so a file with too many is
// refused after a few pages. Nothing when the count is within the bound or
// the pages are not what the engine writes (the engine's own read then says
// what is wrong with them). Reads at most every page of the file once.
std::optional<std::string> repositorySchemaSizeFault(sqlite3* db);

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
