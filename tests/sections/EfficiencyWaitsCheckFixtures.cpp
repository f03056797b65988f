// The rows the catalogue-wide checks need for the instance efficiency, CPU,
// time model, memory and wait event sections: two intervals with figures of
// their own, every row of a section different from the others.
#include <string>
#include <vector>

#include "SectionFixtures.h"
#include "SectionTestSupport.h"

namespace {

using fixture::FixtureRepository;
using sectiontest::kCheckSnaps;

using Col = std::pair<std::string, fixture::Value>;

// A row of a snapshot of the checked instance.
template <class... Cols>
void row(FixtureRepository& fx, const char* table, long long snap, Cols... columns)
{
    fx.insert(table, {Col{"SNAP_ID", snap}, Col{"DBID", 1LL}, Col{"INSTANCE_NUMBER", 1LL}, columns...});
}

// A counter that grows by a different step in each interval: s is 0, 1, 2.
long long grown(long long base, long long step, int s) { return base + step * s + step * s * s; }

void sysstats(FixtureRepository& fx, const std::vector<std::string>& names)
{
    for (int s = 0; s < 3; ++s)
        for (std::size_t k = 0; k < names.size(); ++k)
            sectiontest::sysstat(fx, kCheckSnaps[s], names[k], grown(1000 * (k + 1), 37 * (k + 3), s));
}

void osstats(FixtureRepository& fx, const std::vector<std::string>& names)
{
    for (std::size_t k = 0; k < names.size(); ++k)
        fx.insert("STATS$OSSTATNAME", {{"OSSTAT_ID", static_cast<long long>(k)}, {"STAT_NAME", names[k]}});
    for (int s = 0; s < 3; ++s)
        for (std::size_t k = 0; k < names.size(); ++k)
            row(fx, "STATS$OSSTAT", kCheckSnaps[s],
                Col{"OSSTAT_ID", static_cast<long long>(k)}, Col{"VALUE", grown(5000 * (k + 1), 113 * (k + 1), s)});
}

void timeModel(FixtureRepository& fx, const std::vector<std::string>& names)
{
    for (std::size_t k = 0; k < names.size(); ++k)
        fx.insert("STATS$TIME_MODEL_STATNAME", {{"STAT_ID", static_cast<long long>(k + 1)}, {"STAT_NAME", names[k]}});
    for (int s = 0; s < 3; ++s)
        for (std::size_t k = 0; k < names.size(); ++k)
            row(fx, "STATS$SYS_TIME_MODEL", kCheckSnaps[s],
                Col{"STAT_ID", static_cast<long long>(k + 1)}, Col{"VALUE", grown(1000000 * (k + 1), 700000 * (k + 2), s)});
}

// Events of the wait sections, with foreground columns and event ids.
void events(FixtureRepository& fx, const char* table, bool foreground)
{
    const char* names[] = {"db file sequential read", "log file sync", "latch free", "SQL*Net message from client",
                           "rdbms ipc message"};
    for (int s = 0; s < 3; ++s)
        for (long long k = 0; k < 5; ++k) {
            const long long waits = grown(100 * (k + 1), 11 * (k + 2), s);
            const long long micro = grown(1000000 * (k + 1), 90000 * (k + 2), s);
            if (foreground)
                fx.insert(table, {{"SNAP_ID", kCheckSnaps[s]}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL},
                                  {"EVENT", names[k]}, {"TOTAL_WAITS", waits}, {"TOTAL_TIMEOUTS", k * s},
                                  {"TIME_WAITED_MICRO", micro}, {"TOTAL_WAITS_FG", waits - 3 * k},
                                  {"TOTAL_TIMEOUTS_FG", k * s}, {"TIME_WAITED_MICRO_FG", micro - 1000 * k},
                                  {"EVENT_ID", k + 1}});
            else
                fx.insert(table, {{"SNAP_ID", kCheckSnaps[s]}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL},
                                  {"EVENT", names[k]}, {"TOTAL_WAITS", waits}, {"TOTAL_TIMEOUTS", k * s},
                                  {"TIME_WAITED_MICRO", micro}});
        }
}

void waitContext(FixtureRepository& fx)
{
    events(fx, "STATS$SYSTEM_EVENT", true);
    sysstats(fx, {"CPU used by this session", "user commits", "user rollbacks"});
    for (int s = 0; s < 3; ++s)
        row(fx, "STATS$PARAMETER", kCheckSnaps[s], Col{"NAME", "timed_statistics"}, Col{"VALUE", "TRUE"});
}

const sectiontest::SectionFixture kInstanceEfficiency{"Instance Efficiency", [](FixtureRepository& fx,
                                                                                 const std::string&) {
    sysstats(fx, {"consistent gets from cache", "db block gets from cache", "session logical reads",
                  "redo log space requests", "redo entries", "physical reads cache", "physical reads",
                  "physical reads direct", "physical reads direct (lob)", "sorts (memory)", "sorts (disk)",
                  "parse count (hard)", "parse count (total)", "execute count", "parse time cpu",
                  "parse time elapsed", "CPU used by this session"});
    for (int s = 0; s < 3; ++s) {
        const long long id = kCheckSnaps[s];
        row(fx, "STATS$WAITSTAT", id, Col{"CLASS", "data block"}, Col{"WAIT_COUNT", grown(10, 3, s)}, Col{"TIME", 5LL});
        row(fx, "STATS$LIBRARYCACHE", id, Col{"NAMESPACE", "SQL AREA"}, Col{"PINS", grown(1000, 90, s)},
                                           Col{"PINHITS", grown(900, 80, s)});
        row(fx, "STATS$LATCH", id, Col{"NAME", "shared pool"}, Col{"LATCH#", 1LL}, Col{"GETS", grown(5000, 400, s)},
                                    Col{"MISSES", grown(5, 2, s)});
        row(fx, "STATS$SGASTAT", id, Col{"POOL", "shared pool"}, Col{"NAME", "free memory"}, Col{"BYTES", 20000000LL - 1000 * s});
        row(fx, "STATS$SGASTAT", id, Col{"POOL", "shared pool"}, Col{"NAME", "library cache"}, Col{"BYTES", 30000000LL});
        row(fx, "STATS$PARAMETER", id, Col{"NAME", "__shared_pool_size"}, Col{"VALUE", std::to_string(80000000 + 5000 * s)});
        row(fx, "STATS$SQL_STATISTICS", id, Col{"TOTAL_SQL", 400LL + 10 * s}, Col{"SINGLE_USE_SQL", 100LL + s},
                                             Col{"TOTAL_SQL_MEM", 1000000LL + 7 * s}, Col{"SINGLE_USE_SQL_MEM", 300000LL});
        row(fx, "STATS$SQL_WORKAREA_HISTOGRAM", id, Col{"LOW_OPTIMAL_SIZE", 0LL}, Col{"HIGH_OPTIMAL_SIZE", 1024LL},
                                                     Col{"OPTIMAL_EXECUTIONS", grown(100, 9, s)},
                                                     Col{"TOTAL_EXECUTIONS", grown(100, 10, s)});
    }
}};

const sectiontest::SectionFixture kHostCpu{"Host CPU", [](FixtureRepository& fx, const std::string&) {
    osstats(fx, {"NUM_CPUS", "LOAD", "IDLE_TIME", "BUSY_TIME", "USER_TIME", "SYS_TIME", "IOWAIT_TIME",
                 "OS_CPU_WAIT_TIME"});
}};

const sectiontest::SectionFixture kInstanceCpu{"Instance CPU", [](FixtureRepository& fx, const std::string&) {
    timeModel(fx, {"DB CPU", "background cpu time", "DB time"});
    osstats(fx, {"BUSY_TIME", "IDLE_TIME", "RSRC_MGR_CPU_WAIT_TIME"});
}};

const sectiontest::SectionFixture kMemory{"Memory Statistics", [](FixtureRepository& fx, const std::string&) {
    osstats(fx, {"PHYSICAL_MEMORY_BYTES"});
    for (int s = 0; s < 3; ++s) {
        row(fx, "STATS$SGA", kCheckSnaps[s], Col{"NAME", "Database Buffers"}, Col{"VALUE", 300000000LL + 1000000 * s});
        row(fx, "STATS$PGASTAT", kCheckSnaps[s], Col{"NAME", "total PGA allocated"}, Col{"VALUE", 90000000LL + 3000000 * s});
    }
}};

// Pages of gigabytes: whole kilobytes per second over an interval of hours.
const sectiontest::SectionFixture kPaging{"Virtual Memory Paging", [](FixtureRepository& fx, const std::string&) {
    const char* names[] = {"VM_OUT_BYTES", "VM_IN_BYTES"};
    for (long long k = 0; k < 2; ++k)
        fx.insert("STATS$OSSTATNAME", {{"OSSTAT_ID", k}, {"STAT_NAME", names[k]}});
    for (int s = 0; s < 3; ++s)
        for (long long k = 0; k < 2; ++k)
            row(fx, "STATS$OSSTAT", kCheckSnaps[s], Col{"OSSTAT_ID", k},
                Col{"VALUE", grown(5000000000LL * (k + 1), 700000000LL * (k + 2), s)});
}};

const sectiontest::SectionFixture kTimeModel{"Time Model System Stats", [](FixtureRepository& fx,
                                                                           const std::string&) {
    timeModel(fx, {"DB time", "DB CPU", "sql execute elapsed time", "background cpu time", "background elapsed time"});
}};

const sectiontest::SectionFixture kTop5{"Top 5 Timed Events", [](FixtureRepository& fx, const std::string&) {
    waitContext(fx);
}};

const sectiontest::SectionFixture kWaitEvents{"Wait Events", [](FixtureRepository& fx, const std::string&) {
    waitContext(fx);
}};

const sectiontest::SectionFixture kBackground{"Background Wait Events", [](FixtureRepository& fx,
                                                                           const std::string&) {
    waitContext(fx);
    events(fx, "STATS$BG_EVENT_SUMMARY", false);
}};

const sectiontest::SectionFixture kForeground{"Foreground Wait Events", [](FixtureRepository& fx,
                                                                           const std::string&) {
    waitContext(fx);
}};

const sectiontest::SectionFixture kHistogram{"Wait Event Histogram", [](FixtureRepository& fx, const std::string&) {
    waitContext(fx);
    for (int s = 0; s < 3; ++s)
        for (long long k = 1; k <= 5; ++k)
            for (long long bucket : {1LL, 4LL, 64LL, 2048LL})
                row(fx, "STATS$EVENT_HISTOGRAM", kCheckSnaps[s],
                    Col{"EVENT_ID", k}, Col{"WAIT_TIME_MILLI", bucket}, Col{"WAIT_COUNT", grown(10 * k + bucket, k + bucket % 7, s)});
}};

const sectiontest::SectionFixture kBufferWaits{"Buffer wait Statistics", [](FixtureRepository& fx,
                                                                            const std::string&) {
    const char* classes[] = {"data block", "undo header", "segment header"};
    for (int s = 0; s < 3; ++s)
        for (long long k = 0; k < 3; ++k)
            row(fx, "STATS$WAITSTAT", kCheckSnaps[s],
                Col{"CLASS", classes[k]}, Col{"WAIT_COUNT", grown(10 * (k + 1), 3 * (k + 1), s)}, Col{"TIME", grown(50, 17 * (k + 1), s)});
}};

} // namespace
