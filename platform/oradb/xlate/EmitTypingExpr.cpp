// The typing pass over expressions (EmitTypingPass.h).
#include "EmitTypingPass.h"

#include "OracleFunctions.h"
#include "TranslationError.h"
#include "rewrite/Rewrites.h"

namespace oradb::xlate::typing {

void Typing::use(const Typed& t)
{
    if (t.isBind)
        m_out.binds.use(t.slot, t.asNumber);
}

Typed Typing::numberCalled(Typed t)
{
    if (t.isBind)
        t.asNumber = true;
    return t;
}

Typed Typing::numbered(Typed t)
{
    if (convertsToNumber(t.operand()))
        t = numberCalled(t);
    t.type = VType::Number;
    return t;
}

void Typing::asType(const Typed& t, VType type)
{
    if (type == VType::Number)
        asNumber(t);
    else
        use(t);
}

void Typing::harmonise(Typed& a, Typed& b)
{
    switch (harmonyOf(a.operand(), b.operand())) {
    case Harmony::RightNumber: b = numbered(b); break;
    case Harmony::LeftNumber: a = numbered(a); break;
    case Harmony::RightDate: b.type = VType::Date; break;
    case Harmony::LeftDate: a.type = VType::Date; break;
    case Harmony::None: break;
    }
}

Typed Typing::expr(const Expr& e, const Scope& scope)
{
    const Typed t = typed(e, scope);
    m_out.types[&e] = t.type;
    return t;
}

VType Typing::exprType(const Expr& e, const Scope& scope)
{
    if (auto it = m_out.types.find(&e); it != m_out.types.end())
        return it->second;
    const BindTable binds = m_out.binds;
    const VType t = expr(e, scope).type;
    m_out.binds = binds;
    return t;
}

Typed Typing::typed(const Expr& e, const Scope& scope)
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

bool Typing::seconds(const Expr& e, const Scope& scope)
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

Typed Typing::binary(const Expr& e, const Scope& scope)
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

Typed Typing::caseExpr(const Expr& e, const Scope& scope)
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

Typed Typing::scalarSubquery(const Expr& e, const Scope& scope)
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

VType Typing::aggregate(const std::string& name, const Typed& arg, Pos p)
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

void Typing::window(const Window& w, const Scope& scope)
{
    for (const auto& p : w.partitionBy)
        use(expr(*p, scope));
    if (!w.orderBy.empty()) {
        Scope noAliases = scope;
        noAliases.outputs = nullptr;
        orderList(w.orderBy, noAliases, false);
    }
}

void Typing::arity(const Expr& e, std::size_t lo, std::size_t hi)
{
    if (e.args.size() < lo || e.args.size() > hi)
        fail(e.text + " with " + std::to_string(e.args.size()) + " arguments", e.pos);
}

Typed Typing::function(const Expr& e, const Scope& scope)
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

Typed Typing::decode(const Expr& e, const Scope& scope)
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

} // namespace oradb::xlate::typing
