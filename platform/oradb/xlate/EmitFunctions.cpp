// Oracle functions, both steps of the emitter in one place: each form of the
// registry (OracleFunctions.h) is typed here, where its conversions and the
// call it is written as are decided and recorded on its node, and written
// here from those records. A function is found by its name in the registry
// and handled by its entry's form, never by its name.
#include "EmitTypingPass.h"
#include "EmitWriter.h"

namespace oradb::xlate {
namespace typing {

// Types each PARTITION BY expression as it is, then the window's ORDER BY. The ORDER BY runs with
// the outputs cleared, so outputOf finds no select alias and a name is typed as a source column.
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

// Bounds are inclusive. For example, lo = hi = 1 with two arguments fails as "NAME with 2
// arguments".
void Typing::arity(const Expr& e, std::size_t lo, std::size_t hi)
{
    if (e.args.size() < lo || e.args.size() > hi)
        fail(e.text + " with " + std::to_string(e.args.size()) + " arguments", e.pos);
}

// Shared by function() and pivot(). An entry taking numbers records a number conversion on the
// argument and gives Number. Any other entry reads the argument as it is and takes its type from
// resultType on that one operand.
VType Typing::aggregate(const EngineFunction& f, const Typed& arg)
{
    if (f.args == FnArgs::Number) {
        asNumber(arg);
        return VType::Number;
    }
    use(arg);
    const Operand operand = arg.operand();
    return resultType(f, {&operand, 1});
}

// Checks OVER before the lookup, so an unregistered name written with OVER fails as "n with OVER".
// Only the Aggregate, Ranking, Shift and RatioToReport forms accept a window.
Typed Typing::function(const Expr& e, const Scope& scope)
{
    const std::string& n = e.text;
    const EngineFunction* found = oracleFunction(n);
    if (e.over
        && !(found
             && (found->form == Form::Aggregate || found->form == Form::Ranking || found->form == Form::Shift
                 || found->form == Form::RatioToReport)))
        fail(n + " with OVER", e.pos);
    if (!found)
        fail("function " + n, e.pos);
    const EngineFunction& f = *found;
    // Must happen before the switch: decode() reads the entry back from this map, and
    // Writer::function looks it up with at() for every call it writes.
    m_out.functions[&e] = &f;
    const auto lo = static_cast<std::size_t>(f.minArgs), hi = static_cast<std::size_t>(f.maxArgs);

    switch (f.form) {
    case Form::Aggregate: {
        Typed arg;
        // With a * argument, no argument is typed, so aggregate() receives a default Typed.
        if (e.starArg) {
            // Only the aggregate that counts rows takes *.
            if (f.minArgs != 0)
                fail(n + "(*)", e.pos);
        } else {
            // An aggregate written with an argument takes exactly one, whatever range its entry
            // gives.
            arity(e, 1, 1);
            arg = expr(*e.args[0], scope);
            // The largest or smallest of some date differences: the
            // seconds are compared, the one chosen turned into days.
            if (f.result == FnType::OfArgument && !e.over && isSpan(*e.args[0])) {
                // Returns before aggregate() and window(), so no conversion is recorded. The
                // !e.over test means the writer's seconds branch, which writes no window, only
                // sees calls that have none.
                m_out.spans[e.args[0].get()] = Annotations::Span::Seconds;
                return {VType::Number};
            }
        }
        const VType t = aggregate(f, arg);
        if (e.over)
            window(*e.over, scope);
        return {t};
    }
    // Takes no arguments and requires a window.
    case Form::Ranking:
        arity(e, 0, 0);
        if (!e.over)
            fail(n + " without OVER", e.pos);
        window(*e.over, scope);
        return {VType::Number};
    case Form::Shift: {
        // OVER is checked before the argument count.
        if (!e.over)
            fail(n + " without OVER", e.pos);
        arity(e, lo, hi);
        // The value is read as it is and fixes the result type. Only the third argument (i == 2)
        // is converted, to the value's type.
        const Typed x = expr(*e.args[0], scope);
        use(x);
        for (std::size_t i = 1; i < e.args.size(); ++i) {
            const Typed a = expr(*e.args[i], scope);
            // The default in the value's type; the offset as it is.
            if (i == 2)
                asType(a, x.type);
            else
                use(a);
        }
        window(*e.over, scope);
        const Operand operand = x.operand();
        return {resultType(f, {&operand, 1})};
    }
    case Form::RatioOfTotal: {
        // Both arguments are read as numbers, and the writer passes them, in order, to the entry's
        // own name.
        const Typed x = expr(*e.args[0], scope);
        const Typed total = expr(*e.args[1], scope);
        asNumber(x);
        asNumber(total);
        return {VType::Number};
    }
    case Form::RatioToReport:
        // Needs a window with no ORDER BY. OVER (PARTITION BY d) passes, while OVER (ORDER BY d)
        // fails.
        if (!e.over || !e.over->orderBy.empty())
            fail("RATIO_TO_REPORT without OVER (PARTITION BY ...)", e.pos);
        arity(e, 1, 1);
        asNumber(expr(*e.args[0], scope));
        window(*e.over, scope);
        return {VType::Number};
    case Form::Decode:
        return decode(e, scope);
    case Form::Nvl:
    case Form::Nvl2: {
        arity(e, lo, hi);
        std::vector<Typed> args;
        std::vector<Operand> operands;
        // All arguments are typed first, so resultType sees every operand.
        for (const auto& a : e.args) {
            args.push_back(expr(*a, scope));
            operands.push_back(args.back().operand());
        }
        // NVL2's first argument is only tested; the two values take the
        // type of the first that is not NULL.
        const std::size_t first = f.form == Form::Nvl ? 0 : 1;
        // For NVL, first is 0, so arguments 0 and 1 are converted to t. For NVL2, first is 1:
        // argument 0 is read as it is, and arguments 1 and 2 are converted.
        if (first)
            use(args[0]);
        const VType t = resultType(f, operands);
        asType(args[first], t);
        asType(args[first + 1], t);
        return {t};
    }
    case Form::Coalesce: {
        // Each argument in the type of the first one up to it whose type
        // is known: the call's type in the end (resultType).
        arity(e, lo, hi);
        // t becomes the type of each non-NULL argument while it is still Unknown. For
        // COALESCE(NULL, price, label) with price a NUMBER, NULL is passed Unknown, t becomes
        // Number at price, and label is converted to a number.
        VType t = VType::Unknown;
        for (const auto& a : e.args) {
            const Typed v = expr(*a, scope);
            if (t == VType::Unknown && !v.isNull)
                t = v.type;
            asType(v, t);
        }
        return {t};
    }
    case Form::Extreme: {
        // Compared in the type of the first argument.
        arity(e, lo, hi);
        const Typed first = expr(*e.args[0], scope);
        // A lone argument comes back unchanged, NULL and bind flags included, and the writer
        // writes it bare.
        if (e.args.size() == 1)
            return first;
        use(first);
        for (std::size_t i = 1; i < e.args.size(); ++i)
            asType(expr(*e.args[i], scope), first.type);
        return {first.type};
    }
    case Form::ToChar: {
        arity(e, lo, hi);
        const Typed x = expr(*e.args[0], scope);
        // TO_CHAR of a text with no format is recorded as Role::None, and the writer writes the
        // argument alone.
        if (x.type == VType::Text && e.args.size() == 1) {
            m_out.calls[&e] = Role::None;
            return x;
        }
        // A DATE gets the date call. Every other type, Unknown included, gets the number call.
        m_out.calls[&e] = x.type == VType::Date ? Role::DateText : Role::NumberText;
        use(x);
        if (e.args.size() > 1)
            use(expr(*e.args[1], scope));
        return {resultType(f, {})};
    }
    case Form::RoundTrunc: {
        arity(e, lo, hi);
        const Typed x = expr(*e.args[0], scope);
        const Operand operand = x.operand();
        // For a DATE, only TRUNC with no format is taken, recorded as TruncDate. ROUND of a DATE
        // fails, and so does TRUNC with a format.
        if (x.type == VType::Date) {
            // A DATE is cut to its day; Oracle's other units are not taken.
            if (f.role == Role::Round || e.args.size() > 1)
                fail(n + " of a DATE with a format", e.pos);
            m_out.calls[&e] = Role::TruncDate;
            use(x);
            return {resultType(f, {&operand, 1})};
        }
        m_out.calls[&e] = f.role;
        use(x);
        if (e.args.size() > 1)
            use(expr(*e.args[1], scope));
        return {resultType(f, {&operand, 1})};
    }
    case Form::Call:
        arity(e, lo, hi);
        // Only the first argument is typed for an entry taking numbers. The writer writes that
        // argument's text alone, so the conversion numberCalled records is the whole call.
        if (f.args == FnArgs::Number) {
            use(numberCalled(expr(*e.args[0], scope)));
            return {resultType(f, {})};
        }
        for (const auto& a : e.args) {
            const Typed v = expr(*a, scope);
            // Each argument of an entry taking text goes through textArg, and any other entry
            // reads its arguments as they are.
            use(f.args == FnArgs::Text ? textArg(v) : v);
        }
        return {resultType(f, {})};
    }
    // A form that no case handles fails here.
    fail("function " + n, e.pos);
}

// The pairs are counted from the arguments after the key, and an odd count leaves a default.
// DECODE(x, 1, 'a', 2, 'b', 'z') has six arguments, so pairs = 5 / 2 = 2, and 5 % 2 = 1 takes 'z'
// as the ELSE.
Typed Typing::decode(const Expr& e, const Scope& scope)
{
    if (e.args.size() < 3)
        fail("DECODE with fewer than three arguments", e.pos);
    const Typed x = expr(*e.args[0], scope);
    const std::size_t pairs = (e.args.size() - 1) / 2;
    std::vector<Typed> searches, results;
    std::vector<Operand> operands{x.operand()};
    for (std::size_t k = 0; k < pairs; ++k) {
        searches.push_back(expr(*e.args[1 + 2 * k], scope));
        results.push_back(expr(*e.args[2 + 2 * k], scope));
        operands.push_back(searches.back().operand());
        operands.push_back(results.back().operand());
    }
    if ((e.args.size() - 1) % 2 == 1)
        results.push_back(expr(*e.args.back(), scope));

    // The searches are compared in the first search's type, or in the key's type when that search
    // is the NULL literal. The key is made a number or text to match, except that a bind is left
    // as it is for text.
    const VType searchType = searches[0].isNull ? x.type : searches[0].type;
    Typed key = x;
    if (searchType == VType::Number && x.type != VType::Number)
        key = numbered(x);
    else if (searchType == VType::Text && x.type != VType::Text && !x.isBind)
        key = texted(x);
    // The first result's type; text when that is the NULL literal.
    const VType type = resultType(*m_out.functions.at(&e), operands);
    for (const Typed& s : searches) {
        // Used once per search, because the writer repeats the key's text in every WHEN.
        use(key);
        if (!s.isNull)
            asType(s, searchType);
    }
    for (const Typed& r : results)
        asType(r, type);
    return {type};
}

} // namespace typing

namespace writing {

// Writes the engine's name where the entry gives one, otherwise the Oracle name. For example,
// "COUNT(DISTINCT x)".
std::string Writer::aggregate(const EngineFunction& f, const std::string& arg, bool distinct)
{
    return std::string(f.sqlite.empty() ? f.name : f.sqlite) + "(" + (distinct ? "DISTINCT " : "") + arg + ")";
}

std::string Writer::window(const Window& w)
{
    // The leading space lets the clause be appended straight after a call, for example " OVER
    // (PARTITION BY a, b ORDER BY c)".
    std::string sql = " OVER (";
    if (!w.partitionBy.empty()) {
        sql += "PARTITION BY ";
        bool first = true;
        for (const auto& p : w.partitionBy) {
            sql += (first ? "" : ", ") + expr(*p).sql;
            first = false;
        }
    }
    if (!w.orderBy.empty()) {
        if (!w.partitionBy.empty())
            sql += ' ';
        sql += "ORDER BY ";
        sql += orderList(w.orderBy, false);
    }
    return sql + ")";
}

Val Writer::function(const Expr& e)
{
    // at() throws for a call the typing pass did not record.
    const EngineFunction& f = *m_ann.functions.at(&e);
    const std::string name(f.name);
    switch (f.form) {
    case Form::Aggregate: {
        if (!e.starArg) {
            const auto span = m_ann.spans.find(e.args[0].get());
            // MAX(d1 - d2) becomes the divide call over MAX of the seconds, closed by ", 86400)",
            // which gives the result in days. call() supplies "name(".
            if (span != m_ann.spans.end() && span->second == Annotations::Span::Seconds)
                return {call(Role::Divide) + aggregate(f, seconds(*e.args[0]), false) + ", 86400)"};
        }
        std::string sql = aggregate(f, e.starArg ? "*" : expr(*e.args[0]).sql, e.distinct);
        if (e.over)
            sql += window(*e.over);
        return {sql};
    }
    case Form::Ranking:
        // A ranking call is written with no arguments, followed by its window.
        return {std::string(f.sqlite) + "()" + window(*e.over)};
    case Form::Shift: {
        std::string sql = std::string(f.sqlite) + "(" + expr(*e.args[0]).sql;
        for (std::size_t i = 1; i < e.args.size(); ++i)
            sql += ", " + expr(*e.args[i]).sql;
        return {sql + ")" + window(*e.over)};
    }
    case Form::RatioOfTotal:
        return {name + "(" + expr(*e.args[0]).sql + ", " + expr(*e.args[1]).sql + ")"};
    case Form::RatioToReport: {
        const std::string x = expr(*e.args[0]).sql;
        // RATIO_TO_REPORT(x) OVER (PARTITION BY d) becomes Ratio(x, Sum(x) OVER (PARTITION BY d)).
        // The argument's text is written twice.
        return {call(Role::Ratio) + x + ", " + call(Role::Sum) + x + ")" + window(*e.over) + ")"};
    }
    case Form::Decode:
        return decode(e);
    case Form::Nvl:
        return {std::string(f.sqlite) + "(" + expr(*e.args[0]).sql + ", " + expr(*e.args[1]).sql + ")"};
    case Form::Nvl2:
        // NVL2 has no engine form, so it is written as a CASE.
        return {"CASE WHEN " + expr(*e.args[0]).sql + " IS NOT NULL THEN " + expr(*e.args[1]).sql + " ELSE "
                + expr(*e.args[2]).sql + " END"};
    case Form::Coalesce: {
        std::string sql;
        for (const auto& a : e.args)
            sql += (sql.empty() ? "" : ", ") + expr(*a).sql;
        // A single argument is written bare, without the call.
        return {e.args.size() == 1 ? sql : std::string(f.sqlite) + "(" + sql + ")"};
    }
    case Form::Extreme: {
        if (e.args.size() == 1)
            return expr(*e.args[0]);
        std::string sql = std::string(f.sqlite) + "(" + expr(*e.args[0]).sql;
        for (std::size_t i = 1; i < e.args.size(); ++i)
            sql += ", " + expr(*e.args[i]).sql;
        return {sql + ")"};
    }
    case Form::ToChar: {
        const Role role = m_ann.calls.at(&e);
        const Val x = expr(*e.args[0]);
        if (role == Role::None)
            return x;
        if (role == Role::DateText) {
            // Without a format, the session's default mask is used.
            const std::string mask = e.args.size() > 1 ? expr(*e.args[1]).sql : kDefaultDateMask;
            return {call(role) + x.sql + ", " + mask + columnArg(x) + ")"};
        }
        return {call(role) + x.sql + (e.args.size() > 1 ? ", " + expr(*e.args[1]).sql : "") + ")"};
    }
    case Form::RoundTrunc: {
        const Role role = m_ann.calls.at(&e);
        const Val x = expr(*e.args[0]);
        if (role == Role::TruncDate)
            return {call(role) + x.sql + columnArg(x) + ")"};
        return {call(role) + x.sql + (e.args.size() > 1 ? ", " + expr(*e.args[1]).sql : "") + ")"};
    }
    case Form::Call: {
        // Only the first argument's text is written. Its recorded conversion stands for the whole
        // call.
        if (f.args == FnArgs::Number)
            return {expr(*e.args[0]).sql};
        std::string sql = name + "(";
        for (std::size_t i = 0; i < e.args.size(); ++i)
            sql += (i ? ", " : "") + expr(*e.args[i]).sql;
        return {sql + ")"};
    }
    }
    // Reached only for a form that no case writes.
    return {};
}

Val Writer::decode(const Expr& e)
{
    const std::string key = expr(*e.args[0]).sql;
    const std::size_t pairs = (e.args.size() - 1) / 2;
    std::string sql = "CASE";
    for (std::size_t k = 0; k < pairs; ++k) {
        const Expr& s = *e.args[1 + 2 * k];
        // IS rather than =, so a NULL key matches a NULL search, as DECODE does. A NULL literal
        // search is written as IS NULL.
        const std::string cond = s.kind == ExprKind::Null ? key + " IS NULL" : key + " IS " + expr(s).sql;
        sql += " WHEN " + cond + " THEN " + expr(*e.args[2 + 2 * k]).sql;
    }
    if ((e.args.size() - 1) % 2 == 1)
        sql += " ELSE " + expr(*e.args.back()).sql;
    return {sql + " END"};
}

} // namespace writing
} // namespace oradb::xlate
