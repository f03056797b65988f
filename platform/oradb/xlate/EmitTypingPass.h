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
    // The outputs are a set operation's, written by their names (a block's
    // are written as their items' expressions).
    bool outputsNamed = false;
};

// A value as the typing pass sees it: its node, its type, and how its
// parent is to write it (`conv`, decided on the way up). A bind's use is
// recorded when its parent places it (use()), with the conversion it is read
// through.
struct Typed {
    VType type = VType::Unknown;
    bool isNull = false;
    bool isBind = false;
    std::size_t slot = 0;
    const Expr* node = nullptr;
    Conv conv = Conv::None;
    // A bare reference to a column or a select alias, written as its name
    // ("T"."C", "C"): what a short IN list may repeat.
    bool bare = false;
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

    // ---- conversions and binds ---------------------------------------------

    // The parent writes `t` as decided: its conversion recorded on its
    // node, a bind's use in the bind table.
    void use(const Typed& t);
    // `t` in a comparison with `partner`, written once for each (a CASE
    // operand, a PIVOT's FOR column).
    void usePartner(const Typed& t, const Typed& partner);
    // `t` read as a number: converted unless it is a NUMBER or NULL.
    static Typed numbered(Typed t);
    // `t` made text: a DATE in the session's format, anything but a text
    // or NULL as a number's text.
    static Typed texted(Typed t);
    static Typed dated(Typed t);
    // An argument read as text: a DATE made text, anything else as it is.
    static Typed textArg(Typed t) { return t.type == VType::Date ? texted(t) : t; }
    // TO_NUMBER's argument: converted whatever it is.
    static Typed numberCalled(Typed t);
    void asNumber(const Typed& t) { use(numbered(t)); }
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

    Typed typed(const Expr& e, const Scope& scope);

    // Whether `e`, typed, is a number of days behind DATE differences: a
    // DATE minus a DATE, times numbers.
    bool isSpan(const Expr& e) const;

    Typed binary(const Expr& e, const Scope& scope);

    // CASE: the result takes the type of the first non-NULL result.
    Typed caseExpr(const Expr& e, const Scope& scope);

    // A scalar subquery: more than one row raises ORA-01427.
    Typed scalarSubquery(const Expr& e, const Scope& scope);

    // The type of an aggregate of `arg`, its argument placed as it is written.
    VType aggregate(const EngineFunction& f, const Typed& arg);

    void window(const Window& w, const Scope& scope);

    static void arity(const Expr& e, std::size_t lo, std::size_t hi);

    // An Oracle function, by its form in the registry (EmitFunctions.cpp).
    Typed function(const Expr& e, const Scope& scope);

    // DECODE: compared in the type of the first search value, NULL matching
    // NULL; the result in the type of the first result (text when that is a
    // text or NULL).
    Typed decode(const Expr& e, const Scope& scope);
};

} // namespace oradb::xlate::typing
