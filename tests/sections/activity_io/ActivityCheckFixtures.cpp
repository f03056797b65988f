// The rows the catalogue-wide checks need of the activity and I/O sections:
// snapshots 1, 2 and 3 of instance 1 of DBID 1, every row and both intervals
// with figures of their own.
#include "tests/sections/SectionFixtures.h"

namespace {

using fixture::FixtureRepository;
using sectiontest::kCheckSnaps;


// Writes six statistics for each of the three check snapshots, then thread 1's log sequence at
// each one; the version argument is not used.
void sysstat(FixtureRepository& fx, const std::string&)
{
    // Each v holds one value per check snapshot, in the order of kCheckSnaps; for example, redo
    // size grows by 6000 and then by 9000, while logons current rises from 5 to 7 and then falls
    // to 6.
    const struct {
        const char* name;
        long long v[3];
    } stats[] = {
        {"redo size", {1000, 7000, 16000}},       {"user commits", {10, 20, 35}},
        {"user rollbacks", {1, 2, 4}},            {"execute count", {50, 90, 200}},
        {"logons current", {5, 7, 6}},            {"opened cursors current", {10, 12, 15}},
    };
    // The outer index picks both the snapshot and the value, so v[s] always lands on snapshot
    // kCheckSnaps[s].
    for (int s = 0; s < 3; ++s)
        for (const auto& st : stats)
            fx.insert("STATS$SYSSTAT", {{"SNAP_ID", kCheckSnaps[s]}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL},
                                        {"NAME", st.name}, {"VALUE", st.v[s]}});
    // Sequence 10, 12 and 15 gives two log switches in the first interval and three in the second.
    const long long sequence[] = {10, 12, 15};
    for (int s = 0; s < 3; ++s)
        fx.insert("STATS$THREAD", {{"SNAP_ID", kCheckSnaps[s]}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL},
                                   {"THREAD#", 1LL}, {"THREAD_INSTANCE_NUMBER", 1LL}, {"SEQUENCE#", sequence[s]}});
}

// Each statistic name is inserted once, but its value is inserted at every snapshot; the two
// tables join on OSSTAT_ID.
void osstat(FixtureRepository& fx, const std::string&)
{
    const struct {
        long long id;
        const char* name;
        const char* cumulative;
        // Values are double so that LOAD can carry fractions; NUM_CPUS and LOAD are marked
        // non-cumulative, and NUM_CPUS jumps from 4 to 8 in the second interval.
        double v[3];
    } stats[] = {
        {0, "NUM_CPUS", "NO", {4, 4, 8}},          {1, "IDLE_TIME", "YES", {1000, 1500, 2100}},
        {2, "BUSY_TIME", "YES", {100, 300, 600}},  {3, "USER_TIME", "YES", {60, 200, 420}},
        {4, "SYS_TIME", "YES", {20, 60, 110}},     {5, "IOWAIT_TIME", "YES", {5, 12, 30}},
        {15, "LOAD", "NO", {0.5, 1.75, 2.25}},
    };
    // Name rows do not depend on the snapshot, so they are written only once.
    for (const auto& st : stats)
        fx.insert("STATS$OSSTATNAME", {{"OSSTAT_ID", st.id}, {"STAT_NAME", st.name}, {"CUMULATIVE", st.cumulative}});
    for (int s = 0; s < 3; ++s)
        for (const auto& st : stats)
            fx.insert("STATS$OSSTAT", {{"SNAP_ID", kCheckSnaps[s]}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL},
                                       {"OSSTAT_ID", st.id}, {"VALUE", st.v[s]}});
}

// Two functions get a row at each snapshot, with every figure scaled by one factor k.
void iostat(FixtureRepository& fx, const std::string&)
{
    fx.insert("STATS$IOSTAT_FUNCTION_NAME", {{"FUNCTION_ID", 0LL}, {"FUNCTION_NAME", "Buffer Cache Reads"}});
    fx.insert("STATS$IOSTAT_FUNCTION_NAME", {{"FUNCTION_ID", 1LL}, {"FUNCTION_NAME", "Direct Reads"}});
    for (int s = 0; s < 3; ++s)
        for (long long f : {0LL, 1LL}) {
            // For s = 0, 1, 2 the factor s*s+s+1 is 1, 3 and 7, which is doubled for function 1;
            // so Buffer Cache Reads small-read megabytes are 10, 30, 70 and Direct Reads are 20,
            // 60, 140.
            const long long k = (f + 1) * (s * s + s + 1); // grows differently per function and interval
            fx.insert("STATS$IOSTAT_FUNCTION",
                      {{"SNAP_ID", kCheckSnaps[s]}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL}, {"FUNCTION_ID", f},
                       {"SMALL_READ_MEGABYTES", 10 * k}, {"SMALL_WRITE_MEGABYTES", 2 * k},
                       {"LARGE_READ_MEGABYTES", 300 * k * f}, {"LARGE_WRITE_MEGABYTES", 7 * k},
                       {"SMALL_READ_REQS", 1200 * k}, {"SMALL_WRITE_REQS", 300 * k}, {"LARGE_READ_REQS", 40 * k * f},
                       {"LARGE_WRITE_REQS", 9 * k}, {"NUMBER_OF_WAITS", 800 * k}, {"WAIT_TIME", 5000000 * k}});
        }
}

// Three data files and one temp file get a stat row and four histogram rows per snapshot; the temp
// file's rows go to the TEMP tables.
void filestat(FixtureRepository& fx, const std::string&)
{
    const struct {
        bool temp;
        const char* ts;
        const char* name;
        long long file;
    } files[] = {{false, "SYSTEM", "/d/system01.dbf", 1}, {false, "USERS", "/d/users01.dbf", 2},
                 {false, "USERS", "/d/users02.dbf", 3}, {true, "TEMP", "/d/temp01.dbf", 1}};
    for (int s = 0; s < 3; ++s)
        for (const auto& f : files) {
            // Adding 5 for the temp file keeps its figures apart from data file 1, which shares
            // FILE# 1: k is 6, 18, 42 against 1, 3, 7.
            const long long k = (f.file + (f.temp ? 5 : 0)) * (s * s + s + 1);
            fx.insert(f.temp ? "STATS$TEMPSTATXS" : "STATS$FILESTATXS",
                      {{"SNAP_ID", kCheckSnaps[s]}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL}, {"TSNAME", f.ts},
                       {"FILENAME", f.name}, {"FILE#", f.file}, {"PHYRDS", 100 * k}, {"READTIM", 37 * k},
                       {"PHYBLKRD", 130 * k}, {"PHYWRTS", 20 * k}, {"WAIT_COUNT", 3 * k}, {"TIME", 11 * k}});
            // Each bucket holds k*(70-ms) reads; for data file 1 at the first snapshot these are
            // 69, 66, 54 and 6.
            for (long long ms : {1LL, 4LL, 16LL, 64LL})
                fx.insert(f.temp ? "STATS$TEMP_HISTOGRAM" : "STATS$FILE_HISTOGRAM",
                          {{"SNAP_ID", kCheckSnaps[s]}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL}, {"FILE#", f.file},
                           {"SINGLEBLKRDTIM_MILLI", ms}, {"SINGLEBLKRDS", k * (70 - ms)}});
        }
}

// Each snapshot gets a db_block_size parameter, stored as text, plus two pool rows.
void bufferPools(FixtureRepository& fx, const std::string&)
{
    for (int s = 0; s < 3; ++s) {
        fx.insert("STATS$PARAMETER", {{"SNAP_ID", kCheckSnaps[s]}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL},
                                      {"NAME", "db_block_size"}, {"VALUE", "8192"}});
        const struct {
            long long id;
            const char* name;
            long long blockSize, buffers;
        } pools[] = {{1, "DEFAULT", 8192, 20000}, {2, "KEEP", 16384, 3000}};
        for (const auto& p : pools) {
            // DEFAULT's factor is 1, 3, 7 and KEEP's is 2, 6, 14; for example, DEFAULT consistent
            // gets are 900, 2700, 6300.
            const long long k = p.id * (s * s + s + 1);
            fx.insert("STATS$BUFFER_POOL_STATISTICS",
                      {{"SNAP_ID", kCheckSnaps[s]}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL}, {"ID", p.id},
                       {"NAME", p.name}, {"BLOCK_SIZE", p.blockSize}, {"SET_MSIZE", p.buffers},
                       {"DB_BLOCK_GETS", 300 * k}, {"CONSISTENT_GETS", 900 * k}, {"PHYSICAL_READS", 40 * k},
                       {"PHYSICAL_WRITES", 12 * k}, {"FREE_BUFFER_WAIT", k}, {"WRITE_COMPLETE_WAIT", 2 * k},
                       {"BUFFER_BUSY_WAIT", 3 * k}});
        }
    }
}

void recovery(FixtureRepository& fx, const std::string&)
{
    // ESTIMATED_MTTR steps 10, 11, 12 and ACTUAL_REDO_BLKS steps 2000, 2500, 3000;
    // LOG_CHKPT_INTERVAL_REDO_BLKS is given std::monostate rather than a number.
    for (int s = 0; s < 3; ++s)
        fx.insert("STATS$INSTANCE_RECOVERY",
                  {{"SNAP_ID", kCheckSnaps[s]}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL}, {"TARGET_MTTR", 30LL},
                   {"ESTIMATED_MTTR", 10LL + s}, {"RECOVERY_ESTIMATED_IOS", 100LL * (s + 1)},
                   {"ACTUAL_REDO_BLKS", 2000LL + 500 * s}, {"TARGET_REDO_BLKS", 184320LL},
                   {"LOG_FILE_SIZE_REDO_BLKS", 921600LL}, {"LOG_CHKPT_TIMEOUT_REDO_BLKS", 5000LL + s},
                   {"LOG_CHKPT_INTERVAL_REDO_BLKS", std::monostate{}}});
}

// The detail section needs the same rows as the summary section, so it reuses osstat and passes
// the version through.
void osDetail(FixtureRepository& fx, const std::string& version)
{
    osstat(fx, version);
}

// Maps each section name to the function that fills its rows; one function can serve several
// sections, as sysstat does for all three activity sections.
const sectiontest::SectionFixture kFixtures[] = {
    {"Instance Activity Stats[1]", sysstat},
    {"Instance Activity Stats[2]", sysstat},
    {"Instance Activity Stats[3]", sysstat},
    {"OS Statistics", osstat},
    {"OS Statistics - detail", osDetail},
    {"IO Stat by Function - summary", iostat},
    {"IO Stat by Function - detail", iostat},
    {"Tablespace IO Stats", filestat},
    {"File IO Stats", filestat},
    {"File Read Histogram Stats", filestat},
    {"Buffer Pool Statistics", bufferPools},
    {"Instance Recovery Stats", recovery},
};

} // namespace
