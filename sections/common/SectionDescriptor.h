#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/oradb/OraDatabase.h"

// What a section data class is, as data: its bind parameters, its row record,
// and its statements with the fields each one fills. SectionData runs them.
namespace section {

// One field of the row record; its name is the SQL column alias and the
// property name. A point-in-time field describes one snapshot, so it is shown
// for a "DB RESTART" pair too.
struct FieldDef {
    std::string_view name;
    bool pointInTime = false;
};

// How a statement's result lands in the row store.
enum class Fetch {
    Metric,        // single-row getter: its columns from the first record into the current row; no record test
    MetricChecked, // the same, but an empty result leaves its fields ""
    AllRows,       // _ALL getter: one row per record
    KeyedRow,      // _COL getter: exactly one row, the first record or empty
    Scalar,        // a computed bind value: the first column of the first record
};

struct Statement {
    std::string_view member; // the member that runs it, named in its failure message
    std::string_view sql;
    Fetch fetch;
    // The aliases it copies, each a field of the record; empty: every field.
    std::span<const std::string_view> columns = {};
    // False where the values describe one snapshot: no "DB RESTART" skip.
    bool restartTest = true;
    // Tells apart the texts one member runs by version ("9", "10", "11").
    std::string_view form = {};
    // A text assembled when the program starts, in place of `sql` (see withText).
    const std::string* text = nullptr;
};

// A statement whose text is assembled when the program starts, written in one
// row with that text: withText({"getX_ALL", {}, Fetch::AllRows}, kAllText).
// The text must be a namespace-scope string of the same file, defined before
// the table; StatementTexts makes it the statement's `sql`.
constexpr Statement withText(Statement shape, const std::string& text)
{
    shape.text = &text;
    return shape;
}

// A computed bind parameter's value comes from the class's computeBind.
enum class BindSource { Key, Computed };

struct BindParam {
    std::string_view name;
    int serverType; // oradb::ORATYPE_NUMBER or ORATYPE_VARCHAR2
    BindSource source = BindSource::Key;
    int direction = oradb::ORAPARM_INPUT;
    // A computed parameter whose statement is not "get" + its name ("bs",
    // valued by getBLOCK_SIZE) names that statement's member here.
    std::string_view computedBy = {};
};

// The kind of class: a single-row class appends its row in setBAIND_VALUE and
// its getters fill it; a row-set class's getters append the rows.
enum class Kind { SingleRow, RowSet };

struct ClassDescriptor {
    std::string_view name; // "clsLoadProfile": the prefix of every failure message
    Kind kind;
    std::span<const BindParam> binds;
    std::span<const FieldDef> record;
    std::span<const Statement> statements; // every SQL text the class owns
};

// B1 to B4, NUMBER: DBID, INSTANCE_NUMBER, start and end SNAP_ID of the pair.
inline constexpr BindParam kPairBinds[] = {
    {"B1", oradb::ORATYPE_NUMBER},
    {"B2", oradb::ORATYPE_NUMBER},
    {"B3", oradb::ORATYPE_NUMBER},
    {"B4", oradb::ORATYPE_NUMBER},
};

// Compile-time lookups, so that a misspelt field or member does not build.
consteval int fieldIndex(std::span<const FieldDef> record, std::string_view name)
{
    for (std::size_t i = 0; i < record.size(); ++i)
        if (record[i].name == name)
            return static_cast<int>(i);
    throw "no such field in the record";
}

// The statement that values a computed bind parameter: the Scalar statement
// of the member the parameter names (computedBy), else of the member "get" +
// the parameter's name in upper case ("getTRAN" for TRAN and for tran). None
// when the class has no such member.
constexpr const Statement* computingStatement(const ClassDescriptor& cls, std::string_view bindName)
{
    for (const BindParam& p : cls.binds) {
        if (p.name != bindName || p.computedBy.empty())
            continue;
        for (const Statement& s : cls.statements)
            if (s.fetch == Fetch::Scalar && s.member == p.computedBy)
                return &s;
        return nullptr;
    }
    constexpr std::string_view prefix = "get";
    for (const Statement& s : cls.statements) {
        if (s.fetch != Fetch::Scalar || s.member.size() != prefix.size() + bindName.size() ||
            s.member.substr(0, prefix.size()) != prefix)
            continue;
        bool same = true;
        for (std::size_t i = 0; i < bindName.size() && same; ++i) {
            char c = bindName[i];
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
            same = s.member[prefix.size() + i] == c;
        }
        if (same)
            return &s;
    }
    return nullptr;
}

consteval const Statement& statementOf(std::span<const Statement> statements, std::string_view member,
                                       std::string_view form = {})
{
    for (const Statement& s : statements)
        if (s.member == member && s.form == form)
            return s;
    throw "no statement for that member";
}

// What an aggregate whose members are named at every use starts with: it
// takes no value, so the positional form {a, b, c} does not build, and a
// designated initialiser, whose designators must keep the declaration's
// order, names each member in turn. Only Owner makes one.
template <class Owner>
class NamedOnly {
    constexpr NamedOnly() = default;
    friend Owner;
};

// A value that depends on the major version: one for "9", one for "10", one
// for "11"; any other version has none. Written with each version named,
//   ByVersion<const ListLayout*>{.v9 = &kList9, .v10 = &kList, .v11 = &kList}
// a version left out holding T{} (a null layout: none on that version).
template <class T>
struct ByVersion {
    [[no_unique_address]] NamedOnly<ByVersion> named = {};
    T v9{}, v10{}, v11{};

    // The same value for every version.
    static constexpr ByVersion all(T v) { return {.v9 = v, .v10 = v, .v11 = v}; }

    constexpr const T* find(std::string_view version) const
    {
        if (version == "9")
            return &v9;
        if (version == "10")
            return &v10;
        if (version == "11")
            return &v11;
        return nullptr;
    }
};

// The same lookups bound to one class, so that each file names its own
// fields and statements in a word:
//   constexpr section::FieldNames F{clsLoadProfile::kRecord};     F("REDO_SIZE_S")
//   constexpr section::StatementNames S{kStatements};              S("getREDO_SIZE")
struct FieldNames {
    std::span<const FieldDef> record;
    consteval int operator()(std::string_view name) const { return fieldIndex(record, name); }
};

struct StatementNames {
    std::span<const Statement> statements;
    consteval const Statement& operator()(std::string_view member, std::string_view form = {}) const
    {
        return statementOf(statements, member, form);
    }
};

} // namespace section
