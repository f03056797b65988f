// The typing pass over expressions (EmitTypingPass.h).
#include "EmitTypingPass.h"

#include "AstHelpers.h"
#include "OracleFunctions.h"
#include "TranslationError.h"

namespace oradb::xlate::typing {

// Records where a value is placed. The conversion goes onto the value's own node only when there
// is a node and a conversion, so the writer finds no entry for unconverted values. A bind's use is
// logged with whether it is read as a number.
void Typing::use(const Typed& t)
{
    if (t.node && t.conv != Conv::None)
        m_out.convs[t.node] = t.conv;
    if (t.isBind)
        m_out.binds.use(t.slot, t.conv == Conv::Number);
}

// Like use(), but the conversion is stored under the partner's node. The value (a CASE operand) is
// shared by several comparisons, each of which may convert it differently, so its own node gets no
// entry.
void Typing::usePartner(const Typed& t, const Typed& partner)
{
    if (t.conv != Conv::None)
        m_out.partnerConvs[partner.node] = t.conv;
    if (t.isBind)
        m_out.binds.use(t.slot, t.conv == Conv::Number);
}

Typed Typing::numberCalled(Typed t)
{
    // The conversion is set even when the value is already a NUMBER.
    t.conv = Conv::Number;
    t.type = VType::Number;
    return t;
}

Typed Typing::numbered(Typed t)
{
    // convertsToNumber on the operand decides whether a call is needed. The type becomes NUMBER
    // either way, so later comparisons see a number.
    if (convertsToNumber(t.operand()))
        t.conv = Conv::Number;
    t.type = VType::Number;
    return t;
}

Typed Typing::texted(Typed t)
{
    // A text or a NULL gets no conversion. A DATE goes through the date-text form. Anything else,
    // including a bind of Unknown type, goes through the number-text form.
    if (t.type != VType::Text && !t.isNull)
        t.conv = t.type == VType::Date ? Conv::DateText : Conv::NumberText;
    t.type = VType::Text;
    return t;
}

Typed Typing::dated(Typed t)
{
    t.conv = Conv::Date;
    t.type = VType::Date;
    return t;
}

void Typing::asType(const Typed& t, VType type)
{
    // Places a CASE result in the CASE's chosen type: NUMBER through asNumber, TEXT through
    // texted, and DATE or Unknown as it is.
    if (type == VType::Number)
        asNumber(t);
    else if (type == VType::Text)
        use(texted(t));
    else
        use(t);
}

void Typing::harmonise(Typed& a, Typed& b)
{
    // harmonyOf names at most one side to convert, to NUMBER or to DATE. The other side keeps
    // whatever conversion it already had.
    switch (harmonyOf(a.operand(), b.operand())) {
    case Harmony::RightNumber: b = numbered(b); break;
    case Harmony::LeftNumber: a = numbered(a); break;
    case Harmony::RightDate: b = dated(b); break;
    case Harmony::LeftDate: a = dated(a); break;
    case Harmony::None: break;
    }
}

Typed Typing::expr(const Expr& e, const Scope& scope)
{
    // Every child is typed through here so that its node is set and its type is stored. isSpan and
    // the writer read those stored types back, so children must go through expr() rather than
    // typed().
    Typed t = typed(e, scope);
    t.node = &e;
    m_out.types[&e] = t.type;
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
    case ExprKind::Bind: {
        // The slot is found by the bind's name and kept against the node for the writer.
        const std::size_t slot = m_out.binds.slot(e.text);
        m_out.slots[&e] = slot;
        return {VType::Unknown, false, true, slot};
    }
    case ExprKind::Column:
        if (e.outerMark)
            fail("(+) outside a WHERE clause", e.pos);
        // In ORDER BY a bare name is the select alias before any column,
        // inside expressions too.
        if (scope.outputs && e.qualifier.empty())
            if (const auto item = outputOf(e, scope)) {
                m_out.outputItems[&e] = *item;
                Typed alias{(*scope.outputs)[*item].type};
                // An alias counts as bare only when the outputs are written by their names. A
                // block's alias is written as its item's expression, which a short IN list must
                // not repeat.
                alias.bare = scope.outputsNamed;
                return alias;
            }
        {
            // A column found in the FROM sources is always bare. A DATE column also keeps its
            // qualified name, so the date functions can name it in their errors.
            Typed c = column(e.text, e.qualifier, scope);
            c.bare = true;
            if (c.type == VType::Date)
                m_out.dateColumns[&e] = (e.qualifier.empty() ? "" : e.qualifier + ".") + e.text;
            return c;
        }
    case ExprKind::Star:
        fail("* in an expression", e.pos);
    case ExprKind::Rownum:
        fail("ROWNUM in this position", e.pos);
    case ExprKind::Unary: {
        const Typed a = expr(*e.args[0], scope);
        // NOT takes its operand as it is. Any other unary operator reads it as a number. Either
        // way the result is a NUMBER.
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
        // Items are placed only after the loop. That way an item seen before `a` became numeric is
        // still read as a number.
        for (const Typed& v : items)
            a.type == VType::Number ? asNumber(v) : use(v);
        use(a);
        // Only a name is written once per value: anything else stays a
        // list, evaluated once.
        if (a.bare && a.conv == Conv::None && items.size() >= 2 && items.size() <= kShortList)
            m_out.shortLists.insert(&e);
        return {VType::Number};
    }
    case ExprKind::InSubquery: {
        Typed a = expr(*e.args[0], scope);
        const Shape s = valueQuery(*e.query, &scope);
        // `a` is read as a number when the subquery's first column is a NUMBER and `a` is a text
        // or a bind.
        if (!s.cols.empty() && s.cols[0].type == VType::Number && (a.type == VType::Text || a.isBind))
            a = numbered(a);
        use(a);
        return {VType::Number};
    }
    case ExprKind::Between: {
        const Typed a = expr(*e.args[0], scope);
        const Typed lo = expr(*e.args[1], scope);
        const Typed hi = expr(*e.args[2], scope);
        // A NUMBER among the three values makes the texts and binds among them read as numbers.
        const bool numeric = a.type == VType::Number || lo.type == VType::Number || hi.type == VType::Number;
        const bool convert = numeric && !(a.isBind && lo.isBind && hi.isBind);
        for (const Typed* v : {&a, &lo, &hi})
            convert && (v->type == VType::Text || v->isBind) ? asNumber(*v) : use(*v);
        return {VType::Number};
    }
    case ExprKind::Like:
        for (std::size_t i = 0; i < e.args.size(); ++i) {
            const Typed a = expr(*e.args[i], scope);
            // The value and the pattern (arguments 0 and 1) are read as text, a DATE made text.
            // The escape argument is taken as it is.
            use(i < 2 ? textArg(a) : a);
        }
        return {VType::Number};
    case ExprKind::IsNull:
        use(expr(*e.args[0], scope));
        return {VType::Number};
    }
    fail("expression", e.pos);
}

bool Typing::isSpan(const Expr& e) const
{
    // This relies on the children's types already being stored. For example, d1 - d2 is a span,
    // and so are (d1 - d2) * 24 and 24 * (d1 - d2). (d1 - d2) / 24 is not, since only
    // multiplication recurses.
    if (e.kind != ExprKind::Binary)
        return false;
    if (e.binOp == BinOp::Sub)
        return m_out.type(*e.args[0]) == VType::Date && m_out.type(*e.args[1]) == VType::Date;
    return e.binOp == BinOp::Mul && (isSpan(*e.args[0]) || isSpan(*e.args[1]));
}

Typed Typing::binary(const Expr& e, const Scope& scope)
{
    Typed a = expr(*e.args[0], scope);
    Typed b = expr(*e.args[1], scope);
    if (isSpan(e)) {
        // Seconds: a DATE minus a DATE as it is, a product's other factor
        // read as a number.
        m_out.spans[&e] = Annotations::Span::Days;
        if (e.binOp == BinOp::Sub) {
            use(a);
            use(b);
            return {VType::Number};
        }
        // When both factors are spans, the left one is followed and the right one is read as a
        // number.
        const bool left = isSpan(*e.args[0]);
        m_out.spans[e.args[left ? 0 : 1].get()] = Annotations::Span::Seconds;
        use(left ? a : b);
        asNumber(left ? b : a);
        return {VType::Number};
    }
    switch (e.binOp) {
    case BinOp::And:
    case BinOp::Or:
    // Division places its operands as they are; the writer's divide call takes them unconverted.
    case BinOp::Div:
        use(a);
        use(b);
        return {VType::Number};
    case BinOp::Concat:
        use(textArg(a));
        use(textArg(b));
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
        // DATE ± number records which side is the date (0 or 1) and whether it is subtracted.
        // number + DATE is also a date move. number − DATE falls through to plain numeric
        // arithmetic.
        if (a.type == VType::Date) {
            use(a);
            asNumber(b);
            m_out.dateAdds[&e] = {0, e.binOp == BinOp::Sub};
            return {VType::Date};
        }
        if (b.type == VType::Date && e.binOp == BinOp::Add) {
            use(b);
            asNumber(a);
            m_out.dateAdds[&e] = {1, false};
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
    // The arguments are [operand], then WHEN/THEN pairs, then [ELSE]. Example: operand, w1, r1,
    // w2, r2, else gives end = 5, so i visits 1 and 3.
    const std::size_t end = e.args.size() - (e.hasElse ? 1 : 0);
    for (; i < end; i += 2) {
        Typed w = expr(*e.args[i], scope);
        if (e.hasOperand) {
            // Each WHEN compares against its own copy of the operand, so conversions do not carry
            // over between WHENs. Each copy's conversion is stored on that WHEN's node.
            Typed o = operand;
            harmonise(o, w);
            usePartner(o, w);
        }
        use(w);
        results.push_back(expr(*e.args[i + 1], scope));
    }
    if (e.hasElse)
        results.push_back(expr(*e.args.back(), scope));
    // Example: THEN NULL, THEN 'x', ELSE 1 gives Text, and the 1 gets a number-text conversion. If
    // every result is NULL, the type stays Unknown and every result is placed as it is.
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
    // For a plain block, the one-column rule is checked on the syntax before typing. An ungrouped
    // aggregate always yields one row, so it is marked to be written without a row-count guard.
    if (q.op == SetOp::None && q.with.empty()) {
        const Block& b = *q.block;
        if (b.items.size() != 1 || b.items[0].expr->kind == ExprKind::Star)
            fail("a scalar subquery without exactly one column", e.pos);
        if (b.groupBy.empty() && hasAggregate(b)) {
            m_out.oneRowSubqueries.insert(&e);
            return {valueQuery(q, &scope).cols[0].type};
        }
    }
    // Set operations, WITH queries and other blocks are checked on their typed shape instead.
    const Shape s = valueQuery(q, &scope);
    if (s.cols.size() != 1)
        fail("a scalar subquery without exactly one column", e.pos);
    return {s.cols[0].type};
}

} // namespace oradb::xlate::typing
