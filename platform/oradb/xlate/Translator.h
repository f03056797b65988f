#pragma once

#include <string>
#include <string_view>
#include <vector>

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
struct TranslateOptions {
    // State an outer query's key conditions inside the inline views they
    // restrict (rewrite/PushKeyConditions.cpp): the same rows, read sooner.
    bool pushKeyConditions = true;
    // Read a key that reaches a snapshot range snapshot by snapshot
    // (rewrite/SeekKeyBySnapshot.cpp).
    bool seekKeyBySnapshot = true;
    // Read a view held to a key before the single rows it is joined with
    // (rewrite/KeyedViewFirst.cpp).
    bool keyedViewFirst = true;
    // Take the row before of several LAGs of one window by its rowid
    // (rewrite/LagOfRowid.cpp).
    bool lagOfRowid = true;
    // Compute RATIO_TO_REPORT(x) OVER () of a plain block as x over a total
    // subquery instead of a window (rewrite/RatioToReportTotal.cpp).
    bool ratioToReportTotal = true;
    // Bound the start of periods that overlap an interval by the longest
    // period (rewrite/BoundPeriodStart.cpp).
    bool boundPeriodStart = true;
    // Run blocks that yield one row at most without temporary b-trees
    // (rewrite/OneRowBlocks.cpp).
    bool oneRowBlocks = true;
    // Convert a bind read only as a number when it is bound, not at each use
    // (the emitter, SqliteEmitter.h).
    bool numberBinds = true;
};

// Every switch of TranslateOptions by name, for a test that turns each one
// off in turn. Fill options by name as well ({.lagOfRowid = false}).
struct TranslateSwitch {
    std::string_view name;
    bool TranslateOptions::*flag;
};
inline constexpr TranslateSwitch kTranslateSwitches[] = {
    {"pushKeyConditions", &TranslateOptions::pushKeyConditions},
    {"seekKeyBySnapshot", &TranslateOptions::seekKeyBySnapshot},
    {"keyedViewFirst", &TranslateOptions::keyedViewFirst},
    {"lagOfRowid", &TranslateOptions::lagOfRowid},
    {"ratioToReportTotal", &TranslateOptions::ratioToReportTotal},
    {"boundPeriodStart", &TranslateOptions::boundPeriodStart},
    {"oneRowBlocks", &TranslateOptions::oneRowBlocks},
    {"numberBinds", &TranslateOptions::numberBinds},
};
static_assert(sizeof(kTranslateSwitches) / sizeof(kTranslateSwitches[0]) * sizeof(bool) == sizeof(TranslateOptions),
              "a switch of TranslateOptions is missing from kTranslateSwitches");

// Translates one Oracle query with `options`, without the cache. The
// program always goes through translate(); tests compare the two.
Translation translateWith(std::string_view oracleSql, const TranslateOptions& options);

// Registers the Oracle functions the translated SQL calls on a connection.
// They raise Oracle errors by message ("ORA-01476: divisor is equal to zero").
void registerOracleFunctions(sqlite3* db);

} // namespace oradb::xlate
