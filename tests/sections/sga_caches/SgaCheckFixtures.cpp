// The rows of the shared pool, library and dictionary cache, SGA and parameter
// sections in the repository of the catalogue-wide checks: every row and each
// of the two intervals with figures of its own.
#include <string>

#include "tests/sections/SectionFixtures.h"

namespace {

using fixture::FixtureRepository;
using sectiontest::kCheckSnaps;

// A mebibyte in bytes, typed long long so that products such as 400 * MB cannot overflow int.
constexpr long long MB = 1024 * 1024;

// A counter that grows by a different amount in each interval and for each row.
long long grown(int row, int snap) { return (row + 1) * 1000 + snap * (row + 3) * 37 + snap * snap * 11; }

// The version argument is ignored. Every counter is derived from grown by integer division, so the
// derived counters also change differently in each interval; the same rows serve both Dictionary
// Cache entries.
void rowCaches(FixtureRepository& fx, const std::string&)
{
    const char* caches[] = {"dc_objects", "dc_users", "dc_sequences"};
    // grown for row 0 gives 1000, 1122 and 1266, growing by 122 then 144; row 1 gives 2000, 2159
    // and 2340.
    for (int k = 0; k < 3; ++k)
        for (int s = 0; s < 3; ++s)
            fx.insert("STATS$ROWCACHE_SUMMARY",
                      {{"SNAP_ID", kCheckSnaps[s]}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL}, {"PARAMETER", caches[k]},
                       {"GETS", grown(k, s)}, {"GETMISSES", grown(k, s) / 9}, {"SCANS", grown(k, s) / 5},
                       {"SCANMISSES", grown(k, s) / 50}, {"MODIFICATIONS", grown(k, s) / 7},
                       {"USAGE", 100LL * (k + 1) + s}, {"DLM_REQUESTS", grown(k, s) / 2},
                       {"DLM_CONFLICTS", grown(k, s) / 20}, {"DLM_RELEASES", grown(k, s) / 3}});
}

void libraryCache(FixtureRepository& fx, const std::string&)
{
    const char* spaces[] = {"SQL AREA", "TABLE/PROCEDURE", "BODY"};
    for (int k = 0; k < 3; ++k)
        for (int s = 0; s < 3; ++s) {
            // Hits are gets or pins minus a fraction, so they stay below their totals; with g =
            // 1000, GETHITS is 924, PINS 2000 and PINHITS 1942.
            const long long g = grown(k, s);
            fx.insert("STATS$LIBRARYCACHE",
                      {{"SNAP_ID", kCheckSnaps[s]}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL}, {"NAMESPACE", spaces[k]},
                       {"GETS", g}, {"GETHITS", g - g / 13}, {"PINS", 2 * g}, {"PINHITS", 2 * g - g / 17},
                       {"RELOADS", g / 100}, {"INVALIDATIONS", g / 300}, {"DLM_LOCK_REQUESTS", g / 4},
                       {"DLM_PIN_REQUESTS", g / 5}, {"DLM_PIN_RELEASES", g / 6}, {"DLM_INVALIDATION_REQUESTS", g / 40},
                       {"DLM_INVALIDATIONS", g / 50}});
        }
}

// Shared by the shared pool and Java pool advisories. Size and factor depend only on row k, so
// each size appears at every snapshot, while the estimates also move with s; for k = 2 the size is
// 768, the factor 1.5 and ESTD_LC_SIZE 384 + s.
void advice(FixtureRepository& fx, const char* table, const char* sizeColumn, const char* factorColumn)
{
    for (int k = 0; k < 3; ++k)
        for (int s = 0; s < 3; ++s) {
            const long long size = 256LL * (k + 1);
            const double factor = 0.5 * (k + 1);
            fx.insert(table, {{"SNAP_ID", kCheckSnaps[s]}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL},
                              {sizeColumn, size}, {factorColumn, factor}, {"ESTD_LC_SIZE", size / 2 + s},
                              {"ESTD_LC_MEMORY_OBJECTS", 1000LL * (k + 1) + s}, {"ESTD_LC_TIME_SAVED", 500LL + 10 * k + s},
                              {"ESTD_LC_TIME_SAVED_FACTOR", 0.9 + 0.1 * k}, {"ESTD_LC_LOAD_TIME", 90LL - k - s},
                              {"ESTD_LC_LOAD_TIME_FACTOR", 1.2 - 0.1 * k}, {"ESTD_LC_MEMORY_OBJECT_HITS", 7000LL * (k + 1) + s}});
        }
}

// Only the table and the names of the size and factor columns differ between the two advisories.
void sharedPoolAdvice(FixtureRepository& fx, const std::string&)
{
    advice(fx, "STATS$SHARED_POOL_ADVICE", "SHARED_POOL_SIZE_FOR_ESTIMATE", "SHARED_POOL_SIZE_FACTOR");
}

void javaPoolAdvice(FixtureRepository& fx, const std::string&)
{
    advice(fx, "STATS$JAVA_POOL_ADVICE", "JAVA_POOL_SIZE_FOR_ESTIMATE", "JAVA_POOL_SIZE_FACTOR");
}

void sgaTargetAdvice(FixtureRepository& fx, const std::string&)
{
    // Sizes 1024, 2048 and 3072 with factors 0.5, 1.0 and 1.5 stay fixed across snapshots; only
    // the estimates grow with s.
    for (int k = 0; k < 3; ++k)
        for (int s = 0; s < 3; ++s)
            fx.insert("STATS$SGA_TARGET_ADVICE",
                      {{"SNAP_ID", kCheckSnaps[s]}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL}, {"SGA_SIZE", 1024LL * (k + 1)},
                       {"SGA_SIZE_FACTOR", 0.5 * (k + 1)}, {"ESTD_DB_TIME", 5000LL - 100 * k + s},
                       {"ESTD_DB_TIME_FACTOR", 1.3 - 0.2 * k}, {"ESTD_PHYSICAL_READS", 900000LL - 1000 * k + s}});
}

// Values are written as decimal strings. 512 >> k halves the base from 512 MB down to 32 MB, and
// each pool grows by (k + 1) * 4 MB per snapshot; __java_pool_size at s = 2 is 64 MB + 32 MB = 96
// MB, stored as "100663296".
void poolSizes(FixtureRepository& fx, const std::string&)
{
    const char* pools[] = {"__db_cache_size", "__shared_pool_size", "__large_pool_size", "__java_pool_size",
                           "__streams_pool_size"};
    for (int k = 0; k < 5; ++k)
        for (int s = 0; s < 3; ++s)
            fx.insert("STATS$PARAMETER", {{"SNAP_ID", kCheckSnaps[s]}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL},
                                          {"NAME", pools[k]},
                                          {"VALUE", std::to_string((512 >> k) * MB + s * (k + 1) * 4 * MB)}});
}

void sgaRegions(FixtureRepository& fx, const std::string&)
{
    const char* regions[] = {"Fixed Size", "Variable Size", "Database Buffers", "Redo Buffers"};
    // Region k starts at (k + 1) * 100 MB and grows (k + 2) MB per snapshot, so Redo Buffers runs
    // 400, 405 and 410 MB.
    for (int k = 0; k < 4; ++k)
        for (int s = 0; s < 3; ++s)
            fx.insert("STATS$SGA", {{"SNAP_ID", kCheckSnaps[s]}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL},
                                    {"NAME", regions[k]}, {"VALUE", (k + 1) * 100 * MB + s * (k + 2) * MB}});
}

void sgaComponents(FixtureRepository& fx, const std::string&)
{
    struct Component {
        const char* pool;
        const char* name;
    } components[] = {{"shared pool", "sql area"}, {"shared pool", "free memory"}, {"large pool", "free memory"},
                      {nullptr, "buffer_cache"},   {nullptr, "fixed_sga"}};
    // The last two components have no pool and store a default-constructed fixture::Value instead
    // of a string; BYTES start at (k + 1) * 10 MB and grow (k + 1) MB per snapshot.
    for (int k = 0; k < 5; ++k)
        for (int s = 0; s < 3; ++s)
            fx.insert("STATS$SGASTAT", {{"SNAP_ID", kCheckSnaps[s]}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL},
                                        {"POOL", components[k].pool ? fixture::Value(components[k].pool) : fixture::Value()},
                                        {"NAME", components[k].name}, {"BYTES", (k + 1) * 10 * MB + s * (k + 1) * MB}});
}

void sqlStatistics(FixtureRepository& fx, const std::string&)
{
    // TOTAL_SQL runs 4000, 4300 and 4600, and TOTAL_CURSORS 5000, 5500 and 7000, so the two
    // intervals differ; the single-use figures stay constant.
    for (int s = 0; s < 3; ++s)
        fx.insert("STATS$SQL_STATISTICS", {{"SNAP_ID", kCheckSnaps[s]}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL},
                                           {"TOTAL_SQL", 4000LL + 300 * s}, {"TOTAL_SQL_MEM", 400 * MB + s * 7 * MB},
                                           {"SINGLE_USE_SQL", 900LL}, {"SINGLE_USE_SQL_MEM", 40 * MB},
                                           {"TOTAL_CURSORS", 5000LL + 500 * s * s}});
}

void resourceLimits(FixtureRepository& fx, const std::string&)
{
    const char* names[] = {"processes", "sessions", "enqueue_locks"};
    // Allocation and limit are stored as space-padded text, and enqueue_locks has " UNLIMITED" as
    // its limit.
    for (int k = 0; k < 3; ++k)
        for (int s = 0; s < 3; ++s)
            fx.insert("STATS$RESOURCE_LIMIT",
                      {{"SNAP_ID", kCheckSnaps[s]}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL}, {"RESOURCE_NAME", names[k]},
                       {"CURRENT_UTILIZATION", 40LL * (k + 1) + s}, {"MAX_UTILIZATION", 60LL * (k + 1) + 2 * s},
                       {"INITIAL_ALLOCATION", "       300"}, {"LIMIT_VALUE", k == 2 ? " UNLIMITED" : "       472"}});
}

void parameters(FixtureRepository& fx, const std::string&)
{
    for (int s = 0; s < 3; ++s) {
        // db_block_size stays at 8192, while open_cursors runs 300, 400 and 500 and processes 150,
        // 300 and 450.
        const std::pair<const char*, std::string> values[] = {
            {"db_block_size", "8192"}, {"open_cursors", std::to_string(300 + 100 * s)},
            {"processes", std::to_string(150 * (s + 1))}};
        for (const auto& [name, value] : values)
            fx.insert("STATS$PARAMETER", {{"SNAP_ID", kCheckSnaps[s]}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL},
                                          {"NAME", name}, {"VALUE", value}, {"ISDEFAULT", "FALSE"},
                                          {"ISMODIFIED", "FALSE"}});
    }
}

// Section titles paired with the function that fills their tables; one function can serve several
// titles, and poolSizes and parameters both write STATS$PARAMETER.
const sectiontest::SectionFixture kFixtures[] = {
    {"Dictionary Cache Stats[1]", rowCaches},      {"Dictionary Cache Stats[2]", rowCaches},
    {"Library Cache Activity[1]", libraryCache},   {"Library Cache Activity[2]", libraryCache},
    {"Shared Pool Advisory", sharedPoolAdvice},    {"Java Pool Advisory", javaPoolAdvice},
    {"Cache Size Changes", poolSizes},             {"SGA Target Advisory", sgaTargetAdvice},
    {"SGA Memory Summary", sgaRegions},            {"SGA breakdown difference", sgaComponents},
    {"SQL Memory Statistics", sqlStatistics},      {"Resource Limit Stats", resourceLimits},
    {"init.ora Parameters", parameters},
};

} // namespace
