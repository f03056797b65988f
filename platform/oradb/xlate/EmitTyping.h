#pragma once

// The emitter's first step: a pass over the rewritten tree that types every
// value the way Oracle does (columns from the repository catalogue, a view's
// columns from its items, a bind from what it is compared with), names every
// result column, expands every *, and decides how each node is written:
// each value's conversion, each bind's slot and how each of its uses reads
// it, each function's registry entry and call. The writer (SqliteEmitter.cpp)
// writes the tree from these annotations in one walk and decides nothing.
// Every translation error is raised here, before a word is written.

#include "Ast.h"
#include "EmitBinds.h"
#include "EmitConversions.h"

#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace oradb::xlate {

struct Col {
    std::string name;
    VType type = VType::Unknown;
    bool hidden = false;
    // A DATE selected at the top: it reaches the caller as text in
    // kDateOutputMask (its type here is then Text).
    bool dateShown = false;
};

// A query's result columns; `known` false when a * read a source whose
// columns are unknown.
struct Shape {
    std::vector<Col> cols;
    bool known = true;
};

// One source a * of a select list reads: its name as written (empty for an
// unnamed view), and its columns unless they are unknown.
struct StarSource {
    std::string name;
    bool known = false;
    std::vector<Col> cols; // the visible ones
};

struct Annotations {
    std::unordered_map<const Expr*, VType> types;
    // A column in an ORDER BY that names a select item of its block: the
    // item's index.
    std::unordered_map<const Expr*, std::size_t> outputItems;
    // Per * item: the sources it reads, in order.
    std::unordered_map<const Expr*, std::vector<StarSource>> stars;
    // Per block and per query: its result columns, as the writer names them.
    std::unordered_map<const Block*, Shape> blocks;
    std::unordered_map<const Query*, Shape> queries;
    // Per PIVOT: its source's name, the source's columns it is grouped by
    // (every visible one that neither the FOR column nor the aggregate
    // reads), and the FOR column's name as the date functions name it in
    // their errors where it is a DATE (else empty).
    struct Pivot {
        std::string sourceName; // as the source is named in the FROM list
        std::vector<std::string> groupBy;
        std::string forDateColumn;
    };
    std::unordered_map<const FromItem*, Pivot> pivots;
    BindTable binds; // settled
    // Each bind's slot.
    std::unordered_map<const Expr*, std::size_t> slots;
    // How each value is written where its parent reads it (none: as it is).
    std::unordered_map<const Expr*, Conv> convs;
    // A value written once per comparison (a CASE operand, a PIVOT's FOR
    // column): its conversion in the comparison with this node.
    std::unordered_map<const Expr*, Conv> partnerConvs;
    // Each Oracle function's registry entry, and the role its call is
    // written under where the form chooses one (TO_CHAR of a DATE or of a
    // number, TRUNC of a DATE; Role::None: the argument as it is).
    std::unordered_map<const Expr*, const EngineFunction*> functions;
    std::unordered_map<const Expr*, Role> calls;
    // The scalar subqueries that are a plain aggregate: one row, written as
    // they are (any other is guarded against a second row).
    std::unordered_set<const Expr*> oneRowSubqueries;
    // The date differences written in seconds: a number of days (the
    // seconds divided by 86400) where the value is read, the seconds alone
    // inside a product of one or under MAX or MIN.
    enum class Span : unsigned char { Days, Seconds };
    std::unordered_map<const Expr*, Span> spans;
    // A DATE moved by a number of days (date + n, n + date, date - n): the
    // argument that is the DATE, and whether the days are taken away.
    struct DateAdd {
        std::size_t date = 0;
        bool back = false;
    };
    std::unordered_map<const Expr*, DateAdd> dateAdds;
    // Each DATE column read as it is: the name the date functions give in
    // their errors about its value.
    std::unordered_map<const Expr*, std::string> dateColumns;
    // The IN lists written as the comparisons they stand for (inList).
    std::unordered_set<const Expr*> shortLists;

    VType type(const Expr& e) const
    {
        const auto it = types.find(&e);
        return it == types.end() ? VType::Unknown : it->second;
    }
    Conv conv(const Expr& e) const
    {
        const auto it = convs.find(&e);
        return it == convs.end() ? Conv::None : it->second;
    }
    Conv partnerConv(const Expr& e) const
    {
        const auto it = partnerConvs.find(&e);
        return it == partnerConvs.end() ? Conv::None : it->second;
    }
};

// Types `q` and settles its binds (`bindNumbers`: a bind read only as a
// number is bound as one). Throws OraError for a form it has no translation for.
Annotations annotate(const Query& q, bool bindNumbers);

// Oracle's name for an unaliased select item: the text as written, upper
// case, blanks removed outside quotes.
std::string itemName(const Expr& e);

} // namespace oradb::xlate
