#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <span>
#include <string_view>

#include "SectionDescriptor.h"

namespace section {

// A statement written one fragment to a line in a raw string literal that ends
// with a line break: every line becomes the fragment followed by exactly one
// blank, which is how the statements are joined. Blanks inside a line stay.
template <std::size_t N>
struct SqlText {
    char text[N - 1]{};

    consteval SqlText(const char (&lines)[N])
    {
        if (N < 2 || lines[N - 2] != '\n')
            throw "a statement literal must end with a line break";
        for (std::size_t i = 0; i + 1 < N; ++i)
            text[i] = lines[i] == '\n' ? ' ' : lines[i];
    }
    constexpr std::string_view view() const { return {text, N - 1}; }
};

// Texts assembled when the program starts, which costs no compile time
// (texts that share pieces, an all-rows text and its keyed form, the forms
// of one text by version).
// sqlLines is SqlText at run time: a literal written one fragment to a line,
// each line becoming the fragment plus one blank; it throws std::logic_error
// when the literal does not end with a line break. sqlJoin joins texts in
// order.
std::string sqlLines(std::string_view lines);
std::string sqlJoin(std::initializer_list<std::string_view> parts);

// The keyed statement of a literal (as sqlLines takes it) whose keyed row
// indents the select it wraps: "select * from ( ", then every line of
// `lines` but the last `drop` (its ordering), each with `indent` blanks in
// front and one blank behind, then `closing` (") Z where Z.CACHE = :B5") and
// one blank. std::logic_error when no line is left.
std::string keyedLines(std::string_view lines, std::size_t indent, std::size_t drop, std::string_view closing);

// A row-set class's two statements over one select: every row (the select,
// then `orderBy` when it is not empty) and the row of one key (`select * from
// ( <select> ) Z where <keyCondition>`, the condition naming the key columns
// as Z.<column>). `select` ends with its blank (sqlLines); orderBy and
// keyCondition are fragments, each sent followed by one blank.
struct RowSetSql {
    std::string all;
    std::string keyed;
};
RowSetSql rowSetSql(std::string_view select, std::string_view orderBy, std::string_view keyCondition);

// A text assembled fragment by fragment; every fragment is followed by one
// blank, as sqlLines joins a literal's lines.
class SqlBuilder {
public:
    SqlBuilder& operator<<(std::string_view fragment);
    // The items as one fragment each, every one but the last followed by ",".
    SqlBuilder& list(std::span<const std::string> items);
    std::string str() &&;

private:
    std::string m_text;
};

// The pair's two rows of one table side by side: b at the begin snapshot
// (:B3), e at the end snapshot (:B4), both of the pair's database and
// instance. Returned as lines, one condition to a line, for the statement's
// literal around it (sqlLines, keyedLines):
//   from <table> b, <table> e
//   where b.snap_id = :B3
//   and e.snap_id = :B4
//   and b.dbid = :B1
//   and e.dbid = :B1
//   and b.dbid = e.dbid
//   and b.instance_number = :B2
//   and e.instance_number = :B2
//   and b.instance_number = e.instance_number
// spaced as the statement aligns its conditions: `from` and `andLead` lead
// their lines, and each condition's left side is padded with blanks to
// `column` characters from the start of its line (at least one blank) before
// its "= ".
struct PairJoinLayout {
    std::string_view from = "from ";
    std::string_view andLead = "and ";
    std::size_t column = 0;
};
std::string pairJoinLines(std::string_view table, const PairJoinLayout& layout);

// The pair's two snapshots as its statements bind them: a side written for
// one snapshot names it by the bind it is given.
inline constexpr std::string_view kBeginSnapshot = ":B3";
inline constexpr std::string_view kEndSnapshot = ":B4";

// A text written for one snapshot of the pair, made from the bind that names
// that snapshot (kBeginSnapshot or kEndSnapshot) wherever the text names it:
// its begin and end forms differ there and nowhere else, whatever else the
// text holds.
using SnapshotText = std::function<std::string(std::string_view snapshot)>;

// A literal (one fragment to a line, as sqlLines takes it) cut where the
// snapshot's bind stands: `before`, the bind, `after`, joined and then taken
// as sqlLines takes a literal (std::logic_error when `after` does not end
// with a line break).
std::string sqlLinesAt(std::string_view before, std::string_view snapshot, std::string_view after);

// A statement that sets the pair's begin snapshot beside its end snapshot:
// "select", the select list, then the side once for the begin snapshot
// (alias `begin`) and once for the end snapshot (alias `end`), the two met on
// DBID and INSTANCE_NUMBER. selectList is a text (sqlLines, SqlBuilder);
// side gives the text of each snapshot.
std::string beginEndSql(std::string_view selectList, const SnapshotText& side, std::string_view begin = "A",
                        std::string_view end = "B");

// Statements whose texts are assembled when the program starts, for families
// too costly to build at compile time. The table stays constexpr, so that
// StatementNames checks the members at compile time; each row names its text
// with withText, and a getter runs its statement with that text:
//   constexpr Statement kShapes[] = {withText({"getX", {}, Fetch::AllRows}, kXText)};
//   const StatementTexts kStatements{kShapes};      kStatements(S("getX"))
template <std::size_t N>
class StatementTexts {
public:
    explicit StatementTexts(const Statement (&shapes)[N]) : m_shapes(shapes)
    {
        for (std::size_t k = 0; k < N; ++k) {
            m_statements[k] = shapes[k];
            if (shapes[k].text)
                m_statements[k].sql = *shapes[k].text;
        }
    }
    std::span<const Statement> all() const { return m_statements; }
    const Statement& operator()(const Statement& shape) const
    {
        return m_statements[static_cast<std::size_t>(&shape - m_shapes)];
    }

private:
    const Statement (&m_shapes)[N];
    std::array<Statement, N> m_statements{};
};

} // namespace section
