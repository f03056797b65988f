#pragma once

// The typing pass's own types (EmitTyping.h is what it gives the writer):
// its scopes and values, and the pass, whose queries are typed in
// EmitTyping.cpp and expressions in EmitTypingExpr.cpp.

#include "EmitTyping.h"
#include "TranslationError.h"

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace oradb::xlate::typing {

struct Source {
    std::string name; // alias, or the table name when there is none; empty for an unnamed view
    bool known = false;
    std::vector<Col> cols;
};

struct Scope {
    const Scope* parent = nullptr;
    std::deque<Source> sources;
    const std::vector<Col>* outputs = nullptr; // select aliases, for ORDER BY
};

// A value as the typing pass sees it: its type, and for a bind, its slot and
// how the writer's text of it reads it. A bind's use is recorded when that
// text is placed in its parent's (use()), as the writer places it.
struct Typed {
    VType type = VType::Unknown;
    bool isNull = false;
    bool isBind = false;
    std::size_t slot = 0;
    bool asNumber = false; // a bind a comparison has converted
    Operand operand() const { return {type, isNull, isBind}; }
};

class Typing {
public:
    explicit Typing(Annotations& out) : m_out(out) {}

    Shape query(const Query& q, const Scope* parent, bool top);

private:
    Annotations& m_out;
    std::vector<std::map<std::string, Shape>> m_ctes;
    // Set just before a subquery whose column names nobody can read (a
    // scalar, IN or EXISTS subquery); taken by the first block after it.
    bool m_namesUnread = false;

    [[noreturn]] static void fail(const std::string& what, Pos p) { throw translationError(what, p.line, p.column); }

    // ---- binds -------------------------------------------------------------

    // The writer places the text of `t` in its parent's.
    void use(const Typed& t);
    // What ORA_NUM(x) makes of x: a bind as it is becomes a use that reads
    // it as a number.
    static Typed numberCalled(Typed t);
    static Typed numbered(Typed t);
    void asNumber(const Typed& t) { use(convertsToNumber(t.operand()) ? numberCalled(t) : t); }
    void asType(const Typed& t, VType type);
    void harmonise(Typed& a, Typed& b);

    // ---- queries -----------------------------------------------------------

    Shape valueQuery(const Query& q, const Scope* parent);

    Shape compound(const Query& q, const Scope* parent, bool top);

    Shape block(const Block& b, const Scope* parent, bool top);

    void fromItem(const FromItem& f, Scope& scope);

    // PIVOT as a grouped select: one CASE-filtered aggregate per IN value,
    // grouped by every other column of the source.
    void pivot(const FromItem& f, Scope& scope);

    const Shape* findCte(const std::string& name) const;

    // The select item a bare name of an ORDER BY stands for, if any.
    static std::optional<std::size_t> outputOf(const Expr& column, const Scope& scope);

    void orderList(const std::vector<OrderItem>& items, const Scope& scope, bool outputsOnly);

    // ---- expressions -------------------------------------------------------

    static Typed column(const std::string& name, const std::string& qualifier, const Scope& scope);

    Typed expr(const Expr& e, const Scope& scope);

    // The type of an expression, without its binds' slots or uses.
    VType exprType(const Expr& e, const Scope& scope);

    Typed typed(const Expr& e, const Scope& scope);

    // Whether `e` is a number of days behind DATE differences (the writer's
    // secondsOf), its values visited as the writer writes them.
    bool seconds(const Expr& e, const Scope& scope);

    Typed binary(const Expr& e, const Scope& scope);

    // CASE: the result takes the type of the first non-NULL result.
    Typed caseExpr(const Expr& e, const Scope& scope);

    // A scalar subquery: more than one row raises ORA-01427.
    Typed scalarSubquery(const Expr& e, const Scope& scope);

    // The type of an aggregate of `arg`, its argument placed as the writer places it.
    VType aggregate(const std::string& name, const Typed& arg, Pos p);

    void window(const Window& w, const Scope& scope);

    static void arity(const Expr& e, std::size_t lo, std::size_t hi);

    Typed function(const Expr& e, const Scope& scope);

    // DECODE: compared in the type of the first search value, NULL matching
    // NULL; the result in the type of the first result (text when that is a
    // text or NULL).
    Typed decode(const Expr& e, const Scope& scope);
};

} // namespace oradb::xlate::typing
