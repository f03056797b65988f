#pragma once

// The writer's own types: a value as written, and the writer, whose queries
// are written in SqliteEmitter.cpp and expressions in EmitWriterExpr.cpp.

#include "EmitTyping.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace oradb::xlate::writing {

struct Val {
    std::string sql;
    VType type = VType::Unknown;
    bool isNull = false; // the NULL literal
    // A bind; `bare` while its text is the bind as it is (?k).
    bool isBind = false;
    bool bare = false;
    std::size_t slot = 0;
    // A DATE column read as it is: its name, which the date functions
    // name in their errors.
    std::string dateColumn = {};
    // `sql` is a bare reference to a column or a select alias ("T"."C",
    // "C"), as the tree names it; false once anything is written around it.
    bool column = false;
    Operand operand() const { return {type, isNull, isBind}; }
};

class Writer {
public:
    explicit Writer(const Annotations& ann) : m_ann(ann) {}

    std::string query(const Query& q, bool top);

private:
    const Annotations& m_ann;
    // The text of each WITH block in reach, by name.
    std::vector<std::map<std::string, std::string>> m_ctes;
    // While an ORDER BY is written: its block's select items as written
    // (empty for a set operation's, which are named instead).
    const std::vector<std::string>* m_outputs = nullptr;

    // ---- conversions -------------------------------------------------------

    // ORA_NUM(x): a bind as it is becomes its use as a number.
    std::string numberCall(const Val& v) const;
    std::string asNumber(const Val& v) const { return convertsToNumber(v.operand()) ? numberCall(v) : v.sql; }
    std::string asText(const Val& v) const;
    std::string asType(const Val& v, VType t) const;
    // The trailing argument naming a DATE column to the date functions.
    static std::string columnArg(const Val& v) { return v.dateColumn.empty() ? "" : ", " + literal(v.dateColumn); }
    std::string textArg(const Val& v) const { return v.type == VType::Date ? asText(v) : v.sql; }

    void toNumber(Val& v) const;
    static void toDate(Val& v);
    void harmonise(Val& a, Val& b) const;

    // ---- queries -----------------------------------------------------------

    const Shape& shapeOf(const Query& q) const { return m_ann.queries.at(&q); }

    std::string compound(const Query& q, bool top);

    // A member of a set operation: SQLite takes a plain SELECT there, so
    // anything with its own ORDER BY, LIMIT, WITH or nested operator is wrapped.
    std::string branch(const Query& q, bool top, bool leftmost);

    std::string block(const Block& b, bool top);

    const std::string* findCte(const std::string& name) const;

    std::string fromItem(const FromItem& f);

    // PIVOT as a grouped select: one CASE-filtered aggregate per IN value,
    // grouped by every other column of the source.
    std::string pivot(const FromItem& f);

    std::string orderList(const std::vector<OrderItem>& items, bool outputsOnly);

    // ---- expressions -------------------------------------------------------

    Val expr(const Expr& e);

    Val column(const Expr& e) const;

    // The text of `e`; its type is the typing pass's.
    Val written(const Expr& e);

    // The seconds behind a number of days: a DATE minus a DATE, times
    // numbers. Dividing by 86400 last keeps a 60-second interval times 1440
    // times 60 exactly 60, and under MAX or MIN the difference of two
    // columns stays the expression the repository indexes.
    std::optional<std::string> secondsOf(const Expr& e);

    Val binary(const Expr& e);

    // CASE: the result in the type the typing pass gave it, that of the
    // first non-NULL result.
    Val caseExpr(const Expr& e);

    // A scalar subquery: more than one row raises ORA-01427 (a plain
    // aggregate, which has one row, is written as it is).
    Val scalarSubquery(const Expr& e);

    std::string aggregate(const std::string& name, const Val& arg, bool distinct) const;

    std::string window(const Window& w);

    Val function(const Expr& e);

    // DECODE: compared in the type of the first search value, NULL matching
    // NULL; the result in the type of the first result (text when that is a
    // text or NULL); only the chosen result is evaluated.
    Val decode(const Expr& e);
};

} // namespace oradb::xlate::writing
