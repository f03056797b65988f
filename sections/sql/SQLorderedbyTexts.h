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

// "CPU", "ELAPSED", ..., "IO_WAIT": the ordering as the getters and the text
// members name it.
std::string_view orderingName(Ordering o);
std::string_view kindName(Kind k); // "TOTAL", "EXEC", "TIME"

// Whether the ordering has that kind at all (EXEC only for CPU, Elapsed,
// Gets, Reads, Cluster and I/O Wait).
bool hasKind(Ordering o, Kind k);

// The text that the getter of `o` and `k` runs on the major version `version`
// ("11", "10" or "9", compared exactly), or an empty view where that version
// has none. The texts live as long as the program.
std::string_view statementText(std::string_view version, Ordering o, Kind k);

} // namespace sqlorderedby
