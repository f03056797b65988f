#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "SectionDescriptor.h"

// A single-row section as one table: each metric is one row holding its grid
// label, the getter that fetches it and its value cells, each cell a record
// field with the SQL expression that computes it. The record, the statements,
// the getALL order, the grid rows and their series all come from the table:
//
//   static constexpr section::Metric kMetrics[] = {
//       section::metric("Flushes", "getFLUSHES", "e.flushes - b.flushes"),
//       section::metric("CPUs:", "getCPUS", {{"CPUS_START", "a.VALUE"}, {"CPUS_END", "b.VALUE"}}),
//   };
//   static constexpr auto kRecord = section::recordOf<section::fieldCount(kMetrics)>(kMetrics);
//
// and in the class's .cpp, its statements, each text made from its row:
//   const section::MetricStatements kStatements{clsX::kMetrics, [](const section::Metric& m) {
//       return section::selectFrom(m, kFrom); }};
namespace section {

// What a row's statement reads besides its cells, one type per kind and one
// meaning per kind. A class's text function takes its rows' sources as the
// kind it expects (Source::as<Kind>()); a row given another kind throws
// std::logic_error when its texts are made, as the program starts.

// The text after the select list: FROM, WHERE and the rest, written one
// fragment to a line (as sqlLines takes it).
struct FromClause {
    std::string_view text;
};
// A select written for one snapshot of the pair, one fragment to a line, cut
// where the snapshot's bind stands (sqlLinesAt): written with :B3 for the
// begin snapshot and with :B4 for the end (beginEndSql).
struct SnapshotSide {
    std::string_view before;
    std::string_view after;
};
// The one snapshot a row's values describe: the pair's begin (:B3) or end
// (:B4) snapshot.
enum class Snapshot : unsigned char { Begin, End };
// The statistic whose value the class's one statement shape reads for the
// row (a STATS$OSSTAT name).
struct Statistic {
    std::string_view name;
};
// The instance parameter whose value the class's one statement shape reads
// for the row (a STATS$PARAMETER name).
struct Parameter {
    std::string_view name;
};
// The class's named one-row inputs the statement crosses, in order, names
// separated by one blank: names the class's own input table gives.
struct Inputs {
    std::string_view names;
};
// The total a row's bucket cells are shares of and the prefix of those bucket
// columns ("pins" over "pin": PIN1, PIN10, ...).
struct BucketColumns {
    std::string_view total;
    std::string_view prefix;
};

class Source {
public:
    enum class Kind : unsigned char { None, FromClause, SnapshotSide, Snapshot, Statistic, Parameter, Inputs, BucketColumns };

    constexpr Source() = default;
    constexpr Source(FromClause s) : m_kind(Kind::FromClause), m_text(s.text) {}
    constexpr Source(SnapshotSide s) : m_kind(Kind::SnapshotSide), m_text(s.before), m_second(s.after) {}
    constexpr Source(Snapshot s) : m_kind(Kind::Snapshot), m_snapshot(s) {}
    constexpr Source(Statistic s) : m_kind(Kind::Statistic), m_text(s.name) {}
    constexpr Source(Parameter s) : m_kind(Kind::Parameter), m_text(s.name) {}
    constexpr Source(Inputs s) : m_kind(Kind::Inputs), m_text(s.names) {}
    constexpr Source(BucketColumns s) : m_kind(Kind::BucketColumns), m_text(s.total), m_second(s.prefix) {}

    constexpr Kind kind() const { return m_kind; }
    template <class K>
    constexpr bool is() const { return m_kind == kindOf<K>(); }

    // The source as kind K; std::logic_error when it is of another kind.
    template <class K>
    constexpr K as() const
    {
        if (!is<K>())
            throw std::logic_error("a row's source read as a kind it is not");
        if constexpr (std::is_same_v<K, Snapshot>)
            return m_snapshot;
        else if constexpr (std::is_same_v<K, BucketColumns> || std::is_same_v<K, SnapshotSide>)
            return K{m_text, m_second};
        else
            return K{m_text};
    }

private:
    template <class K>
    static constexpr Kind kindOf()
    {
        if constexpr (std::is_same_v<K, FromClause>) return Kind::FromClause;
        else if constexpr (std::is_same_v<K, SnapshotSide>) return Kind::SnapshotSide;
        else if constexpr (std::is_same_v<K, Snapshot>) return Kind::Snapshot;
        else if constexpr (std::is_same_v<K, Statistic>) return Kind::Statistic;
        else if constexpr (std::is_same_v<K, Parameter>) return Kind::Parameter;
        else if constexpr (std::is_same_v<K, Inputs>) return Kind::Inputs;
        else if constexpr (std::is_same_v<K, BucketColumns>) return Kind::BucketColumns;
        else static_assert(sizeof(K) == 0, "not a kind of source");
    }

    Kind m_kind = Kind::None;
    std::string_view m_text = {};
    std::string_view m_second = {};
    Snapshot m_snapshot = Snapshot::Begin;
};

// A cell that is a rate: the growth of its row's first input over the pair
// per elapsed second, per transaction, per execution or per user call (a
// blank where that did not grow). It carries no SQL of its own: its class
// writes every rate with one expression.
enum class Per : unsigned char { None, Second, Transaction, Execution, Call };

// One value cell: the record field it fills (the alias of its result column)
// and the SQL expression that computes it, or the rate it is. An empty cell
// leaves its grid column blank.
struct Cell {
    std::string_view field;
    std::string_view sql = {};
    // Where the cell has a getter of its own, the inputs its statement
    // crosses when they differ from the row's.
    Inputs inputs = {};
    Per per = Per::None;
    bool pointInTime = false;
};

// A rate cell (see Per).
consteval Cell rate(std::string_view field, Per per)
{
    Cell c{field};
    c.per = per;
    return c;
}

inline constexpr std::size_t kMaxCells = 8;

// The major versions a row is offered on, as bits.
inline constexpr unsigned kOn9 = 1, kOn10 = 2, kOn11 = 4, kOnAll = kOn9 | kOn10 | kOn11;

// The bit of a major version ("9", "10", "11"); 0 for any other.
constexpr unsigned versionBit(std::string_view version)
{
    return version == "9" ? kOn9 : version == "10" ? kOn10 : version == "11" ? kOn11 : 0;
}

struct Metric {
    std::string_view label;  // the grid row's label
    // The getter that fetches every cell, "getFLUSHES" (named in its failure
    // message); empty: each cell has a getter of its own, get<FIELD>.
    std::string_view member;
    std::array<Cell, kMaxCells> cells{};
    // What the row's statement reads besides its cells, as its class's text
    // function takes it (see Source).
    Source source = {};
    Fetch fetch = Fetch::Metric;
    bool restartTest = true;
    // The versions whose grid shows the row and whose getALL runs it.
    unsigned versions = kOnAll;
    // The forms of the row's text, each tagged by the major version it was
    // written for ("10 9"): a version runs the form of its own number, else
    // the form of the highest number below it. Empty: one text for every
    // version. The text function sees the form being written in `form`.
    std::string_view formTags = {};
    std::string_view form = {};

    // The same row, offered on those versions only.
    constexpr Metric on(unsigned bits) const
    {
        Metric m = *this;
        m.versions = bits;
        return m;
    }
    // The same row with one text per form.
    constexpr Metric forms(std::string_view tags) const
    {
        Metric m = *this;
        m.formTags = tags;
        return m;
    }
    // The same row reading that source.
    constexpr Metric reads(Source what) const
    {
        Metric m = *this;
        m.source = what;
        return m;
    }
    // The same row, its fields emptied when the statement finds no record.
    constexpr Metric checked() const
    {
        Metric m = *this;
        m.fetch = Fetch::MetricChecked;
        return m;
    }
    // The same row for values that describe one snapshot: no "DB RESTART" skip.
    constexpr Metric pointInTime() const
    {
        Metric m = *this;
        m.restartTest = false;
        for (Cell& c : m.cells)
            c.pointInTime = !c.field.empty();
        return m;
    }
};

// A metric of one cell whose field is the getter's name without "get":
// metric("Flushes", "getFLUSHES", "e.flushes - b.flushes") fills FLUSHES.
consteval Metric metric(std::string_view label, std::string_view member, std::string_view sql)
{
    if (!member.starts_with("get") || member.size() == 3)
        throw "a getter is named get<FIELD>";
    Metric m{label, member};
    m.cells[0] = Cell{member.substr(3), sql};
    return m;
}

// A metric of several cells, in the order of the grid's value columns.
consteval Metric metric(std::string_view label, std::string_view member, std::initializer_list<Cell> cells)
{
    if (cells.size() > kMaxCells)
        throw "too many cells";
    Metric m{label, member};
    std::size_t i = 0;
    for (const Cell& c : cells)
        m.cells[i++] = c;
    return m;
}

// A row whose cells each have a getter of their own, get<FIELD>, run in the
// cells' order: metricPerCell("Blocks:", {{"BLOCKS_SEC", "..."}, {"BLOCKS_TRAN", "..."}}).
consteval Metric metricPerCell(std::string_view label, std::initializer_list<Cell> cells)
{
    return metric(label, {}, cells);
}

template <std::size_t N>
consteval std::size_t fieldCount(const Metric (&table)[N])
{
    std::size_t n = 0;
    for (const Metric& m : table)
        for (const Cell& c : m.cells)
            n += c.field.empty() ? 0 : 1;
    return n;
}

// The record: every cell's field, row by row, left to right. Does not build
// when a field is named twice or a row has no field.
template <std::size_t K, std::size_t N>
consteval std::array<FieldDef, K> recordOf(const Metric (&table)[N])
{
    std::array<FieldDef, K> out{};
    std::size_t n = 0;
    for (const Metric& m : table) {
        bool any = false;
        for (const Cell& c : m.cells)
            any = any || !c.field.empty();
        if (!any)
            throw "a row without a field";
        for (const Cell& c : m.cells) {
            if (c.field.empty())
                continue;
            for (std::size_t k = 0; k < n; ++k)
                if (out[k].name == c.field)
                    throw "a field named twice";
            out[n++] = FieldDef{c.field, c.pointInTime};
        }
    }
    return out;
}

// The getters a row runs, in order: its own, or each cell's get<FIELD>.
std::vector<std::string> gettersOf(const Metric& m);

// One column of a row-set section: its grid header and the record field
// (the alias in the select) it shows.
struct Column {
    std::string_view header;
    std::string_view field;
};

// The record of a row-set section: its columns' fields in order. Does not
// build when a field is named twice.
template <std::size_t N>
consteval std::array<FieldDef, N> recordOf(const Column (&columns)[N])
{
    std::array<FieldDef, N> out{};
    for (std::size_t i = 0; i < N; ++i) {
        if (columns[i].field.empty() || columns[i].header.empty())
            throw "a column without its header or its field";
        for (std::size_t k = 0; k < i; ++k)
            if (out[k].name == columns[i].field)
                throw "a field named twice";
        out[i] = FieldDef{columns[i].field};
    }
    return out;
}

// The record of a row-set section whose statement returns fields it does
// not show (the marker or the total that orders its rows): its columns'
// fields in order, then those, in the statement's order. Does not build when
// a field is named twice.
template <std::size_t N, std::size_t M>
consteval std::array<FieldDef, N + M> recordOf(const Column (&columns)[N], const std::string_view (&recordOnly)[M])
{
    const std::array<FieldDef, N> shown = recordOf(columns);
    std::array<FieldDef, N + M> out{};
    for (std::size_t i = 0; i < N; ++i)
        out[i] = shown[i];
    for (std::size_t i = 0; i < M; ++i) {
        if (recordOnly[i].empty())
            throw "a record field without its name";
        for (std::size_t k = 0; k < N + i; ++k)
            if (out[k].name == recordOnly[i])
                throw "a field named twice";
        out[N + i] = FieldDef{recordOnly[i]};
    }
    return out;
}

// The same columns with the header of `field`'s column replaced: a version
// that heads a column otherwise. Does not build when no column shows it.
template <std::size_t N>
consteval std::array<Column, N> withHeader(std::array<Column, N> columns, std::string_view field,
                                           std::string_view header)
{
    for (Column& c : columns)
        if (c.field == field) {
            c.header = header;
            return columns;
        }
    throw "no column shows the field";
}

// The same columns with the columns of two fields changing places: a grid
// that shows them in the other order. Does not build unless both are shown.
template <std::size_t N>
consteval std::array<Column, N> swapped(std::array<Column, N> columns, std::string_view a, std::string_view b)
{
    std::size_t ia = N, ib = N;
    for (std::size_t i = 0; i < N; ++i) {
        if (columns[i].field == a)
            ia = i;
        if (columns[i].field == b)
            ib = i;
    }
    if (ia == N || ib == N)
        throw "no column shows the field";
    const Column c = columns[ia];
    columns[ia] = columns[ib];
    columns[ib] = c;
    return columns;
}

// The columns but the one of `field`, in order: a version's grid that lacks
// one column. Does not build when no column shows that field.
template <std::size_t N>
consteval std::array<Column, N - 1> columnsWithout(const Column (&columns)[N], std::string_view field)
{
    std::array<Column, N - 1> out{};
    std::size_t n = 0;
    for (const Column& c : columns) {
        if (c.field == field)
            continue;
        if (n == N - 1)
            throw "no column shows the field";
        out[n++] = c;
    }
    return out;
}

// The same, from columns that already lack others (a version's grid that
// lacks two columns: columnsWithout(columnsWithout(kColumns, "A"), "B")).
template <std::size_t N>
consteval std::array<Column, N - 1> columnsWithout(const std::array<Column, N>& columns, std::string_view field)
{
    Column plain[N]{};
    for (std::size_t i = 0; i < N; ++i)
        plain[i] = columns[i];
    return columnsWithout(plain, field);
}

// The fields of the columns, in order (the columns a statement fills).
template <std::size_t N>
consteval std::array<std::string_view, N> fieldsOf(const std::array<Column, N>& columns)
{
    std::array<std::string_view, N> out{};
    for (std::size_t i = 0; i < N; ++i)
        out[i] = columns[i].field;
    return out;
}

template <std::size_t N>
consteval std::array<std::string_view, N> fieldsOf(const Column (&columns)[N])
{
    std::array<std::string_view, N> out{};
    for (std::size_t i = 0; i < N; ++i)
        out[i] = columns[i].field;
    return out;
}

// The record of a class whose getters fill several grids, each of its own
// columns: every field of the tables in order, a field several grids show
// once. Does not build unless the tables hold K fields.
template <std::size_t K, std::size_t... N>
consteval std::array<FieldDef, K> sharedRecord(const Column (&... tables)[N])
{
    std::array<FieldDef, K> out{};
    std::size_t n = 0;
    auto add = [&](std::span<const Column> table) {
        for (const Column& c : table) {
            if (c.field.empty() || c.header.empty())
                throw "a column without its header or its field";
            bool known = false;
            for (std::size_t k = 0; k < n; ++k)
                known = known || out[k].name == c.field;
            if (known)
                continue;
            if (n == K)
                throw "more fields than the record holds";
            out[n++] = FieldDef{c.field};
        }
    };
    (add(tables), ...);
    if (n != K)
        throw "fewer fields than the record holds";
    return out;
}

// The same record with every field describing one snapshot (no "DB
// RESTART" blank).
template <std::size_t N>
consteval std::array<FieldDef, N> pointInTime(std::array<FieldDef, N> record)
{
    for (FieldDef& f : record)
        f.pointInTime = true;
    return record;
}

// The same record with the fields of `columns` describing one snapshot (the
// grid of a class whose other grid shows the pair's change). Does not build
// when the record lacks one of them.
template <std::size_t N>
consteval std::array<FieldDef, N> pointInTime(std::array<FieldDef, N> record, std::span<const Column> columns)
{
    for (const Column& c : columns) {
        bool found = false;
        for (FieldDef& f : record)
            if (f.name == c.field)
                found = f.pointInTime = true;
        if (!found)
            throw "a column the record lacks";
    }
    return record;
}

// The names of a blank-separated list ("10 9", "VALUE BUSY_TIME"), in order.
std::vector<std::string_view> namesOf(std::string_view blankSeparated);

// "expr AS FIELD, expr AS FIELD ": the row's cells as a select list, each
// followed by ", " but the last, which is followed by one blank. Throws
// std::logic_error for a rate cell.
std::string selectList(const Metric& m);
// "select <selectList> <from>".
std::string selectFrom(const Metric& m, std::string_view from);

// A table's statements in the table's order: one per row (and form),
// or one per cell for a row whose cells have getters of their own (its text
// made from the row with that cell alone, and the cell's inputs where it
// has one). Each text is made by `text` when
// the program starts. Throws std::logic_error for a getter named twice or a
// text that is empty.
class MetricStatements {
public:
    MetricStatements(std::span<const Metric> table, const std::function<std::string(const Metric&)>& text);
    MetricStatements(const MetricStatements&) = delete;
    MetricStatements& operator=(const MetricStatements&) = delete;
    std::span<const Statement> all() const { return m_statements; }

private:
    std::vector<std::string> m_members;
    std::vector<std::string> m_texts;
    std::vector<std::vector<std::string_view>> m_columns;
    std::vector<Statement> m_statements;
};

} // namespace section
