#pragma once

#include <string>
#include <string_view>

// The ranking statements of the "SQL ordered by" sections. The Oracle 11 texts
// share one shape (statement deltas summed over the interval's snapshots, an
// instance total, a ranking layer) and differ by a handful of parameters per
// ordering; the Oracle 10 and 9 texts share one frame (the end snapshot's
// statements paired with the start snapshot's) with per-ordering pieces. Both
// are assembled here from those tables, once, when first asked for.
namespace sqlorderedby {

enum class Ordering {
    Cpu,
    Elapsed,
    Gets,
    Reads,
    Executions,
    ParseCalls,
    SharableMemory,
    VersionCount,
    Cluster,
    IoWait,
};

enum class Kind { Total, Exec, Time };

inline constexpr Ordering kOrderings[] = {Ordering::Cpu,        Ordering::Elapsed,        Ordering::Gets,
                                          Ordering::Reads,      Ordering::Executions,     Ordering::ParseCalls,
                                          Ordering::SharableMemory, Ordering::VersionCount, Ordering::Cluster,
                                          Ordering::IoWait};

// What the getters, the texts and the grids of an ordering share.
struct Ranking {
    Ordering ordering;
    std::string_view name;        // "CPU", "ELAPSED", ...: as the getters and the text members name it
    bool exec;                    // has an EXEC ranking, by the figure per execution
    bool onVersion9;              // Oracle 9 has its texts and its grid
    std::string_view totalField;  // the record field of the instance total, "" where there is none
    std::string_view totalHeader; // the grid header of that total
    std::string_view par;         // the share in per cent a ranked statement passes (the grid's :PAR)
};

inline constexpr Ranking kRankings[] = {
    {Ordering::Cpu, "CPU", true, false, "TOTAL_DB_CPU", "TOTAL_DB_CPU(S)", "1"},
    {Ordering::Elapsed, "ELAPSED", true, false, "TOTAL_DB_TIME", "TOTAL_DB_TIME(S)", "1"},
    {Ordering::Gets, "GETS", true, true, "TOTAL_LOGICAL_READS", "TOTAL_LOGICAL_READS", "1"},
    {Ordering::Reads, "READS", true, true, "TOTAL_PHYSICAL_READS", "TOTAL_PHYSICAL_READS", "1"},
    {Ordering::Executions, "EXECUTIONS", false, true, "TOTAL_EXECUTE_COUNT", "TOTAL_EXECUTE_COUNT", "1"},
    {Ordering::ParseCalls, "PARSE_CALLS", false, true, "TOTAL_PARSE_COUNT", "TOTAL_PARSE_COUNT", "1"},
    {Ordering::SharableMemory, "SHARABLE_MEMORY", false, true, "SHARED_POOL_SIZE", "SHARED_POOL_SIZE", "0"},
    {Ordering::VersionCount, "VERSION_COUNT", false, true, "", "", "0"},
    {Ordering::Cluster, "CLUSTER", true, false, "TOTAL_DB_TIME", "TOTAL_DB_TIME(S)", "0"},
    {Ordering::IoWait, "IO_WAIT", true, false, "TOTAL_DB_TIME", "TOTAL_DB_TIME(S)", "1"},
};

// The row of an ordering.
const Ranking& ranking(Ordering o);

std::string_view orderingName(Ordering o); // ranking(o).name
std::string_view kindName(Kind k);         // "TOTAL", "EXEC", "TIME"

// Whether the ordering has that kind at all (EXEC only where ranking(o).exec).
bool hasKind(Ordering o, Kind k);

// The text that the getter of `o` and `k` runs on the major version `version`
// ("11", "10" or "9", compared exactly), or an empty view where that version
// has none. The texts live as long as the program.
std::string_view statementText(std::string_view version, Ordering o, Kind k);

} // namespace sqlorderedby
