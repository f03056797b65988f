#include "EmitTyping.h"

#include "OracleFunctions.h"
#include "TranslationError.h"
#include "rewrite/Rewrites.h"

#include "../SchemaCatalog.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <utility>

namespace oradb::xlate {
namespace {

VType typeOf(OraType t)
{
    switch (t) {
    case OraType::Number: return VType::Number;
    case OraType::Varchar2: return VType::Text;
    case OraType::Date: return VType::Date;
    case OraType::Raw: return VType::Raw;
    }
    return VType::Unknown;
}

const std::map<std::string, std::vector<Col>>& catalogTables()
{
    static const std::map<std::string, std::vector<Col>> tables = [] {
        std::map<std::string, std::vector<Col>> m;
        for (const CatalogColumn& c : catalogColumns()) {
            std::string table(c.table), column(c.column);
            for (auto& ch : table)
                ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            for (auto& ch : column)
                ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            auto& cols = m[table];
            if (std::none_of(cols.begin(), cols.end(), [&](const Col& x) { return x.name == column; })) {
                auto t = columnType(table, column);
                cols.push_back({column, t ? typeOf(*t) : VType::Unknown, false});
            }
        }
        m["V$LOCK_TYPE"] = {{"TYPE", VType::Text, false}, {"NAME", VType::Text, false}};
        m["DUAL"] = {{"DUMMY", VType::Text, false}};
        return m;
    }();
    return tables;
}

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

    Shape query(const Query& q, const Scope* parent, bool top)
    {
        if (!q.with.empty()) {
            m_ctes.emplace_back();
            for (const auto& w : q.with)
                m_ctes.back()[w.name] = query(*w.query, parent, false);
        }
        Shape s = q.op == SetOp::None ? block(*q.block, parent, top) : compound(q, parent, top);
        if (!q.with.empty())
            m_ctes.pop_back();
        m_out.queries[&q] = s;
        return s;
    }

private:
    Annotations& m_out;
    std::vector<std::map<std::string, Shape>> m_ctes;
    // Set just before a subquery whose column names nobody can read (a
    // scalar, IN or EXISTS subquery); taken by the first block after it.
    bool m_namesUnread = false;

    [[noreturn]] static void fail(const std::string& what, Pos p) { throw translationError(what, p.line, p.column); }

    // ---- binds -------------------------------------------------------------

    // The writer places the text of `t` in its parent's.
    void use(const Typed& t)
    {
        if (t.isBind)
            m_out.binds.use(t.slot, t.asNumber);
    }
    // What ORA_NUM(x) makes of x: a bind as it is becomes a use that reads
    // it as a number.
    static Typed numberCalled(Typed t)
    {
        if (t.isBind)
            t.asNumber = true;
        return t;
    }
    static Typed numbered(Typed t)
    {
        if (convertsToNumber(t.operand()))
            t = numberCalled(t);
        t.type = VType::Number;
        return t;
    }
    void asNumber(const Typed& t) { use(convertsToNumber(t.operand()) ? numberCalled(t) : t); }
    void asType(const Typed& t, VType type)
    {
        if (type == VType::Number)
            asNumber(t);
        else
            use(t);
    }
    void harmonise(Typed& a, Typed& b)
    {
        switch (harmonyOf(a.operand(), b.operand())) {
        case Harmony::RightNumber: b = numbered(b); break;
        case Harmony::LeftNumber: a = numbered(a); break;
        case Harmony::RightDate: b.type = VType::Date; break;
        case Harmony::LeftDate: a.type = VType::Date; break;
        case Harmony::None: break;
        }
    }

    // ---- queries -----------------------------------------------------------

    Shape valueQuery(const Query& q, const Scope* parent)
    {
        m_namesUnread = q.op == SetOp::None && q.with.empty();
        return query(q, parent, false);
    }

    Shape compound(const Query& q, const Scope* parent, bool top)
    {
        Shape left = query(*q.left, parent, top);
        Shape right = query(*q.right, parent, top);
        Shape out = left;
        for (std::size_t i = 0; i < out.cols.size() && i < right.cols.size(); ++i)
            if (out.cols[i].type == VType::Unknown)
                out.cols[i].type = right.cols[i].type;
        if (!q.orderBy.empty()) {
            Scope scope;
            scope.parent = parent;
            scope.outputs = &out.cols;
            orderList(q.orderBy, scope, true);
        }
        return out;
    }

    Shape block(const Block& b, const Scope* parent, bool top)
    {
        const bool namesUnread = std::exchange(m_namesUnread, false);
        Scope scope;
        scope.parent = parent;
        for (const auto& f : b.from)
            fromItem(*f, scope);

        Shape out;
        const auto addItem = [&](VType type, const std::string& name, bool hidden) {
            const bool shownDate = top && type == VType::Date;
            out.cols.push_back({name, shownDate ? VType::Text : type, hidden});
        };
        for (const auto& it : b.items) {
            if (it.expr->kind == ExprKind::Star) {
                std::vector<StarSource>& star = m_out.stars[it.expr.get()];
                star.clear();
                for (const Source& src : scope.sources) {
                    if (!it.expr->qualifier.empty() && src.name != it.expr->qualifier)
                        continue;
                    StarSource part{src.name, src.known, {}};
                    if (!src.known) {
                        out.known = false;
                        star.push_back(std::move(part));
                        continue;
                    }
                    // Each column is read by its name, which the engine
                    // matches ignoring ASCII case: a view with two of one
                    // name would give the first twice.
                    std::set<std::string> names;
                    for (const Col& c : src.cols)
                        if (!c.hidden && !names.insert(rewrite::upperText(c.name)).second)
                            fail("* over a view with two columns named " + c.name, it.expr->pos);
                    for (const Col& c : src.cols)
                        if (!c.hidden) {
                            part.cols.push_back(c);
                            addItem(c.type, c.name, false);
                        }
                    star.push_back(std::move(part));
                }
                if (star.empty())
                    fail("* of unknown " + it.expr->qualifier, it.expr->pos);
                continue;
            }
            const Typed v = expr(*it.expr, scope);
            use(v);
            std::string name = it.alias;
            if (name.empty())
                name = namesUnread && it.expr->kind != ExprKind::Column ? "ora$" + std::to_string(out.cols.size() + 1)
                                                                          : itemName(*it.expr);
            addItem(v.type, name, it.hidden);
        }
        if (b.where)
            use(expr(*b.where, scope));
        for (const auto& e : b.groupBy)
            use(expr(*e, scope));
        if (b.having)
            use(expr(*b.having, scope));
        if (!b.orderBy.empty()) {
            scope.outputs = &out.cols;
            orderList(b.orderBy, scope, false);
        }
        if (b.limit)
            use(expr(*b.limit->bound, scope));
        m_out.blocks[&b] = out;
        return out;
    }

    void fromItem(const FromItem& f, Scope& scope)
    {
        switch (f.kind) {
        case FromKind::Table: {
            Source src{f.alias.empty() ? f.table : f.alias, false, {}};
            if (const Shape* cte = findCte(f.table)) {
                src.known = cte->known;
                src.cols = cte->cols;
            } else if (auto it = catalogTables().find(f.table); it != catalogTables().end()) {
                src.known = true;
                src.cols = it->second;
            }
            scope.sources.push_back(std::move(src));
            return;
        }
        case FromKind::Subquery: {
            Shape s = query(*f.query, scope.parent, false);
            scope.sources.push_back({f.alias, s.known, s.cols});
            return;
        }
        case FromKind::Join:
            fromItem(*f.left, scope);
            fromItem(*f.right, scope);
            if (f.on)
                use(expr(*f.on, scope));
            return;
        case FromKind::Pivot:
            pivot(f, scope);
            return;
        }
        fail("FROM item", f.pos);
    }

    // PIVOT as a grouped select: one CASE-filtered aggregate per IN value,
    // grouped by every other column of the source.
    void pivot(const FromItem& f, Scope& scope)
    {
        Scope inner;
        inner.parent = scope.parent;
        fromItem(*f.left, inner);
        const Source& src = inner.sources.back();
        if (!src.known)
            fail("PIVOT over a source whose columns are unknown", f.pos);
        const Expr& agg = *f.pivotAggregate;
        std::vector<std::string> used{f.pivotFor};
        rewrite::forEachExpr(const_cast<Expr&>(agg), [&](Expr& e) {
            if (e.kind == ExprKind::Column)
                used.push_back(e.text);
        });
        std::vector<Col> cols;
        for (const Col& c : src.cols)
            if (!c.hidden && std::find(used.begin(), used.end(), c.name) == used.end())
                cols.push_back(c);
        const Typed forCol = column(f.pivotFor, "", inner);
        const Typed arg = expr(*agg.args[0], inner);
        for (const auto& in : f.pivotIn) {
            Typed v = expr(*in.expr, inner);
            Typed key = forCol;
            harmonise(key, v);
            use(key);
            use(v);
            use(arg);
            cols.push_back({in.alias, aggregate(agg.text, {arg.type}, agg.pos), false});
        }
        m_out.pivots[&f] = {src.name, src.cols, forCol.type};
        scope.sources.push_back({f.alias, true, cols});
    }

    const Shape* findCte(const std::string& name) const
    {
        for (auto it = m_ctes.rbegin(); it != m_ctes.rend(); ++it) {
            auto found = it->find(name);
            if (found != it->end())
                return &found->second;
        }
        return nullptr;
    }

    // The select item a bare name of an ORDER BY stands for, if any.
    static std::optional<std::size_t> outputOf(const Expr& column, const Scope& scope)
    {
        if (!scope.outputs || !column.qualifier.empty())
            return std::nullopt;
        for (std::size_t i = 0; i < scope.outputs->size(); ++i)
            if ((*scope.outputs)[i].name == column.text)
                return i;
        return std::nullopt;
    }

    void orderList(const std::vector<OrderItem>& items, const Scope& scope, bool outputsOnly)
    {
        for (const auto& o : items) {
            if (o.expr->kind == ExprKind::Number)
                continue;
            if (o.expr->kind == ExprKind::Column) {
                if (const auto item = outputOf(*o.expr, scope)) {
                    m_out.outputItems[o.expr.get()] = *item;
                    continue;
                }
                if (outputsOnly)
                    continue;
            }
            use(expr(*o.expr, scope)); // an unqualified name is a select alias first
        }
    }

    // ---- expressions -------------------------------------------------------

    static Typed column(const std::string& name, const std::string& qualifier, const Scope& scope)
    {
        for (const Scope* s = &scope; s; s = s->parent) {
            for (const Source& src : s->sources) {
                if (!qualifier.empty() && src.name != qualifier)
                    continue;
                // A view with two columns of the name: Oracle names neither;
                // the engine would read the first.
                if (std::count_if(src.cols.begin(), src.cols.end(), [&](const Col& c) { return c.name == name; }) > 1)
                    throw OraError::ora(918, "column ambiguously defined");
                for (const Col& c : src.cols)
                    if (c.name == name)
                        return {c.type};
                if (!qualifier.empty())
                    return {};
            }
        }
        return {};
    }

    Typed expr(const Expr& e, const Scope& scope)
    {
        const Typed t = typed(e, scope);
        m_out.types[&e] = t.type;
        return t;
    }

    // The type of an expression, without its binds' slots or uses.
    VType exprType(const Expr& e, const Scope& scope)
    {
        if (auto it = m_out.types.find(&e); it != m_out.types.end())
            return it->second;
        const BindTable binds = m_out.binds;
        const VType t = expr(e, scope).type;
        m_out.binds = binds;
        return t;
    }

    Typed typed(const Expr& e, const Scope& scope)
    {
        switch (e.kind) {
        case ExprKind::Number:
            return {VType::Number};
        case ExprKind::String:
            return {VType::Text};
        case ExprKind::Null:
            return {VType::Unknown, true};
        case ExprKind::Bind:
            return {VType::Unknown, false, true, m_out.binds.slot(e.text)};
        case ExprKind::Column:
            if (e.outerMark)
                fail("(+) outside a WHERE clause", e.pos);
            // In ORDER BY a bare name is the select alias before any column,
            // inside expressions too.
            if (scope.outputs && e.qualifier.empty())
                if (const auto item = outputOf(e, scope)) {
                    m_out.outputItems[&e] = *item;
                    return {(*scope.outputs)[*item].type};
                }
            return column(e.text, e.qualifier, scope);
        case ExprKind::Star:
            fail("* in an expression", e.pos);
        case ExprKind::Rownum:
            fail("ROWNUM in this position", e.pos);
        case ExprKind::Unary: {
            const Typed a = expr(*e.args[0], scope);
            if (e.unOp == UnOp::Not)
                use(a);
            else
                asNumber(a);
            return {VType::Number};
        }
        case ExprKind::Binary:
            return binary(e, scope);
        case ExprKind::Function:
            return function(e, scope);
        case ExprKind::Case:
            return caseExpr(e, scope);
        case ExprKind::Subquery:
            return scalarSubquery(e, scope);
        case ExprKind::Exists:
            valueQuery(*e.query, &scope);
            return {VType::Number};
        case ExprKind::InList: {
            Typed a = expr(*e.args[0], scope);
            std::vector<Typed> items;
            for (std::size_t i = 1; i < e.args.size(); ++i) {
                items.push_back(expr(*e.args[i], scope));
                // The item converted as its comparison with `a` converts it,
                // and `a` as the first comparison that converts it does.
                const Harmony h = harmonyOf(a.operand(), items.back().operand());
                Typed probe = a;
                harmonise(probe, items.back());
                if (h == Harmony::LeftNumber || h == Harmony::LeftDate)
                    a = probe;
            }
            for (const Typed& v : items)
                a.type == VType::Number ? asNumber(v) : use(v);
            use(a);
            return {VType::Number};
        }
        case ExprKind::InSubquery: {
            Typed a = expr(*e.args[0], scope);
            const Shape s = valueQuery(*e.query, &scope);
            if (!s.cols.empty() && s.cols[0].type == VType::Number && (a.type == VType::Text || a.isBind))
                a = numbered(a);
            use(a);
            return {VType::Number};
        }
        case ExprKind::Between: {
            const Typed a = expr(*e.args[0], scope);
            const Typed lo = expr(*e.args[1], scope);
            const Typed hi = expr(*e.args[2], scope);
            const bool numeric = a.type == VType::Number || lo.type == VType::Number || hi.type == VType::Number;
            const bool convert = numeric && !(a.isBind && lo.isBind && hi.isBind);
            for (const Typed* v : {&a, &lo, &hi})
                convert && (v->type == VType::Text || v->isBind) ? asNumber(*v) : use(*v);
            return {VType::Number};
        }
        case ExprKind::Like:
            for (const auto& arg : e.args)
                use(expr(*arg, scope));
            return {VType::Number};
        case ExprKind::IsNull:
            use(expr(*e.args[0], scope));
            return {VType::Number};
        }
        fail("expression", e.pos);
    }

    // Whether `e` is a number of days behind DATE differences (the writer's
    // secondsOf), its values visited as the writer writes them.
    bool seconds(const Expr& e, const Scope& scope)
    {
        if (e.kind != ExprKind::Binary)
            return false;
        if (e.binOp == BinOp::Sub) {
            if (exprType(*e.args[0], scope) != VType::Date || exprType(*e.args[1], scope) != VType::Date)
                return false;
            use(expr(*e.args[0], scope));
            use(expr(*e.args[1], scope));
            return true;
        }
        if (e.binOp != BinOp::Mul)
            return false;
        if (seconds(*e.args[0], scope)) {
            asNumber(expr(*e.args[1], scope));
            return true;
        }
        if (seconds(*e.args[1], scope)) {
            asNumber(expr(*e.args[0], scope));
            return true;
        }
        return false;
    }

    Typed binary(const Expr& e, const Scope& scope)
    {
        if (seconds(e, scope))
            return {VType::Number};
        Typed a = expr(*e.args[0], scope);
        Typed b = expr(*e.args[1], scope);
        switch (e.binOp) {
        case BinOp::And:
        case BinOp::Or:
        case BinOp::Div:
            use(a);
            use(b);
            return {VType::Number};
        case BinOp::Concat:
            use(a);
            use(b);
            return {VType::Text};
        case BinOp::Eq:
        case BinOp::Ne:
        case BinOp::Lt:
        case BinOp::Le:
        case BinOp::Gt:
        case BinOp::Ge:
            harmonise(a, b);
            use(a);
            use(b);
            return {VType::Number};
        case BinOp::Add:
        case BinOp::Sub:
            if (a.type == VType::Date) {
                use(a);
                asNumber(b);
                return {VType::Date};
            }
            if (b.type == VType::Date && e.binOp == BinOp::Add) {
                use(b);
                asNumber(a);
                return {VType::Date};
            }
            asNumber(a);
            asNumber(b);
            return {VType::Number};
        case BinOp::Mul:
            asNumber(a);
            asNumber(b);
            return {VType::Number};
        }
        fail("operator", e.pos);
    }

    // CASE: the result takes the type of the first non-NULL result.
    Typed caseExpr(const Expr& e, const Scope& scope)
    {
        std::size_t i = 0;
        Typed operand;
        if (e.hasOperand) {
            operand = expr(*e.args[0], scope);
            i = 1;
        }
        std::vector<Typed> results;
        const std::size_t end = e.args.size() - (e.hasElse ? 1 : 0);
        for (; i < end; i += 2) {
            Typed w = expr(*e.args[i], scope);
            if (e.hasOperand) {
                Typed o = operand;
                harmonise(o, w);
                use(o);
            }
            use(w);
            results.push_back(expr(*e.args[i + 1], scope));
        }
        if (e.hasElse)
            results.push_back(expr(*e.args.back(), scope));
        VType type = VType::Unknown;
        for (const Typed& r : results)
            if (type == VType::Unknown && !r.isNull)
                type = r.type;
        for (const Typed& r : results)
            asType(r, type);
        return {type};
    }

    // A scalar subquery: more than one row raises ORA-01427.
    Typed scalarSubquery(const Expr& e, const Scope& scope)
    {
        const Query& q = *e.query;
        if (q.op == SetOp::None && q.with.empty()) {
            const Block& b = *q.block;
            if (b.items.size() != 1 || b.items[0].expr->kind == ExprKind::Star)
                fail("a scalar subquery without exactly one column", e.pos);
            if (b.groupBy.empty() && rewrite::hasAggregate(b))
                return {valueQuery(q, &scope).cols[0].type};
        }
        const Shape s = valueQuery(q, &scope);
        if (s.cols.size() != 1)
            fail("a scalar subquery without exactly one column", e.pos);
        return {s.cols[0].type};
    }

    // The type of an aggregate of `arg`, its argument placed as the writer places it.
    VType aggregate(const std::string& name, const Typed& arg, Pos p)
    {
        if (name == "SUM" || name == "AVG" || name == "STDDEV" || name == "VARIANCE") {
            asNumber(arg);
            return VType::Number;
        }
        if (name == "MAX" || name == "MIN") {
            use(arg);
            return arg.type;
        }
        if (name == "COUNT") {
            use(arg);
            return VType::Number;
        }
        fail("aggregate " + name, p);
    }

    void window(const Window& w, const Scope& scope)
    {
        for (const auto& p : w.partitionBy)
            use(expr(*p, scope));
        if (!w.orderBy.empty()) {
            Scope noAliases = scope;
            noAliases.outputs = nullptr;
            orderList(w.orderBy, noAliases, false);
        }
    }

    static void arity(const Expr& e, std::size_t lo, std::size_t hi)
    {
        if (e.args.size() < lo || e.args.size() > hi)
            fail(e.text + " with " + std::to_string(e.args.size()) + " arguments", e.pos);
    }

    Typed function(const Expr& e, const Scope& scope)
    {
        const std::string& n = e.text;
        if (e.over && !(rewrite::isAggregateName(n) || n == "RANK" || n == "DENSE_RANK" || n == "ROW_NUMBER" || n == "LAG"
                        || n == "LEAD" || n == "FIRST_VALUE" || n == "LAST_VALUE" || n == "RATIO_TO_REPORT"))
            fail(n + " with OVER", e.pos);

        if (rewrite::isAggregateName(n)) {
            Typed arg;
            if (e.starArg) {
                if (n != "COUNT")
                    fail(n + "(*)", e.pos);
            } else {
                arity(e, 1, 1);
                if ((n == "MAX" || n == "MIN") && !e.over && seconds(*e.args[0], scope))
                    return {VType::Number};
                arg = expr(*e.args[0], scope);
            }
            const VType t = aggregate(n, arg, e.pos);
            if (e.over)
                window(*e.over, scope);
            return {t};
        }
        if (n == "RANK" || n == "DENSE_RANK" || n == "ROW_NUMBER") {
            arity(e, 0, 0);
            if (!e.over)
                fail(n + " without OVER", e.pos);
            window(*e.over, scope);
            return {VType::Number};
        }
        if (n == "LAG" || n == "LEAD" || n == "FIRST_VALUE" || n == "LAST_VALUE") {
            if (!e.over)
                fail(n + " without OVER", e.pos);
            const bool shift = n == "LAG" || n == "LEAD";
            arity(e, 1, shift ? 3 : 1);
            const Typed x = expr(*e.args[0], scope);
            use(x);
            for (std::size_t i = 1; i < e.args.size(); ++i) {
                const Typed a = expr(*e.args[i], scope);
                if (i == 2)
                    asType(a, x.type);
                else
                    use(a);
            }
            window(*e.over, scope);
            return {x.type};
        }
        if (n == rewrite::kRatioOfTotal) {
            const Typed x = expr(*e.args[0], scope);
            const Typed total = expr(*e.args[1], scope);
            asNumber(x);
            asNumber(total);
            return {VType::Number};
        }
        if (n == "RATIO_TO_REPORT") {
            if (!e.over || !e.over->orderBy.empty())
                fail("RATIO_TO_REPORT without OVER (PARTITION BY ...)", e.pos);
            arity(e, 1, 1);
            asNumber(expr(*e.args[0], scope));
            window(*e.over, scope);
            return {VType::Number};
        }
        if (n == "DECODE")
            return decode(e, scope);
        if (n == "NVL" || n == "NVL2") {
            arity(e, n == "NVL" ? 2 : 3, n == "NVL" ? 2 : 3);
            std::vector<Typed> args;
            for (const auto& a : e.args)
                args.push_back(expr(*a, scope));
            // NVL2's first argument is only tested.
            const std::size_t first = n == "NVL" ? 0 : 1;
            if (first)
                use(args[0]);
            const VType t = args[first].isNull ? args[first + 1].type : args[first].type;
            asType(args[first], t);
            asType(args[first + 1], t);
            return {t};
        }
        if (n == "COALESCE") {
            arity(e, 1, 64);
            VType t = VType::Unknown;
            for (const auto& a : e.args) {
                const Typed v = expr(*a, scope);
                if (t == VType::Unknown && !v.isNull)
                    t = v.type;
                asType(v, t);
            }
            return {t};
        }
        if (n == "GREATEST" || n == "LEAST") {
            arity(e, 1, 64);
            const Typed first = expr(*e.args[0], scope);
            if (e.args.size() == 1)
                return first;
            use(first);
            for (std::size_t i = 1; i < e.args.size(); ++i)
                asType(expr(*e.args[i], scope), first.type);
            return {first.type};
        }
        if (n == "TO_CHAR") {
            arity(e, 1, 2);
            const Typed x = expr(*e.args[0], scope);
            if (x.type == VType::Text && e.args.size() == 1)
                return x;
            use(x);
            if (e.args.size() > 1)
                use(expr(*e.args[1], scope));
            return {VType::Text};
        }
        if (n == "ROUND" || n == "TRUNC") {
            arity(e, 1, 2);
            const Typed x = expr(*e.args[0], scope);
            if (x.type == VType::Date) {
                if (n == "ROUND" || e.args.size() > 1)
                    fail(n + " of a DATE with a format", e.pos);
                use(x);
                return {VType::Date};
            }
            use(x);
            if (e.args.size() > 1)
                use(expr(*e.args[1], scope));
            return {VType::Number};
        }
        if (const EngineFunction* f = oracleFunction(n)) {
            arity(e, static_cast<std::size_t>(f->minArgs), static_cast<std::size_t>(f->maxArgs));
            if (f->args == FnArgs::Number) {
                use(numberCalled(expr(*e.args[0], scope)));
                return {typeOf(f->result)};
            }
            for (const auto& a : e.args)
                use(expr(*a, scope));
            return {typeOf(f->result)};
        }
        fail("function " + n, e.pos);
    }

    // DECODE: compared in the type of the first search value, NULL matching
    // NULL; the result in the type of the first result (text when that is a
    // text or NULL).
    Typed decode(const Expr& e, const Scope& scope)
    {
        if (e.args.size() < 3)
            fail("DECODE with fewer than three arguments", e.pos);
        const Typed x = expr(*e.args[0], scope);
        const std::size_t pairs = (e.args.size() - 1) / 2;
        std::vector<Typed> searches, results;
        for (std::size_t k = 0; k < pairs; ++k) {
            searches.push_back(expr(*e.args[1 + 2 * k], scope));
            results.push_back(expr(*e.args[2 + 2 * k], scope));
        }
        if ((e.args.size() - 1) % 2 == 1)
            results.push_back(expr(*e.args.back(), scope));

        const VType searchType = searches[0].isNull ? x.type : searches[0].type;
        const Typed key = searchType == VType::Number && x.type != VType::Number ? numbered(x) : x;
        const VType resultType = results[0].isNull ? VType::Text : results[0].type;
        for (const Typed& s : searches) {
            use(key);
            if (!s.isNull)
                asType(s, searchType);
        }
        for (const Typed& r : results)
            asType(r, resultType);
        return {resultType};
    }
};

} // namespace

std::string itemName(const Expr& e)
{
    if (e.kind == ExprKind::Column)
        return e.text;
    std::string out;
    bool inQuote = false;
    for (char c : e.sourceText) {
        if (c == '\'')
            inQuote = !inQuote;
        if (!inQuote && std::isspace(static_cast<unsigned char>(c)))
            continue;
        out += inQuote ? c : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

Annotations annotate(const Query& q, bool bindNumbers)
{
    Annotations out;
    Typing(out).query(q, nullptr, true);
    out.binds.settle(bindNumbers);
    return out;
}

} // namespace oradb::xlate
