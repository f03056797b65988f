/*
 * Parses one Oracle SELECT statement into a Query tree by recursive descent over the tokens that
 * tokenize produces up front. parseQuery builds a Parser, and parseStatement runs the rules in
 * precedence order. The statement rules run query, compound, term, block, then select and FROM
 * items. Expressions run expr, orExpr, andExpr, notExpr, comparison, additive, multiplicative,
 * unary, primary. The rules share one token cursor and a nesting counter, and a Nest guard stops
 * recursion during the parse. checkDepth then walks the finished tree without recursion to bound
 * its depth. Constructs the translator does not handle are refused through translationError, with
 * the construct named and the current token's line and column.
 */
#include "Parser.h"

#include "Lexer.h"
#include "TranslationError.h"

#include <cctype>
#include <string>
#include <type_traits>
#include <vector>

namespace oradb::xlate {
namespace {

// No real statement nests nearly this deep; past it the parser, the rewrites
// and the emitter (all recursive) would run out of stack.
constexpr int kMaxDepth = 500;

// Throws the depth error at the position of the node or token that crossed kMaxDepth, so the
// message points into the statement.
[[noreturn]] void tooDeep(Pos p)
{
    throw translationError("a statement nested deeper than " + std::to_string(kMaxDepth) + " levels", p.line,
                           p.column);
}

// The depth of the finished tree, walked without recursion: chains the parser
// builds in a loop (a || b || ..., UNION, joins) deepen it without nesting.
void checkDepth(const Query& root)
{
    // One pending node: exactly one of the three pointers is set, and depth is its level, with the
    // root query at 1.
    struct Item {
        const Expr* e = nullptr;
        const Query* q = nullptr;
        const FromItem* f = nullptr;
        int depth = 0;
    };
    // An explicit stack replaces recursion, so measuring a deep tree cannot itself exhaust the
    // call stack.
    std::vector<Item> stack{{nullptr, &root, nullptr, 1}};
    // The generic lambda picks the field by the pointee's type at compile time, e.g. an Expr*
    // fills it.e. Null children are skipped, so callers pass optional parts such as where or
    // having unchecked.
    const auto push = [&](const auto* node, int depth) {
        if (!node)
            return;
        Item it;
        it.depth = depth;
        using T = std::remove_cvref_t<decltype(*node)>;
        if constexpr (std::is_same_v<T, Expr>)
            it.e = node;
        else if constexpr (std::is_same_v<T, Query>)
            it.q = node;
        else
            it.f = node;
        stack.push_back(it);
    };
    const auto pushOrder = [&](const std::vector<OrderItem>& order, int depth) {
        for (const OrderItem& o : order)
            push(o.expr.get(), depth);
    };
    // Nodes are popped last in, first out. Visiting order does not matter, since the walk stops at
    // the first node found past the limit.
    while (!stack.empty()) {
        const Item it = stack.back();
        stack.pop_back();
        // Every child sits one level below its parent: a root query at 1 puts its select items at
        // 2 and their arguments at 3.
        const int d = it.depth + 1;
        if (it.e) {
            // The limit is checked when a node is popped, so a node at depth 501 throws with its
            // own position.
            if (it.depth > kMaxDepth)
                tooDeep(it.e->pos);
            for (const ExprPtr& a : it.e->args)
                push(a.get(), d);
            if (it.e->over) {
                for (const ExprPtr& a : it.e->over->partitionBy)
                    push(a.get(), d);
                pushOrder(it.e->over->orderBy, d);
            }
            push(it.e->query.get(), d);
        } else if (it.q) {
            if (it.depth > kMaxDepth)
                tooDeep(it.q->pos);
            for (const CommonTable& ct : it.q->with)
                push(ct.query.get(), d);
            push(it.q->left.get(), d);
            push(it.q->right.get(), d);
            pushOrder(it.q->orderBy, d);
            if (const Block* b = it.q->block.get()) {
                for (const SelectItem& si : b->items)
                    push(si.expr.get(), d);
                for (const FromPtr& f : b->from)
                    push(f.get(), d);
                push(b->where.get(), d);
                for (const ExprPtr& g : b->groupBy)
                    push(g.get(), d);
                push(b->having.get(), d);
                pushOrder(b->orderBy, d);
                if (b->limit)
                    push(b->limit->bound.get(), d);
            }
        } else {
            // Neither an expression nor a query, so a FROM item: its subquery, join sides, ON
            // condition and pivot parts.
            if (it.depth > kMaxDepth)
                tooDeep(it.f->pos);
            push(it.f->query.get(), d);
            push(it.f->left.get(), d);
            push(it.f->right.get(), d);
            push(it.f->on.get(), d);
            push(it.f->pivotAggregate.get(), d);
            for (const SelectItem& si : it.f->pivotIn)
                push(si.expr.get(), d);
        }
    }
}

// Holds the source text, all its tokens and a cursor into them. Each rule consumes tokens from the
// cursor and returns the node it built.
class Parser {
public:
    // The whole statement is tokenized once. m_sql is kept so selectItem can slice out the source
    // text of each select expression.
    Parser(std::string_view sql) : m_sql(sql), m_tokens(tokenize(sql)) {}

    // After the query, any token left over other than End is an error that names it, e.g. "SELECT
    // a FROM t x y" fails on 'y'. checkDepth follows because chains built in loops are not counted
    // by Nest.
    QueryPtr parseStatement()
    {
        QueryPtr q = query();
        if (peek().kind != TokenKind::End)
            fail("'" + peek().text + "'");
        checkDepth(*q);
        return q;
    }

private:
    std::string_view m_sql;
    std::vector<Token> m_tokens;
    // Index of the next unread token.
    std::size_t m_at = 0;
    int m_depth = 0; // nesting of the rules below that call themselves

    // Held by every rule that nests: refuses a statement nested past the limit.
    struct Nest {
        // Counts on construction and uncounts in the destructor, so the depth stays right when a
        // rule exits by an exception. Copying is deleted so each guard counts exactly once.
        Parser& parser;
        explicit Nest(Parser& p) : parser(p)
        {
            if (++parser.m_depth > kMaxDepth)
                tooDeep(parser.pos());
        }
        ~Nest() { --parser.m_depth; }
        Nest(const Nest&) = delete;
        Nest& operator=(const Nest&) = delete;
    };

    // A look past the end yields the last token again and again. This requires m_tokens to be
    // non-empty, or size() - 1 would wrap.
    const Token& peek(std::size_t ahead = 0) const
    {
        const std::size_t i = m_at + ahead;
        return m_tokens[i < m_tokens.size() ? i : m_tokens.size() - 1];
    }
    // Returns the current token and advances, but never past the last token, so calls at the end
    // keep returning it.
    const Token& next() { return m_tokens[m_at < m_tokens.size() - 1 ? m_at++ : m_at]; }
    Pos pos() const { return {peek().line, peek().column}; }

    // Errors are reported at the token the parser is looking at, not at the start of the
    // construct.
    [[noreturn]] void fail(const std::string& what) const { throw translationError(what, peek().line, peek().column); }

    bool isKw(std::string_view word, std::size_t ahead = 0) const
    {
        const Token& t = peek(ahead);
        return t.kind == TokenKind::Keyword && t.text == word;
    }
    // Accepts the word whether it was lexed as a keyword or an identifier. It is used for words
    // such as WITH, NULLS, FIRST, OVER and PARTITION.
    bool isWord(std::string_view word, std::size_t ahead = 0) const
    {
        const Token& t = peek(ahead);
        return (t.kind == TokenKind::Keyword || t.kind == TokenKind::Identifier) && t.text == word;
    }
    bool isSym(std::string_view s, std::size_t ahead = 0) const
    {
        const Token& t = peek(ahead);
        return t.kind == TokenKind::Symbol && t.text == s;
    }
    bool acceptKw(std::string_view word)
    {
        if (!isKw(word))
            return false;
        next();
        return true;
    }
    bool acceptWord(std::string_view word)
    {
        if (!isWord(word))
            return false;
        next();
        return true;
    }
    bool acceptSym(std::string_view s)
    {
        if (!isSym(s))
            return false;
        next();
        return true;
    }
    void expectKw(std::string_view word)
    {
        if (!acceptKw(word))
            fail("'" + peek().text + "' where " + std::string(word) + " was expected");
    }
    void expectSym(std::string_view s)
    {
        if (!acceptSym(s))
            fail("'" + peek().text + "' where '" + std::string(s) + "' was expected");
    }
    // Only a plain or quoted identifier is a name, so a keyword there fails with what was
    // expected. The token's text is returned.
    std::string name(const char* what)
    {
        const Token& t = peek();
        if (t.kind != TokenKind::Identifier && t.kind != TokenKind::QuotedIdent)
            fail("'" + t.text + "' where " + what + " was expected");
        return next().text;
    }
    bool atName() const { return peek().kind == TokenKind::Identifier || peek().kind == TokenKind::QuotedIdent; }

    // A query starts at SELECT, at WITH, or at "(" followed by any run of further "(" and then
    // SELECT or WITH. For "((SELECT", startsQueryAt(1) skips to index 2.
    bool startsQuery() const
    {
        return isKw("SELECT") || isWord("WITH") || (isSym("(") && startsQueryAt(1));
    }
    bool startsQueryAt(std::size_t ahead) const
    {
        while (peek(ahead).kind == TokenKind::Symbol && peek(ahead).text == "(")
            ++ahead;
        return isKw("SELECT", ahead) || isWord("WITH", ahead);
    }

    // query := [WITH name AS (query), ...] compound [ORDER BY ...]
    QueryPtr query()
    {
        const Nest nest(*this);
        const Pos start = pos();
        std::vector<CommonTable> with;
        // WITH opens a clause only when the next token is not a symbol, i.e. a query name.
        // Otherwise it is left to compound, which then demands SELECT.
        if (isWord("WITH") && peek(1).kind != TokenKind::Symbol) {
            next();
            do {
                CommonTable ct;
                ct.name = name("a query name");
                if (isSym("("))
                    fail("a column list on a WITH query");
                expectKw("AS");
                expectSym("(");
                // Each WITH body is a full query, so it may carry its own WITH and ORDER BY.
                ct.query = query();
                expectSym(")");
                with.push_back(std::move(ct));
            } while (acceptSym(","));
        }
        // The position is reset to the start, so it covers the WITH clause too.
        QueryPtr q = compound();
        q->pos = start;
        // A trailing ORDER BY belongs to the block of a plain SELECT, or to the Query of a set
        // operation. "(SELECT a FROM t ORDER BY a) ORDER BY a" already has one, so it fails.
        if (isKw("ORDER")) {
            std::vector<OrderItem> order = orderBy();
            if (q->op == SetOp::None && q->block->orderBy.empty())
                q->block->orderBy = std::move(order);
            else if (q->op != SetOp::None && q->orderBy.empty())
                q->orderBy = std::move(order);
            else
                fail("a second ORDER BY");
        }
        // When compound returned a parenthesised query that carries its own WITH, it is wrapped as
        // SELECT * FROM (it). Without the wrap, the outer WITH list would overwrite the inner one
        // on the same node.
        if (!with.empty()) {
            if (!q->with.empty()) {
                auto wrapped = std::make_unique<Query>();
                wrapped->pos = start;
                wrapped->op = SetOp::None;
                wrapped->block = wrapAsBlock(std::move(q));
                q = std::move(wrapped);
            }
            q->with = std::move(with);
        }
        return q;
    }

    // SELECT * FROM (q): used where a parenthesised query carries its own WITH.
    std::unique_ptr<Block> wrapAsBlock(QueryPtr q)
    {
        auto b = std::make_unique<Block>();
        b->pos = q->pos;
        SelectItem star;
        // An unqualified star, and the subquery below gets no alias.
        star.expr = std::make_unique<Expr>(ExprKind::Star, q->pos);
        b->items.push_back(std::move(star));
        auto f = std::make_unique<FromItem>(FromKind::Subquery, q->pos);
        f->query = std::move(q);
        b->from.push_back(std::move(f));
        return b;
    }

    // Set operators all share one precedence and associate to the left: A UNION B MINUS C becomes
    // (A UNION B) MINUS C, positioned at A.
    QueryPtr compound()
    {
        QueryPtr left = term();
        for (;;) {
            SetOp op;
            if (isKw("UNION")) {
                next();
                op = acceptKw("ALL") ? SetOp::UnionAll : SetOp::Union;
            } else if (acceptKw("MINUS")) {
                op = SetOp::Minus;
            } else if (acceptKw("INTERSECT")) {
                op = SetOp::Intersect;
            } else {
                return left;
            }
            auto q = std::make_unique<Query>();
            q->pos = left->pos;
            q->op = op;
            q->left = std::move(left);
            // The right side is a term, so it may carry ORDER BY or WITH only inside parentheses.
            q->right = term();
            left = std::move(q);
        }
    }

    // A parenthesised query goes back through query(), so it may have WITH and ORDER BY. A bare
    // block may not.
    QueryPtr term()
    {
        if (acceptSym("(")) {
            QueryPtr q = query();
            expectSym(")");
            return q;
        }
        auto q = std::make_unique<Query>();
        q->pos = pos();
        q->block = block();
        return q;
    }

    // Clauses are read in a fixed order: SELECT, FROM, WHERE, GROUP BY, HAVING. FROM is required,
    // and ORDER BY is left to query().
    std::unique_ptr<Block> block()
    {
        auto b = std::make_unique<Block>();
        b->pos = pos();
        expectKw("SELECT");
        // UNIQUE means DISTINCT, and an explicit ALL is the default and is skipped.
        if (acceptKw("DISTINCT") || acceptKw("UNIQUE"))
            b->distinct = true;
        else
            acceptKw("ALL");
        do
            b->items.push_back(selectItem());
        while (acceptSym(","));
        expectKw("FROM");
        do
            b->from.push_back(fromItem());
        while (acceptSym(","));
        if (acceptKw("WHERE"))
            b->where = expr();
        // CONNECT BY and START WITH are checked after WHERE only, and both are refused.
        if (isKw("CONNECT") || isKw("START"))
            fail("hierarchical query (CONNECT BY)");
        if (acceptKw("GROUP")) {
            expectKw("BY");
            do
                b->groupBy.push_back(expr());
            while (acceptSym(","));
        }
        if (acceptKw("HAVING"))
            b->having = expr();
        return b;
    }

    SelectItem selectItem()
    {
        SelectItem item;
        // The byte offset of the item's first token, kept for slicing out its source text.
        const std::size_t startOffset = peek().offset;
        if (isSym("*")) {
            item.expr = std::make_unique<Expr>(ExprKind::Star, pos());
            next();
            return item;
        }
        // The form t.*: a star carrying the qualifier t, consuming the name, "." and "*".
        if (atName() && isSym(".", 1) && isSym("*", 2)) {
            item.expr = std::make_unique<Expr>(ExprKind::Star, pos());
            item.expr->qualifier = next().text;
            next();
            next();
            return item;
        }
        item.expr = expr();
        // The cursor is already past the expression, so m_at - 1 is its last token. The slice runs
        // from the first token's start to the last token's end, keeping any spacing between them.
        const Token& last = m_tokens[m_at - 1];
        item.expr->sourceText = std::string(m_sql.substr(startOffset, last.offset + last.length - startOffset));
        // The alias is taken after AS or as a bare name. Since keywords are not names, FROM or ","
        // ends the item.
        if (acceptKw("AS"))
            item.alias = name("an alias");
        else if (atName())
            item.alias = next().text;
        return item;
    }

    // Joins nest to the left: "a JOIN b ON .. LEFT JOIN c ON .." becomes Join(Join(a, b), c). A
    // comma in the FROM list starts a separate item instead.
    FromPtr fromItem()
    {
        FromPtr left = fromPrimary();
        for (;;) {
            const Pos p = pos();
            JoinType type;
            // Both JOIN and INNER JOIN give an inner join.
            if (isKw("JOIN") || isKw("INNER")) {
                acceptKw("INNER");
                type = JoinType::Inner;
            } else if (isKw("LEFT")) {
                next();
                type = JoinType::Left;
            } else if (isKw("RIGHT")) {
                next();
                type = JoinType::Right;
            } else if (isKw("FULL")) {
                next();
                type = JoinType::Full;
            } else if (isKw("CROSS")) {
                next();
                type = JoinType::Cross;
            } else if (isKw("NATURAL")) {
                fail("NATURAL JOIN");
            } else {
                return left;
            }
            // OUTER is skipped wherever it appears after the join type, and then JOIN itself is
            // required.
            acceptKw("OUTER");
            expectKw("JOIN");
            auto j = std::make_unique<FromItem>(FromKind::Join, p);
            j->joinType = type;
            j->left = std::move(left);
            j->right = fromPrimary();
            // CROSS JOIN takes no condition. Every other join needs ON, and USING is refused.
            if (type != JoinType::Cross) {
                if (isKw("USING"))
                    fail("JOIN ... USING");
                expectKw("ON");
                j->on = expr();
            }
            left = std::move(j);
        }
    }

    FromPtr fromPrimary()
    {
        const Pos p = pos();
        FromPtr f;
        if (acceptSym("(")) {
            // After "(" only a query is accepted, so a parenthesised join such as (a JOIN b ON ..)
            // is refused.
            if (!startsQuery())
                fail("a parenthesised join");
            f = std::make_unique<FromItem>(FromKind::Subquery, p);
            f->query = query();
            expectSym(")");
        } else {
            f = std::make_unique<FromItem>(FromKind::Table, p);
            f->table = name("a table name");
            // Each dotted part replaces the last, so "hr.emp" names table "emp".
            while (acceptSym("."))
                f->table = name("a table name"); // schema prefix: the repository has one schema
            if (peek().kind == TokenKind::Symbol && peek().text == "@")
                fail("database link");
        }
        // AS is refused here, and a bare name after the table or subquery becomes its alias.
        if (acceptKw("AS"))
            fail("AS before a table alias");
        if (atName())
            f->alias = next().text;
        // PIVOT wraps the already aliased source, which becomes the pivot node's left side.
        if (isKw("PIVOT"))
            f = pivot(std::move(f));
        return f;
    }

    // source PIVOT (agg(col) FOR col IN (value AS alias, ...)) [alias]
    FromPtr pivot(FromPtr source)
    {
        // "PIVOT (SUM(x) FOR k IN (1 AS one, 2 AS two)) p" gives pivotAggregate SUM(x), pivotFor
        // "k", two pivotIn items aliased one and two, and alias p.
        const Pos p = pos();
        expectKw("PIVOT");
        auto pv = std::make_unique<FromItem>(FromKind::Pivot, p);
        expectSym("(");
        pv->pivotAggregate = expr();
        // The aggregate must be a call with exactly one argument. COUNT(*) has starArg and no
        // arguments, so it fails this too.
        if (pv->pivotAggregate->kind != ExprKind::Function || pv->pivotAggregate->args.size() != 1)
            fail("PIVOT with an aggregate other than f(column)");
        if (isSym(","))
            fail("PIVOT with several aggregates");
        expectKw("FOR");
        pv->pivotFor = name("the pivot column");
        expectKw("IN");
        expectSym("(");
        do {
            SelectItem v;
            // Each value is read with primary: a literal, a name, a bind or a parenthesised
            // expression. Every value needs an alias.
            v.expr = primary();
            if (acceptKw("AS"))
                v.alias = name("a pivot alias");
            else if (atName())
                v.alias = next().text;
            else
                fail("a PIVOT value without an alias");
            pv->pivotIn.push_back(std::move(v));
        } while (acceptSym(","));
        // The first ")" closes the IN list and the second closes PIVOT.
        expectSym(")");
        expectSym(")");
        pv->left = std::move(source);
        if (atName())
            pv->alias = next().text;
        return pv;
    }

    // Each item is an expression with an optional ASC or DESC and an optional NULLS FIRST or LAST.
    // Without NULLS, the item keeps its default.
    std::vector<OrderItem> orderBy()
    {
        expectKw("ORDER");
        expectKw("BY");
        std::vector<OrderItem> items;
        do {
            OrderItem o;
            o.expr = expr();
            if (acceptKw("DESC"))
                o.desc = true;
            else
                acceptKw("ASC");
            if (acceptWord("NULLS")) {
                if (acceptWord("FIRST"))
                    o.nulls = OrderItem::Nulls::First;
                else if (acceptWord("LAST"))
                    o.nulls = OrderItem::Nulls::Last;
                else
                    fail("NULLS without FIRST or LAST");
            }
            items.push_back(std::move(o));
        } while (acceptSym(","));
        return items;
    }

    ExprPtr make(ExprKind k, Pos p) { return std::make_unique<Expr>(k, p); }

    // A binary node always has its two operands in args, left first.
    ExprPtr binary(BinOp op, ExprPtr l, ExprPtr r, Pos p)
    {
        ExprPtr e = make(ExprKind::Binary, p);
        e->binOp = op;
        e->args.push_back(std::move(l));
        e->args.push_back(std::move(r));
        return e;
    }

    // Only expr, NOT and the unary signs take a Nest. The left-associative loops below build
    // chains without recursion, and checkDepth measures those afterwards.
    ExprPtr expr()
    {
        const Nest nest(*this);
        return orExpr();
    }

    ExprPtr orExpr()
    {
        ExprPtr left = andExpr();
        // OR binds loosest and associates left: a OR b OR c becomes (a OR b) OR c. AND below works
        // the same way.
        while (isKw("OR")) {
            const Pos p = pos();
            next();
            left = binary(BinOp::Or, std::move(left), andExpr(), p);
        }
        return left;
    }

    ExprPtr andExpr()
    {
        ExprPtr left = notExpr();
        while (isKw("AND")) {
            const Pos p = pos();
            next();
            left = binary(BinOp::And, std::move(left), notExpr(), p);
        }
        return left;
    }

    ExprPtr notExpr()
    {
        // NOT takes a Nest of its own, because NOT NOT ... recurses without passing through expr.
        if (isKw("NOT")) {
            const Nest nest(*this);
            const Pos p = pos();
            next();
            ExprPtr e = make(ExprKind::Unary, p);
            e->unOp = UnOp::Not;
            e->args.push_back(notExpr());
            return e;
        }
        return comparison();
    }

    ExprPtr comparison()
    {
        // At most one comparison operator is read, so in a = b = c the second "=" is left for the
        // caller.
        ExprPtr left = additive();
        const Pos p = pos();
        // <>, != and ^= all mean not-equal.
        static const std::pair<std::string_view, BinOp> kOps[] = {
            {"=", BinOp::Eq}, {"<>", BinOp::Ne}, {"!=", BinOp::Ne}, {"^=", BinOp::Ne},
            {"<", BinOp::Lt}, {"<=", BinOp::Le}, {">", BinOp::Gt},  {">=", BinOp::Ge},
        };
        for (const auto& [sym, op] : kOps) {
            if (isSym(sym)) {
                next();
                // A quantified comparison such as = ANY (...) is refused right after the operator.
                if (isWord("ANY") || isWord("SOME") || isKw("ALL"))
                    fail("comparison with ANY/ALL");
                return binary(op, std::move(left), additive(), p);
            }
        }
        // IS [NOT] NULL: the left operand is the only argument, and negated records NOT.
        if (acceptKw("IS")) {
            ExprPtr e = make(ExprKind::IsNull, p);
            e->negated = acceptKw("NOT");
            expectKw("NULL");
            e->args.push_back(std::move(left));
            return e;
        }
        bool negated = false;
        // NOT is taken here only when LIKE, BETWEEN or IN follows it, checked one token ahead.
        // Otherwise it is left untouched.
        if (isKw("NOT") && (isKw("LIKE", 1) || isKw("BETWEEN", 1) || isKw("IN", 1))) {
            next();
            negated = true;
        }
        if (acceptKw("LIKE")) {
            ExprPtr e = make(ExprKind::Like, p);
            e->negated = negated;
            e->args.push_back(std::move(left));
            // LIKE's arguments are left, pattern and an optional escape, all additive expressions.
            e->args.push_back(additive());
            if (acceptKw("ESCAPE"))
                e->args.push_back(additive());
            return e;
        }
        if (acceptKw("BETWEEN")) {
            // The bounds are additive, so the AND here is BETWEEN's own. "x BETWEEN 1 AND 2 AND y
            // = 3" becomes Between(x, 1, 2) AND y = 3.
            ExprPtr e = make(ExprKind::Between, p);
            e->negated = negated;
            e->args.push_back(std::move(left));
            e->args.push_back(additive());
            expectKw("AND");
            e->args.push_back(additive());
            return e;
        }
        if (acceptKw("IN")) {
            expectSym("(");
            ExprPtr e;
            // IN (query) gives InSubquery, with the query apart and args holding only the left
            // operand. A list gives InList, with args holding the left operand and then each item.
            if (startsQuery()) {
                e = make(ExprKind::InSubquery, p);
                e->query = query();
                e->args.push_back(std::move(left));
            } else {
                e = make(ExprKind::InList, p);
                e->args.push_back(std::move(left));
                do
                    e->args.push_back(expr());
                while (acceptSym(","));
            }
            expectSym(")");
            e->negated = negated;
            return e;
        }
        return left;
    }

    // +, - and || share one level and associate left: a || b + c becomes (a || b) + c.
    ExprPtr additive()
    {
        ExprPtr left = multiplicative();
        for (;;) {
            const Pos p = pos();
            BinOp op;
            if (isSym("+"))
                op = BinOp::Add;
            else if (isSym("-"))
                op = BinOp::Sub;
            else if (isSym("||"))
                op = BinOp::Concat;
            else
                return left;
            next();
            left = binary(op, std::move(left), multiplicative(), p);
        }
    }

    // * and / bind tighter than the additive operators and also associate left.
    ExprPtr multiplicative()
    {
        ExprPtr left = unary();
        for (;;) {
            const Pos p = pos();
            BinOp op;
            if (isSym("*"))
                op = BinOp::Mul;
            else if (isSym("/"))
                op = BinOp::Div;
            else
                return left;
            next();
            left = binary(op, std::move(left), unary(), p);
        }
    }

    // A sign binds tighter than * and /: -a * b becomes (-a) * b. Nest counts chains such as - - -
    // a.
    ExprPtr unary()
    {
        if (isSym("-") || isSym("+")) {
            const Nest nest(*this);
            const Pos p = pos();
            // next() returns the sign token before the cursor moves past it.
            const bool neg = next().text == "-";
            ExprPtr e = make(ExprKind::Unary, p);
            e->unOp = neg ? UnOp::Neg : UnOp::Plus;
            e->args.push_back(unary());
            return e;
        }
        return primary();
    }

    ExprPtr primary()
    {
        const Pos p = pos();
        const Token& t = peek();
        switch (t.kind) {
        case TokenKind::Number: {
            ExprPtr e = make(ExprKind::Number, p);
            e->text = next().text;
            return e;
        }
        case TokenKind::String: {
            // '' is NULL in Oracle.
            ExprPtr e = make(t.text.empty() ? ExprKind::Null : ExprKind::String, p);
            e->text = next().text;
            return e;
        }
        case TokenKind::Bind: {
            ExprPtr e = make(ExprKind::Bind, p);
            e->text = next().text;
            return e;
        }
        case TokenKind::Symbol:
            // Parentheses build no node of their own. A query inside them becomes a Subquery, and
            // otherwise the inner expression is returned as is. A comma, as in (a, b), is refused.
            if (t.text == "(") {
                next();
                ExprPtr e;
                if (startsQuery()) {
                    e = make(ExprKind::Subquery, p);
                    e->query = query();
                } else {
                    e = expr();
                    if (isSym(","))
                        fail("an expression list");
                }
                expectSym(")");
                return e;
            }
            fail("'" + t.text + "'");
        case TokenKind::Keyword:
            if (t.text == "NULL") {
                next();
                return make(ExprKind::Null, p);
            }
            if (t.text == "CASE")
                return caseExpr();
            if (t.text == "EXISTS") {
                next();
                expectSym("(");
                ExprPtr e = make(ExprKind::Exists, p);
                e->query = query();
                expectSym(")");
                return e;
            }
            if (t.text == "PRIOR")
                fail("PRIOR");
            fail("'" + t.text + "'");
        case TokenKind::Identifier:
        case TokenKind::QuotedIdent:
            return nameExpr();
        case TokenKind::OuterMark:
            fail("(+) without a column");
        case TokenKind::End:
            fail("the end of the statement");
        }
        // Reached only for token kinds the switch does not list.
        fail("'" + t.text + "'");
    }

    // args hold the operand if hasOperand, then each WHEN and THEN pair, then the ELSE result if
    // hasElse. "CASE x WHEN 1 THEN 'a' ELSE 'b' END" gives [x, 1, 'a', 'b'].
    ExprPtr caseExpr()
    {
        ExprPtr e = make(ExprKind::Case, pos());
        expectKw("CASE");
        if (!isKw("WHEN")) {
            e->hasOperand = true;
            e->args.push_back(expr());
        }
        // A CASE needs at least one WHEN.
        if (!isKw("WHEN"))
            fail("CASE without WHEN");
        while (acceptKw("WHEN")) {
            e->args.push_back(expr());
            expectKw("THEN");
            e->args.push_back(expr());
        }
        if (acceptKw("ELSE")) {
            e->hasElse = true;
            e->args.push_back(expr());
        }
        expectKw("END");
        return e;
    }

    // Dotted parts are gathered only while a name follows the ".", so in t.* the star is left
    // unread.
    ExprPtr nameExpr()
    {
        const Pos p = pos();
        const bool quoted = peek().kind == TokenKind::QuotedIdent;
        std::vector<std::string> parts{next().text};
        while (isSym(".") && (peek(1).kind == TokenKind::Identifier || peek(1).kind == TokenKind::QuotedIdent)) {
            next();
            parts.push_back(next().text);
        }
        // A name followed by "(" is a call, with its parts joined by ".", e.g. pkg.fn(x) is named
        // "pkg.fn". A quoted name is refused.
        if (isSym("(")) {
            if (quoted)
                fail("a quoted function name");
            return functionCall(parts, p);
        }
        // A column has at most two parts: a qualifier and the column name.
        if (parts.size() > 2)
            fail("a three-part name");
        // Only the unquoted form is special: ROWNUM becomes its own node and the listed
        // pseudo-columns are refused. A quoted "ROWNUM" stays a column.
        if (parts.size() == 1 && !quoted) {
            if (parts[0] == "ROWNUM")
                return make(ExprKind::Rownum, p);
            if (parts[0] == "SYSDATE" || parts[0] == "SYSTIMESTAMP" || parts[0] == "USER" || parts[0] == "LEVEL"
                || parts[0] == "ROWID")
                fail(parts[0]);
        }
        ExprPtr e = make(ExprKind::Column, p);
        e->text = parts.back();
        if (parts.size() == 2)
            e->qualifier = parts[0];
        // A trailing (+) marks the column as the outer side of an old-style join.
        if (peek().kind == TokenKind::OuterMark) {
            next();
            e->outerMark = true;
        }
        return e;
    }

    ExprPtr functionCall(const std::vector<std::string>& parts, Pos p)
    {
        ExprPtr e = make(ExprKind::Function, p);
        for (const auto& part : parts)
            e->text += (e->text.empty() ? "" : ".") + part;
        expectSym("(");
        // f(*) sets starArg with no arguments, and f() has none either. DISTINCT or ALL may
        // precede the arguments.
        if (acceptSym("*")) {
            e->starArg = true;
        } else if (!isSym(")")) {
            if (acceptKw("DISTINCT"))
                e->distinct = true;
            else
                acceptKw("ALL");
            do
                e->args.push_back(expr());
            while (acceptSym(","));
        }
        expectSym(")");
        // KEEP and WITHIN after a call are refused, naming the function and the word.
        if (isWord("KEEP") || isWord("WITHIN"))
            fail(e->text + " " + peek().text);
        if (isWord("OVER")) {
            next();
            e->over = window();
        }
        return e;
    }

    // OVER () may be empty. PARTITION BY and ORDER BY are optional and taken in that order, and a
    // ROWS or RANGE frame is refused.
    std::unique_ptr<Window> window()
    {
        auto w = std::make_unique<Window>();
        expectSym("(");
        if (acceptWord("PARTITION")) {
            expectKw("BY");
            do
                w->partitionBy.push_back(expr());
            while (acceptSym(","));
        }
        if (isKw("ORDER"))
            w->orderBy = orderBy();
        if (isWord("ROWS") || isWord("RANGE"))
            fail("a window frame clause");
        expectSym(")");
        return w;
    }
};

} // namespace

// The entry point: it returns the root query of one statement or throws a translation error.
QueryPtr parseQuery(std::string_view sql)
{
    Parser parser(sql);
    return parser.parseStatement();
}

} // namespace oradb::xlate
