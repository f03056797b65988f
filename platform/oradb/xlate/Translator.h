#pragma once

#include <bitset>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rewrite/Passes.h"

struct sqlite3;

namespace oradb::xlate {

// One Oracle statement turned into SQLite. Bind placeholders in `sql` are
// written as ?NNN; binds[k] is the Oracle bind name (upper case, no colon) of
// ?(k+1). A name used several times is listed once. Every result column is
// aliased with its Oracle name; a top-level DATE column comes back as text
// 'YYYY/MM/DD HH24:MI:SS'; texts and numbers come back typed as Oracle types
// them (a DECODE whose first result is a text gives numbers as Oracle text).
struct Translation {
    std::string sql;
    std::vector<std::string> binds;
    // Oracle names of the result columns, as sqlite3_column_name reports them.
    std::vector<std::string> columnNames;
    // Per bind: every use reads it as a number, so it is to be bound as one,
    // a text value read as a NUMBER parameter's (ORA-01722 when it is none).
    std::vector<bool> numberBinds;
};

// Translates one Oracle query. Throws OraError naming the construct, line and
// column when the text holds something it does not know. Cached per exact
// text. The values it reads are taken to be of their columns' types: the
// repository file's tables refuse any other (RepositorySchema.h).
const Translation& translate(std::string_view oracleSql);

// What a translation may leave out, to compare its rows with the full one.
// A pass is named as its row in rewrite::kPasses names it, and a name that
// is none does not compile:
//     translateWith(sql, TranslateOptions().without("lagOfRowid"))
struct TranslateOptions {
    // The optional passes left out, by their row in rewrite::kPasses.
    std::bitset<rewrite::kPassCount> passesOff = {};
    // Convert a bind read only as a number when it is bound, not at each use
    // (the emitter, SqliteEmitter.h).
    bool numberBinds = true;

    TranslateOptions& set(rewrite::PassName pass, bool on)
    {
        passesOff.set(pass.index(), !on);
        return *this;
    }
    TranslateOptions& without(rewrite::PassName pass) { return set(pass, false); }
    bool runs(std::size_t row) const { return !passesOff.test(row); }
};

// Each switch left out alone, named: every optional pass of
// rewrite::kPasses in order, then "numberBinds"; for the tests that compare
// rows with each one off.
std::vector<std::pair<std::string_view, TranslateOptions>> eachSwitchOff();
// Every switch left out at once.
TranslateOptions everySwitchOff();

// Translates one Oracle query with `options`, without the cache. The
// program always goes through translate(); tests compare the two.
Translation translateWith(std::string_view oracleSql, const TranslateOptions& options);

// Translates one Oracle query running every pass of rewrite::kPasses in
// `order` (each row's index once), without the cache: for the tests that show
// two passes whose order kPassOrder leaves free give the same text either
// way. Throws std::invalid_argument when `order` is not such a list.
Translation translateInOrder(std::string_view oracleSql, std::span<const std::size_t> order);

// Registers the Oracle functions the translated SQL calls on a connection.
// They raise Oracle errors by message ("ORA-01476: divisor is equal to zero").
void registerOracleFunctions(sqlite3* db);

} // namespace oradb::xlate
