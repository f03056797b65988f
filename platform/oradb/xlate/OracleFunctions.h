#pragma once

#include <span>
#include <string_view>

struct sqlite3;
struct sqlite3_context;
struct sqlite3_value;

namespace oradb::xlate {

// The function registry: every ora_* function the translated SQL calls, one
// entry each, read by both sides that must agree on it. The engine registers
// each entry under its name (registerFunctions); the emitter writes an
// Oracle function the entry stands for as a call of that name
// (oracleFunction), and the calls it writes by its own rules (a conversion,
// an operator, an aggregate, a row limit) through the entry's role
// (engineName). Each follows Oracle's rules for NULL ('' is NULL), converts
// text to number as Oracle's implicit TO_NUMBER does and raises Oracle errors
// by message ("ORA-01722: invalid number", "ORA-01476: divisor is equal to
// zero", "ORA-01427: single-row subquery returns more than one row").

// The type of what a function returns, as the emitter types values.
// OfArgument: an aggregate's that returns one of its values (MAX, MIN).
enum class FnType : unsigned char { Number, Text, Date, Raw, OfArgument };

// How the emitter writes the arguments of an Oracle function that an entry
// stands for one to one.
enum class FnArgs : unsigned char {
    AsTheyAre,
    Text,   // a DATE argument becomes text first, in the session's date format
    Number, // the one argument read as a number (a bind so read is bound as one);
            // an aggregate's: unless it is a NUMBER
};

// How the emitter writes an Oracle function (EmitFunctions.cpp, one case
// each in its typing and its writing).
enum class Form : unsigned char {
    Call,          // a call of the entry's engine function, arguments as FnArgs says
    Aggregate,     // SUM, AVG, COUNT, MAX, MIN, STDDEV, VARIANCE, also over a window
    Ranking,       // RANK, DENSE_RANK, ROW_NUMBER: no argument, over a window
    Shift,         // LAG, LEAD, FIRST_VALUE, LAST_VALUE: a value of another row
    RatioToReport, // x over the total of its window
    RatioOfTotal,  // x over a total subquery (rewrite/RatioToReportTotal.cpp)
    Decode,
    Nvl,
    Nvl2,
    Coalesce,
    Extreme,       // GREATEST, LEAST
    ToChar,
    RoundTrunc,    // ROUND, TRUNC of a number; TRUNC of a DATE
};

// The calls the emitter writes by its own rules, each the role of one entry.
enum class Role : unsigned char {
    None, // an Oracle function only
    Number,     // a value read as a number (TO_NUMBER, a text compared with a number)
    Divide,     // exact division; a zero divisor is ORA-01476
    Round,
    Trunc,
    Ratio,      // RATIO_TO_REPORT's x over its total
    TooManyRows,
    RownumLe,   // the row limits of ROWNUM <= n, < n, = n
    RownumLt,
    RownumEq,
    NumberText, // a number as text (TO_CHAR of a number)
    DateText,   // a DATE as text in a mask
    Date,       // a text as a DATE in a mask (TO_DATE)
    DateAdd,    // a DATE moved by a number of days
    TruncDate,
    Concat,
    Like,
    Sum,        // SUM, also over a window
    Stddev,
    Variance,
};
inline constexpr int kRoles = static_cast<int>(Role::Variance) + 1;

using ScalarFn = void (*)(sqlite3_context*, int, sqlite3_value**);
using FinalFn = void (*)(sqlite3_context*);

struct EngineFunction {
    // The engine's side: the name the SQL calls, its argument count (-1:
    // any), and its implementation: a scalar, or an aggregate's step and
    // final, or a window function's step, final, value and inverse.
    std::string_view name = {};
    int nArg = 0;
    // Not deterministic: those that raise an error only for the rows that
    // reach them, so that SQLite never evaluates them ahead of a CASE or
    // DECODE branch.
    bool deterministic = false;
    ScalarFn scalar = nullptr;
    ScalarFn step = nullptr;
    FinalFn final = nullptr;
    FinalFn value = nullptr;
    ScalarFn inverse = nullptr;
    int tag = 0; // handed to the implementation (sqlite3_user_data)
    // The emitter's side: the Oracle function written as a call of this one
    // (empty: none), with its argument counts, result and arguments; and the
    // role under which the emitter writes it by its own rules.
    std::string_view oracle = {};
    int minArgs = 0;
    int maxArgs = 0;
    FnType result = FnType::Number;
    FnArgs args = FnArgs::AsTheyAre;
    Role role = Role::None;
    // How the Oracle function is written, and the SQLite function it is
    // written with where that is SQLite's own (count, max, coalesce, ...).
    // An entry with no engine name is an Oracle function written with
    // SQLite's functions only: nothing is registered for it.
    Form form = Form::Call;
    std::string_view sqlite = {};
};

// Every entry.
std::span<const EngineFunction> engineFunctions();

// The name a whole-block RATIO_TO_REPORT is rewritten to, (x, total
// subquery) (rewrite/RatioToReportTotal.cpp): no name the parser can produce.
inline constexpr std::string_view kRatioOfTotal = "ratio of total";

// The entry standing for the Oracle function of that (upper-case) name, or nullptr.
const EngineFunction* oracleFunction(std::string_view oracleName);

// The name of the entry that has that role.
std::string_view engineName(Role role);

// Registers on `db` every entry of the registry.
void registerFunctions(sqlite3* db);

} // namespace oradb::xlate
