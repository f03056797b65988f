#pragma once

// The writer's own types: a value as written, and the writer, whose queries
// are written in SqliteEmitter.cpp, expressions in EmitWriterExpr.cpp and
// functions in EmitFunctions.cpp.

#include "EmitTyping.h"

#include <map>
#include <string>
#include <vector>

namespace oradb::xlate::writing {

struct Val {
    std::string sql;
    // A bind as it is, in `slot`.
    bool isBind = false;
    std::size_t slot = 0;
    // A DATE column read as it is: its name, which the date functions
    // name in their errors (Annotations::dateColumns).
    std::string dateColumn = {};
};

class Writer {
public:
    explicit Writer(const Annotations& ann) : m_ann(ann) {}

    std::string query(const Query& q);

private:
    const Annotations& m_ann;
    // The text of each WITH block in reach, by name.
    std::vector<std::map<std::string, std::string>> m_ctes;
    // While an ORDER BY is written: its block's select items as written
    // (empty for a set operation's, which are named instead).
    const std::vector<std::string>* m_outputs = nullptr;

    // ---- conversions -------------------------------------------------------

    // `v` converted as the typing pass decided (Conv).
    Val converted(Val v, Conv c) const;
    // The trailing argument naming a DATE column to the date functions.
    static std::string columnArg(const Val& v) { return v.dateColumn.empty() ? "" : ", " + literal(v.dateColumn); }

    // ---- queries -----------------------------------------------------------

    const Shape& shapeOf(const Query& q) const { return m_ann.queries.at(&q); }

    std::string compound(const Query& q);

    // A member of a set operation: SQLite takes a plain SELECT there, so
    // anything with its own ORDER BY, LIMIT, WITH or nested operator is wrapped.
    std::string branch(const Query& q, bool leftmost);

    std::string block(const Block& b);

    const std::string* findCte(const std::string& name) const;

    std::string fromItem(const FromItem& f);

    // PIVOT as a grouped select: one CASE-filtered aggregate per IN value,
    // grouped by every other column of the source.
    std::string pivot(const FromItem& f);

    std::string orderList(const std::vector<OrderItem>& items, bool outputsOnly);

    // ---- expressions -------------------------------------------------------

    // The text of `e` as its parent reads it: converted as the typing pass
    // decided.
    Val expr(const Expr& e);

    Val column(const Expr& e) const;

    // The text of `e` as it is; its type is the typing pass's.
    Val written(const Expr& e);

    // The seconds behind a number of days the typing pass found: a DATE
    // minus a DATE, times numbers. Dividing by 86400 last keeps a 60-second
    // interval times 1440 times 60 exactly 60, and under MAX or MIN the
    // difference of two columns stays the expression the repository indexes.
    std::string seconds(const Expr& e);

    Val binary(const Expr& e);

    // CASE: the result in the type the typing pass gave it, that of the
    // first non-NULL result.
    Val caseExpr(const Expr& e);

    // A scalar subquery: more than one row raises ORA-01427 (a plain
    // aggregate, which has one row, is written as it is).
    Val scalarSubquery(const Expr& e);

    // An aggregate of `arg` (its text as the typing pass converted it).
    static std::string aggregate(const EngineFunction& f, const std::string& arg, bool distinct);

    std::string window(const Window& w);

    // An Oracle function, by its form in the registry (EmitFunctions.cpp).
    Val function(const Expr& e);

    // DECODE: only the chosen result is evaluated.
    Val decode(const Expr& e);
};

} // namespace oradb::xlate::writing
