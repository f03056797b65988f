#pragma once

#include <memory>
#include <string>
#include <vector>

namespace oradb::xlate {

struct Query;
struct Expr;
using ExprPtr = std::unique_ptr<Expr>;
using QueryPtr = std::unique_ptr<Query>;

struct Pos {
    int line = 1;
    int column = 1;
};

enum class ExprKind {
    Number,     // text: the literal as written
    String,     // text: the value ('' never reaches the tree: it is Null)
    Null,
    Bind,       // text: upper-case name
    Column,     // qualifier.text, outerMark for (+)
    Star,       // qualifier.* or *
    Rownum,
    Unary,      // unOp, args[0]
    Binary,     // binOp, args[0], args[1]
    Function,   // text: upper-case name (package.name), args; over for analytic use
    Case,       // hasOperand: args[0] is the operand; then WHEN/THEN pairs; hasElse: last arg
    Subquery,   // scalar subquery
    Exists,     // query
    InList,     // args[0] IN (args[1..]), negated
    InSubquery, // args[0] IN (query), negated
    Between,    // args[0] BETWEEN args[1] AND args[2], negated
    Like,       // args[0] LIKE args[1] [ESCAPE args[2]], negated
    IsNull,     // args[0] IS [NOT] NULL
};

enum class BinOp { Add, Sub, Mul, Div, Concat, Eq, Ne, Lt, Le, Gt, Ge, And, Or };
enum class UnOp { Neg, Plus, Not };

struct OrderItem {
    ExprPtr expr;
    bool desc = false;
    enum class Nulls { Default, First, Last } nulls = Nulls::Default;
};

struct Window {
    std::vector<ExprPtr> partitionBy;
    std::vector<OrderItem> orderBy;
};

struct Expr {
    ExprKind kind;
    Pos pos;
    std::string text;
    std::string qualifier;
    BinOp binOp = BinOp::Add;
    UnOp unOp = UnOp::Neg;
    bool outerMark = false;
    bool negated = false;
    bool distinct = false;
    bool starArg = false;
    bool hasOperand = false;
    bool hasElse = false;
    std::vector<ExprPtr> args;
    std::unique_ptr<Window> over;
    QueryPtr query;
    std::string sourceText; // as written, for the name of an unaliased select item
    // A comparison a rewrite added, which SQLite's planner is to weigh as
    // filtering little (see rewrite/PushKeyConditions.cpp); same value.
    bool unselective = false;

    Expr(ExprKind k, Pos p) : kind(k), pos(p) {}
    // Trees can be as deep as the parser allows: they are freed without
    // recursion (the children wait in a per-thread list).
    ~Expr();
    Expr(Expr&&) = default;
    Expr& operator=(Expr&&) = default;
};

struct SelectItem {
    ExprPtr expr;
    std::string alias;   // upper case unless quoted; empty when none was written
    bool hidden = false; // added by a rewrite, never part of a * expansion
};

enum class FromKind { Table, Subquery, Join, Pivot };
enum class JoinType { Inner, Left, Right, Full, Cross };

struct FromItem {
    FromKind kind;
    Pos pos;
    std::string table; // Table: upper-case name (schema dropped)
    std::string alias;
    QueryPtr query;    // Subquery
    JoinType joinType = JoinType::Inner;
    std::unique_ptr<FromItem> left, right; // Join; Pivot: left is the source
    ExprPtr on;
    ExprPtr pivotAggregate;           // Pivot: sum(value)
    std::string pivotFor;             // Pivot: the FOR column
    std::vector<SelectItem> pivotIn;  // Pivot: value AS alias

    FromItem(FromKind k, Pos p) : kind(k), pos(p) {}
    ~FromItem();
    FromItem(FromItem&&) = default;
    FromItem& operator=(FromItem&&) = default;
};
using FromPtr = std::unique_ptr<FromItem>;

// A ROWNUM cut turned into LIMIT: the row count is `count`, read through
// the Oracle rule of `op` (<=, < or =).
struct RowLimit {
    ExprPtr bound;
    BinOp op = BinOp::Le;
};

struct Block {
    Pos pos;
    bool distinct = false;
    std::vector<SelectItem> items;
    std::vector<FromPtr> from;
    ExprPtr where;
    std::vector<ExprPtr> groupBy;
    ExprPtr having;
    std::vector<OrderItem> orderBy;
    std::unique_ptr<RowLimit> limit;
};

enum class SetOp { None, Union, UnionAll, Minus, Except, Intersect };

struct CommonTable {
    std::string name;
    QueryPtr query;
};

struct Query {
    Pos pos;
    std::vector<CommonTable> with;
    SetOp op = SetOp::None;
    std::unique_ptr<Block> block; // op == None
    QueryPtr left, right;         // set operation
    std::vector<OrderItem> orderBy; // of a set operation

    Query() = default;
    ~Query();
    Query(Query&&) = default;
    Query& operator=(Query&&) = default;
};

// Indented outline of the tree, one node per line, for failing tests.
std::string dumpTree(const Query& q);

} // namespace oradb::xlate
