// The figures of the process-memory and Oracle 11 memory sections for the
// catalogue-wide checks (SectionFixtures.h): snapshots 1, 2 and 3 of DBID 1,
// instance 1 (10:00, 10:10, 10:20), each row different in each interval.
#include "../SectionFixtures.h"

namespace {

using fixture::FixtureRepository;
using sectiontest::kCheckSnaps;

// Byte count of one megabyte; figures below are built as multiples of it.
const long long MB = 1024 * 1024;

// Writes three processes at each of the three check snapshots: one STATS$PROCESS_ROLLUP row and
// two STATS$PROCESS_MEMORY_ROLLUP rows (one per category) each. The string parameter is unused.
void processes(FixtureRepository& fx, const std::string&)
{
    // PID -9 goes with the empty program name; SERIAL# is always the PID times 3.
    const long long pids[] = {-9, 3, 7};
    const char* programs[] = {"", "oracle@db1 (PMON)", "oracle@db1 (TNS V1-V3)"};
    const char* categories[] = {"SQL", "Other"};
    for (int s = 0; s < 3; ++s)
        for (int k = 0; k < 3; ++k) {
            const long long pid = pids[k];
            // Grows with both process and snapshot, so each interval differs. k = 0, s = 0 gives
            // 1·2·3 = 6 MB; k = 2, s = 2 gives 3·4·3 + 20 = 56 MB.
            const long long alloc = (k + 1) * (s + 2) * 3 * MB + k * 10 * MB;
            // The other memory columns come from alloc with different divisors and offsets, so no
            // two columns of a row share a value by construction.
            fx.insert("STATS$PROCESS_ROLLUP", {{"SNAP_ID", kCheckSnaps[s]},
                                               {"DBID", 1LL},
                                               {"INSTANCE_NUMBER", 1LL},
                                               {"PID", pid},
                                               {"SERIAL#", pid * 3},
                                               {"PROGRAM", programs[k]},
                                               {"PGA_ALLOC_MEM", alloc},
                                               {"PGA_USED_MEM", alloc / 2},
                                               {"PGA_FREEABLE_MEM", alloc / 5},
                                               {"MAX_PGA_ALLOC_MEM", alloc + MB},
                                               {"MAX_PGA_MAX_MEM", alloc + (s + 2) * MB},
                                               {"AVG_PGA_ALLOC_MEM", alloc / 7},
                                               {"STDDEV_PGA_ALLOC_MEM", alloc / 11},
                                               {"NUM_PROCESSES", 20LL + s}});
            // Category SQL takes alloc / 2 and Other takes alloc / 3 + 1 MB. For alloc = 9 MB (k =
            // 0, s = 1) that is 4.5 MB and 4 MB.
            for (int c = 0; c < 2; ++c) {
                const long long a = alloc / (c + 2) + c * MB;
                fx.insert("STATS$PROCESS_MEMORY_ROLLUP", {{"SNAP_ID", kCheckSnaps[s]},
                                                          {"DBID", 1LL},
                                                          {"INSTANCE_NUMBER", 1LL},
                                                          {"PID", pid},
                                                          {"SERIAL#", pid * 3},
                                                          {"CATEGORY", categories[c]},
                                                          {"ALLOCATED", a},
                                                          {"USED", a / 2},
                                                          {"MAX_ALLOCATED", a + MB},
                                                          {"MAX_MAX_ALLOCATED", a + 2 * MB},
                                                          {"AVG_ALLOCATED", a / 9},
                                                          {"STDDEV_ALLOCATED", a / 13},
                                                          {"NON_ZERO_ALLOCATIONS", 5LL + s + c}});
            }
        }
}

// Five advice rows per check snapshot, one per size factor; the string parameter is unused.
void targetAdvice(FixtureRepository& fx, const std::string&)
{
    const double factors[] = {0.5, 0.75, 1, 1.5, 2};
    // MEMORY_SIZE is 4096·f. ESTD_DB_TIME is (s+1)(s+2)·1000 / f, so s = 0, f = 0.5 gives 4000.
    // VERSION turns to 2 only at the third snapshot for factors above 1.
    for (int s = 0; s < 3; ++s)
        for (double f : factors)
            fx.insert("STATS$MEMORY_TARGET_ADVICE",
                      {{"SNAP_ID", kCheckSnaps[s]},
                       {"DBID", 1LL},
                       {"INSTANCE_NUMBER", 1LL},
                       {"MEMORY_SIZE", static_cast<long long>(4096 * f)},
                       {"MEMORY_SIZE_FACTOR", f},
                       {"ESTD_DB_TIME", static_cast<long long>((s + 1) * (s + 2) * 1000 / f)},
                       {"ESTD_DB_TIME_FACTOR", 1.0 / f},
                       {"VERSION", s == 2 && f > 1 ? 2LL : 1LL}});
}

// Three components at each snapshot: the buffer cache shrinks, the shared pool grows and the large
// pool never changes.
void dynamicComponents(FixtureRepository& fx, const std::string&)
{
    const char* names[] = {"DEFAULT buffer cache", "shared pool", "large pool"};
    for (int s = 0; s < 3; ++s)
        for (int k = 0; k < 3; ++k) {
            // The buffer cache gives 512, 480 and 416 MB (minus s(s+1)·16 MB). The shared pool
            // gives 256, 288 and 352 MB. The large pool stays at 512 >> 2 = 128 MB.
            const long long size = (512 >> k) * MB + (k == 2 ? 0 : (k ? 1 : -1) * s * (s + 1) * 16 * MB);
            // The large pool's mode and time are NULL, and its OPER_COUNT is 0. The others count
            // s(s+1): 0, 2 and 6.
            fx.insert(
                "STATS$MEMORY_DYNAMIC_COMPS",
                {{"SNAP_ID", kCheckSnaps[s]},
                 {"DBID", 1LL},
                 {"INSTANCE_NUMBER", 1LL},
                 {"COMPONENT", names[k]},
                 {"CURRENT_SIZE", size},
                 {"OPER_COUNT", k == 2 ? 0LL : static_cast<long long>(s * (s + 1))},
                 {"LAST_OPER_TYPE", k == 2 ? "STATIC"
                                    : k    ? "GROW"
                                           : "SHRINK"},
                 {"LAST_OPER_MODE", k == 2 ? fixture::Value{} : fixture::Value{"IMMEDIATE"}},
                 {"LAST_OPER_TIME",
                  k == 2 ? fixture::Value{} : fixture::Value{s == 2 ? "2026-07-01 10:15:00" : "2026-07-01 10:05:00"}}});
        }
}

// One operation on each component in each interval, so that the latest
// operation on a component is the row's own.
void resizeOperations(FixtureRepository& fx, const std::string&)
{
    // initial and target are in MB and are multiplied by MB when inserted.
    struct Op {
        long long snap;
        const char* component;
        const char* type;
        const char* start;
        const char* end;
        long long initial, target;
    };
    // Two operations per interval; the SNAP_ID values 2 and 3 are written literally here, not
    // taken from kCheckSnaps.
    const Op ops[] = {
        {2, "DEFAULT buffer cache", "SHRINK", "2026-07-01 10:03:00", "2026-07-01 10:03:04", 512, 496},
        {2, "shared pool", "GROW", "2026-07-01 10:03:00", "2026-07-01 10:03:01", 256, 272},
        {3, "DEFAULT buffer cache", "GROW", "2026-07-01 10:12:00", "2026-07-01 10:12:09", 496, 528},
        {3, "shared pool", "SHRINK", "2026-07-01 10:14:30", "2026-07-01 10:14:32", 272, 240},
    };
    // FINAL_SIZE always equals TARGET_SIZE, and each row counts as one complete operation.
    for (const Op& o : ops)
        fx.insert("STATS$MEMORY_RESIZE_OPS", {{"SNAP_ID", o.snap},
                                              {"DBID", 1LL},
                                              {"INSTANCE_NUMBER", 1LL},
                                              {"COMPONENT", o.component},
                                              {"OPER_TYPE", o.type},
                                              {"OPER_MODE", "IMMEDIATE"},
                                              {"START_TIME", o.start},
                                              {"END_TIME", o.end},
                                              {"INITIAL_SIZE", o.initial * MB},
                                              {"TARGET_SIZE", o.target * MB},
                                              {"FINAL_SIZE", o.target * MB},
                                              {"STATUS", "COMPLETE"},
                                              {"NUM_OPS", 1LL}});
}

// Each entry pairs a section title with the function that fills its tables; the two process-memory
// sections share the same rows.
const sectiontest::SectionFixture kProcessMemorySummary{"Process Memory Summary Stats", processes};
const sectiontest::SectionFixture kTopProcessMemory{"Top Process Memory (by component)", processes};
const sectiontest::SectionFixture kMemoryTargetAdvice{"Memory Target Advice", targetAdvice};
const sectiontest::SectionFixture kMemoryDynamicComponents{"Memory Dynamic Components", dynamicComponents};
const sectiontest::SectionFixture kMemoryResizeOperations{"Memory Resize Operations", resizeOperations};

} // namespace
