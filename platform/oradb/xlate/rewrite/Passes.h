#pragma once

// The rewrite passes, one row each: the name a test switches it off by, the
// function, whether it may be left out, in the order they run. Nothing else
// lists them: the translation runs the rows in order (Translator.cpp),
// options name a row (Translator.h) and kPassOrder the order the rows must
// keep, each checked when it is compiled.

#include <cstddef>
#include <iterator>
#include <memory>
#include <string_view>

namespace oradb::xlate {

struct Query;
using QueryPtr = std::unique_ptr<Query>;

namespace rewrite {

// A rewrite is a pure function of the tree: it takes the statement and hands
// back the rewritten one, or throws OraError for a form it cannot take.
using Pass = QueryPtr (*)(QueryPtr);

QueryPtr minusToExcept(QueryPtr q);
QueryPtr ratioToReportTotal(QueryPtr q);
QueryPtr outerJoinMarks(QueryPtr q);
QueryPtr rownumToLimit(QueryPtr q);
QueryPtr dropViewOrder(QueryPtr q);
QueryPtr pushKeyConditions(QueryPtr q);
QueryPtr seekKeyBySnapshot(QueryPtr q);
QueryPtr keyedViewFirst(QueryPtr q);
QueryPtr lagOfRowid(QueryPtr q);
QueryPtr boundPeriodStart(QueryPtr q);
QueryPtr oneRowBlocks(QueryPtr q);

struct PassRow {
    std::string_view name;
    Pass run;
    // A speed rewrite: the rows are the same without it, so a test may leave
    // it out. The others make the statement one SQLite can run.
    bool optional;
};

inline constexpr PassRow kPasses[] = {
    {"minusToExcept", minusToExcept, false},
    {"ratioToReportTotal", ratioToReportTotal, true},
    {"outerJoinMarks", outerJoinMarks, false},
    {"rownumToLimit", rownumToLimit, false},
    {"dropViewOrder", dropViewOrder, false},
    {"pushKeyConditions", pushKeyConditions, true},
    {"seekKeyBySnapshot", seekKeyBySnapshot, true},
    {"keyedViewFirst", keyedViewFirst, true},
    {"lagOfRowid", lagOfRowid, true},
    {"boundPeriodStart", boundPeriodStart, true},
    {"oneRowBlocks", oneRowBlocks, true},
};
inline constexpr std::size_t kPassCount = std::size(kPasses);

// The order kPasses must keep: each pair's first pass runs before its
// second, for the reason given. The table is checked against it when it is
// compiled: a row moved against a pair does not compile. Two passes that no
// pair orders, directly or through others, translate every catalogue
// statement alike whichever runs first (PassOrderTest).
struct RunsBefore {
    std::string_view first;
    std::string_view then;
    std::string_view why;
};
inline constexpr RunsBefore kPassOrder[] = {
    {"ratioToReportTotal", "outerJoinMarks", "a window total copies the WHERE clause as written, (+) marks and all,"
                                             " before anything moves"},
    {"outerJoinMarks", "rownumToLimit", "ROWNUM is read from the WHERE that the joins leave"},
    {"rownumToLimit", "dropViewOrder", "a view's order is judged once ROWNUM has become a LIMIT"},
    {"outerJoinMarks", "pushKeyConditions", "key conditions are pushed into views once the joins are settled"},
    {"rownumToLimit", "pushKeyConditions", "and once the row limits are"},
    {"pushKeyConditions", "seekKeyBySnapshot", "a key it brings to a snapshot range is sought snapshot by snapshot"},
    {"pushKeyConditions", "keyedViewFirst", "a view it holds to a key is read before the single rows beside it"},
    {"seekKeyBySnapshot", "keyedViewFirst", "a view it reads snapshot by snapshot reads a join, which keyedViewFirst"
                                            " does not count as one row by its table's key"},
    {"seekKeyBySnapshot", "lagOfRowid", "LAGs of one window take the row before by its rowid once the window's rows"
                                        " are settled"},
    {"pushKeyConditions", "boundPeriodStart", "periods get their derived bound from the WHERE that remains"},
    {"boundPeriodStart", "oneRowBlocks", "other blocks of one row are reordered last, once every condition stands"
                                         " where it will be read"},
    {"keyedViewFirst", "oneRowBlocks", "the same"},
    {"lagOfRowid", "oneRowBlocks", "the same"},
    {"seekKeyBySnapshot", "oneRowBlocks", "the same"},
};

// The row of the pass of that name (kPassCount: none).
consteval std::size_t passIndex(std::string_view name)
{
    for (std::size_t i = 0; i < kPassCount; ++i)
        if (kPasses[i].name == name)
            return i;
    return kPassCount;
}

consteval bool passesInOrder()
{
    for (const RunsBefore& o : kPassOrder)
        if (passIndex(o.first) == kPassCount || passIndex(o.then) == kPassCount
            || passIndex(o.first) >= passIndex(o.then))
            return false;
    return true;
}
static_assert(passesInOrder(), "kPasses runs a pass before one kPassOrder says must run first");

// An optional pass of kPasses, named. A name that is no optional pass's does
// not compile: PassName("lagOfRowld") is an error, not a switch that is never
// read.
class PassName {
public:
    template <std::size_t N>
    consteval PassName(const char (&name)[N]) : m_index(indexOf(std::string_view(name, N - 1)))
    {
    }
    // The row at `index`, which must be an optional pass's (for loops over
    // kPasses).
    static constexpr PassName at(std::size_t index) { return PassName(index, 0); }

    constexpr std::size_t index() const { return m_index; }
    constexpr std::string_view name() const { return kPasses[m_index].name; }

private:
    constexpr PassName(std::size_t index, int) : m_index(index) {}
    static consteval std::size_t indexOf(std::string_view name)
    {
        for (std::size_t i = 0; i < kPassCount; ++i)
            if (kPasses[i].name == name && kPasses[i].optional)
                return i;
        throw "no optional rewrite pass has this name";
    }
    std::size_t m_index;
};

} // namespace rewrite
} // namespace oradb::xlate
