#pragma once

// What the emitter's two steps share: the type of a value, Oracle's
// conversion rules as decisions on types (the typing pass applies them and
// records a Conv on each value; the writer writes the Conv), and the pieces
// of SQLite text.

#include "OracleFunctions.h"

#include <span>
#include <string>
#include <vector>

namespace oradb::xlate {

enum class VType { Unknown, Number, Text, Date, Raw };

VType typeOf(FnType t);

// What a conversion rule looks at in a value.
struct Operand {
    VType type = VType::Unknown;
    bool isNull = false; // the NULL literal
    bool isBind = false; // a bind as it is, not yet converted
};

// The type of what an Oracle function returns, by its registry entry, from
// its arguments' (in the order written): what the typing pass types a call
// as, and what the rewrite passes read (rewrite::valueType). Unknown where the
// arguments leave it open (a bind's, a value of unknown type).
VType resultType(const EngineFunction& f, std::span<const Operand> args);

// Reading `v` as a number converts it (a NUMBER or NULL is read as it is).
inline bool convertsToNumber(const Operand& v) { return v.type != VType::Number && !v.isNull; }

// How a value is written where it is read: as it is, read as a number
// (`ora_num`, or a bind bound as a number as it is), a DATE or a number made
// text, a text read as a DATE in the session's format. The typing pass
// decides it for each value (Annotations::convs), the writer applies it.
enum class Conv : unsigned char { None, Number, DateText, NumberText, Date };

// Oracle compares a text with a number as numbers, a bind against a number
// as a number too, and a text against a DATE in the session's date format:
// which side of a comparison is converted, and to what.
enum class Harmony { None, LeftNumber, RightNumber, LeftDate, RightDate };
Harmony harmonyOf(const Operand& a, const Operand& b);

// ---- text ----------------------------------------------------------------

// Oracle sorts NULL as the largest value: last ascending, first descending.
inline constexpr const char* kNullsAscending = " NULLS LAST";
inline constexpr const char* kNullsDescending = " NULLS FIRST";
// The text a DATE column reaches the caller as.
inline constexpr const char* kDateOutputMask = "'YYYY/MM/DD HH24:MI:SS'";
// The session's default date format, for a DATE turned into text implicitly.
inline constexpr const char* kDefaultDateMask = "'DD-MON-RR'";

// "name(" of the registered function that has that role.
std::string call(Role role);
std::string quote(const std::string& name);
std::string literal(const std::string& text);

// `a [NOT] IN (values)`; `comparisons`: written as the comparisons the list
// stands for, which the typing pass decides for a bare column or select
// alias tested against two to kShortList values.
inline constexpr std::size_t kShortList = 5;
std::string inList(const std::string& a, bool comparisons, const std::vector<std::string>& values, bool negated);

} // namespace oradb::xlate
