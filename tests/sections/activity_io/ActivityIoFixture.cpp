/*
 * Builds the activity and I/O test repository from the exported tables, where each Series holds
 * one value per snapshot 10..14 and nullopt means no row. instanceRows, bufferPools, recovery and
 * iostat write those figures into the STATS$ tables for three dbid/instance combinations. Each
 * combination passes its figures through its own noise function, so only instance 1 of database 1
 * holds the raw numbers. Repo's constructor writes the shared name tables, then every instance's
 * rows, and only then opens the database and loads the snapshot pairs, so all inserts must come
 * before open. rounded gives the text tests compare decimal figures against.
 */
#include "ActivityIoFixture.h"

#include <cmath>
#include <cstdio>

#include "platform/oradb/OraDatabase.h"

namespace sectiontest::activity {

// Snapshots 11 and 12 carry the same time, which gives pair 1 its zero-second length.
const char* const kTimes[kSnaps] = {"2026-04-01 10:00:00", "2026-04-01 10:10:00", "2026-04-01 10:10:00",
                                    "2026-04-01 10:20:00", "2026-04-01 10:30:00"};
// Each entry is the gap between consecutive kTimes: pair 0 is 600 s, pair 1 is 0 s (equal times),
// and pairs 2 and 3 are 600 s each.
const double kSeconds[kSnaps - 1] = {600, 0, 600, 600};

namespace {

// Snapshot 14 has a later startup time than 13, which puts a restart inside pair 3. That is why
// the last value of most series is small, as with redo size 5 after 67000.
const char* const kStartup[kSnaps] = {"2026-04-01 08:00:00", "2026-04-01 08:00:00", "2026-04-01 08:00:00",
                                      "2026-04-01 08:00:00", "2026-04-01 10:25:00"};
// Shorthand so that the tables can write `no` for a snapshot that has no row.
constexpr std::nullopt_t no = std::nullopt;

} // namespace

// STATISTIC# is written as each entry's position in this vector, so reordering entries changes the
// ids tests may rely on.
const std::vector<Sysstat> kSysstat = {
    {"redo size", {1000, 61000, 61000, 67000, 5}},
    {"physical reads", {50, 40, 45, 45, 1}},            // falls in pair 0
    {"consistent gets", {0, 0, 0, 0, 0}},               // never positive
    {"user commits", {100, 140, 140, 140, 1}},
    {"user rollbacks", {20, 30, 30, 30, 0}},
    {"parse count (hard)", {5, no, no, no, no}},        // gone after snapshot 10
    {"execute count", {500, 2900, 2950, 3550, 10}},
    {"logons current", {5, 7, 7, 0, 3}},
    {"opened cursors current", {0, 0, 0, 0, 0}},
    {"workarea memory allocated", {10, 12, 12, 12, 1}},
    {"session cursor cache count", {30, 30, 31, 40, 2}},
};

// OSSTAT_ID and the cumulative flag also go into STATS$OSSTATNAME, once for all instances.
// IOWAIT_TIME falls from 70 to 65 in pair 2. LOAD 2.55 is the value rounded has to handle.
const std::vector<OsStat> kOsStat = {
    {"PAGE_FAULTS", 300, "YES", {10, 25, 25, 30, 1}},
    {"NUM_CPUS", 0, "NO", {4, 4, 4, 4, 4}},
    {"IDLE_TIME", 1, "YES", {1000, 1600, 1600, 2000, 10}},
    {"BUSY_TIME", 2, "YES", {500, 900, 900, 1000, 5}},
    {"USER_TIME", 3, "YES", {300, 600, 600, 650, 3}},
    {"SYS_TIME", 4, "YES", {100, 200, 200, 220, 1}},
    {"IOWAIT_TIME", 5, "YES", {50, 70, 70, 65, 1}},
    {"CPU_WAIT_TIME", 13, "YES", {10, 30, 30, 40, 0}},
    {"LOAD", 15, "NO", {1.25, 2.55, 2.55, 0.44, 0.1}},
    {"PHYSICAL_MEMORY_BYTES", 1008, "NO", {8589934592.0, 8589934592.0, 8589934592.0, 8589934592.0, 8589934592.0}},
    {"AVG_BUSY_TIME", 100, "YES", {10, 20, 20, 30, 1}},
    {"AVG", 101, "YES", {1, 2, 2, 3, 1}},
    {"TCP_SEND_SIZE_MAX", 2000, "NO", {4194304, 4194304, 4194304, 4194304, 4194304}},
    {"GLOBAL_RECEIVE_SIZE_MAX", 2006, "NO", {1000, 1000, 1000, 1000, 1000}},
    {"VM_IN_BYTES", 1000, "YES", {0, 0, 0, 0, 0}},
};

// A file has a row at a snapshot only where phyrds has a value. users02 therefore has none at
// snapshot 10, and the temp entry goes to STATS$TEMPSTATXS instead.
const std::vector<FileStat> kFiles = {
    {false, "SYSTEM", "/d/system01.dbf", 1, {100, 1100, 1160, 1160, 5}, {50, 1284, 1290, 1290, 1},
     {120, 1620, 1680, 1680, 5}, {10, 510, 510, 510, 1}, {0, 4, 4, 4, 0}, {0, 10, 10, 10, 0}},
    // written, not read
    {false, "USERS", "/d/users01.dbf", 2, {7, 7, 7, 7, 7}, {3, 3, 3, 3, 3}, {7, 7, 7, 7, 7}, {0, 300, 300, 300, 300},
     {2, 2, 2, 2, 2}, {5, 5, 5, 5, 5}},
    // added after snapshot 10
    {false, "USERS", "/d/users02.dbf", 3, {no, 40, 40, 40, 40}, {no, 20, 20, 20, 20}, {no, 40, 40, 40, 40},
     {no, 0, 0, 0, 0}, {no, 0, 0, 0, 0}, {no, 0, 0, 0, 0}},
    // buffer waits only
    {false, "SYSAUX", "/d/sysaux01.dbf", 4, {10, 10, 10, 10, 10}, {1, 1, 1, 1, 1}, {10, 10, 10, 10, 10},
     {5, 5, 5, 5, 5}, {0, 3, 3, 3, 3}, {0, 9, 9, 9, 9}},
    {true, "TEMP", "/d/temp01.dbf", 1, {0, 30, 30, 30, 30}, {0, 6, 6, 6, 6}, {0, 300, 300, 300, 300},
     {0, 60, 60, 60, 60}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
};

// Fields are temp flag, file, millisecond class and reads; a row exists only where reads has a
// value.
const std::vector<HistogramRow> kHistogram = {
    {false, 1, 1, {10, 30, 30, 30, 1}},
    {false, 1, 2, {5, 5, 5, 5, 1}},  // did not grow
    {false, 1, 4, {0, 7, 7, 7, 1}},
    {false, 1, 8, {3, 2, 2, 2, 1}},  // fell
    {false, 1, 3, {0, 4, 4, 4, 1}},  // no class of its own
    {false, 1, 32, {2, 3, 3, 3, 1}},
    {false, 1, 64, {no, 9, 9, 9, 1}}, // new at snapshot 11
    {false, 2, 1, {0, 0, 0, 0, 0}},
    {false, 3, 2, {no, 6, 6, 6, 6}},
    {true, 1, 4, {1, 3, 3, 3, 3}},
};

namespace {

using fixture::FixtureRepository;
using fixture::Value;

// Maps a table value to a column value: nullopt becomes NULL (monostate), and whole numbers become
// integers, so 600.0 is stored as 600. A fractional value such as 2.55 stays a double.
Value val(const std::optional<double>& v)
{
    if (!v)
        return std::monostate{};
    if (*v == std::floor(*v))
        return static_cast<long long>(*v);
    return *v;
}

// The rows of one instance; `noise` turns every figure into another one, so
// that rows of the other instances cannot pass for instance 1's.
void instanceRows(FixtureRepository& fx, long long dbid, long long inst, double (*noise)(double))
{
    // Noise touches only present values; nullopt passes through, so a missing row stays missing
    // for every instance.
    auto n = [noise](const std::optional<double>& v) { return v ? std::optional<double>(noise(*v)) : v; };
    for (int s = 0; s < kSnaps; ++s) {
        // Index s maps to snapshot id 10 + s: s = 0 gives 10 and s = 4 gives 14.
        const long long snap = 10 + s;
        // Every instance gets the same snapshot times and startups, so only the noised figures
        // tell the instances apart.
        fx.snapshot(dbid, static_cast<int>(inst), snap, kTimes[s], kStartup[s]);
        // The pointer difference is the entry's index, which becomes its STATISTIC#.
        for (const Sysstat& st : kSysstat)
            if (st.v[s])
                fx.insert("STATS$SYSSTAT", {{"SNAP_ID", snap}, {"DBID", dbid}, {"INSTANCE_NUMBER", inst},
                                            {"STATISTIC#", static_cast<long long>(&st - kSysstat.data())},
                                            {"NAME", st.name}, {"VALUE", val(n(st.v[s]))}});
        // Thread 1 sequence; it drops to 1 at snapshot 14 after the restart.
        const double seq1[] = {100, 103, 103, 104, 1};
        // Thread 2's sequence keeps growing across the restart.
        const double seq2[] = {50, 60, 61, 70, 80};
        fx.insert("STATS$THREAD", {{"SNAP_ID", snap}, {"DBID", dbid}, {"INSTANCE_NUMBER", inst}, {"THREAD#", 1LL},
                                   {"THREAD_INSTANCE_NUMBER", inst}, {"SEQUENCE#", val(n(seq1[s]))}});
        // The second thread is recorded as belonging to instance inst + 1.
        fx.insert("STATS$THREAD", {{"SNAP_ID", snap}, {"DBID", dbid}, {"INSTANCE_NUMBER", inst}, {"THREAD#", 2LL},
                                   {"THREAD_INSTANCE_NUMBER", inst + 1}, {"SEQUENCE#", val(n(seq2[s]))}});
        for (const OsStat& o : kOsStat)
            if (o.v[s])
                fx.insert("STATS$OSSTAT", {{"SNAP_ID", snap}, {"DBID", dbid}, {"INSTANCE_NUMBER", inst},
                                           {"OSSTAT_ID", o.id}, {"VALUE", val(n(o.v[s]))}});
        // Whether a row exists depends on phyrds alone; the other series are written as they stand
        // at that snapshot.
        for (const FileStat& f : kFiles)
            if (f.phyrds[s])
                fx.insert(f.temp ? "STATS$TEMPSTATXS" : "STATS$FILESTATXS",
                          {{"SNAP_ID", snap}, {"DBID", dbid}, {"INSTANCE_NUMBER", inst}, {"TSNAME", f.tsname},
                           {"FILENAME", f.filename}, {"FILE#", f.file}, {"PHYRDS", val(n(f.phyrds[s]))},
                           {"READTIM", val(n(f.readtim[s]))}, {"PHYBLKRD", val(n(f.phyblkrd[s]))},
                           {"PHYWRTS", val(n(f.phywrts[s]))}, {"WAIT_COUNT", val(n(f.waits[s]))},
                           {"TIME", val(n(f.time[s]))}});
        // Histogram rows go to the temp or file histogram table by the temp flag, keyed by file
        // and millisecond class.
        for (const HistogramRow& h : kHistogram)
            if (h.reads[s])
                fx.insert(h.temp ? "STATS$TEMP_HISTOGRAM" : "STATS$FILE_HISTOGRAM",
                          {{"SNAP_ID", snap}, {"DBID", dbid}, {"INSTANCE_NUMBER", inst}, {"FILE#", h.file},
                           {"SINGLEBLKRDTIM_MILLI", h.millis}, {"SINGLEBLKRDS", val(n(h.reads[s]))}});
    }
}

// Identity noise, used for instance 1 of database 1, whose figures the tests expect unchanged.
double same(double v) { return v; }
// 3v + 17 equals v only at v = -8.5, and every table value is non-negative, so each figure
// changes. A zero becomes 17.
double otherInstance(double v) { return v * 3 + 17; }
// 5v + 1 equals v only at v = -0.25, so every non-negative figure changes here too.
double otherDatabase(double v) { return v * 5 + 1; }

// Buffer pools at snapshots 10..13: DEFAULT (8k, 8192 buffers), KEEP (16k,
// 10000 buffers, from snapshot 11 on, never read) and RECYCLE (8k).
void bufferPools(FixtureRepository& fx, long long dbid, long long inst, double (*noise)(double))
{
    // Only four series values are listed per pool; the fifth element is value-initialised to
    // nullopt, and the loop below stops at index 3 anyway.
    struct Pool {
        long long id;
        const char* name;
        long long blockSize, buffers;
        Series gets, consistent, reads, writes, free, complete, busy;
    };
    // KEEP has no row at snapshot 10 and zero counters afterwards. RECYCLE's SET_MSIZE is
    // deliberately large.
    const Pool pools[] = {
        {3, "DEFAULT", 8192, 8192, {100, 300, 300, 300}, {1000, 1800, 1800, 1800}, {10, 60, 60, 60}, {5, 25, 25, 25},
         {0, 1, 1, 1}, {0, 2, 2, 2}, {1, 4, 4, 4}},
        {1, "KEEP", 16384, 10000, {no, 0, 0, 0}, {no, 0, 0, 0}, {no, 0, 0, 0}, {no, 0, 0, 0}, {no, 0, 0, 0},
         {no, 0, 0, 0}, {no, 0, 0, 0}},
        {2, "RECYCLE", 8192, 12345678, {0, 5, 5, 5}, {0, 5, 5, 5}, {0, 10, 10, 10}, {0, 0, 0, 0}, {0, 0, 0, 0},
         {0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    // Unlike the lambda in instanceRows, this one returns the converted Value directly.
    auto n = [noise](const std::optional<double>& v) { return val(v ? std::optional<double>(noise(*v)) : v); };
    // Only snapshots 10..13 get pool rows, and a pool is skipped wherever gets is nullopt.
    for (int s = 0; s < 4; ++s)
        for (const Pool& p : pools)
            if (p.gets[s])
                fx.insert("STATS$BUFFER_POOL_STATISTICS",
                          {{"SNAP_ID", 10LL + s}, {"DBID", dbid}, {"INSTANCE_NUMBER", inst}, {"ID", p.id},
                           {"NAME", p.name}, {"BLOCK_SIZE", p.blockSize}, {"SET_MSIZE", p.buffers},
                           {"DB_BLOCK_GETS", n(p.gets[s])}, {"CONSISTENT_GETS", n(p.consistent[s])},
                           {"PHYSICAL_READS", n(p.reads[s])}, {"PHYSICAL_WRITES", n(p.writes[s])},
                           {"FREE_BUFFER_WAIT", n(p.free[s])}, {"WRITE_COMPLETE_WAIT", n(p.complete[s])},
                           {"BUFFER_BUSY_WAIT", n(p.busy[s])}});
    // The default block size; at snapshot 12 '__db_block_size' says 16k.
    auto param = [&](long long snap, const char* name, const char* value) {
        // Writes one STATS$PARAMETER row for this instance at the given snapshot.
        fx.insert("STATS$PARAMETER",
                  {{"SNAP_ID", snap}, {"DBID", dbid}, {"INSTANCE_NUMBER", inst}, {"NAME", name}, {"VALUE", value}});
    };
    // The plain block size is present at every snapshot, 10 through 14.
    for (long long snap : {10, 11, 12, 13, 14})
        param(snap, "db_block_size", "8192");
    // The double-underscore parameter exists only at snapshot 12, where it disagrees with
    // db_block_size.
    param(12, "__db_block_size", "16384");
}

// Recovery rows at snapshots 10, 11 and 13 (none at 12 and 14).
void recovery(FixtureRepository& fx, long long dbid, long long inst, double (*noise)(double))
{
    // Only v[0]..v[4] exist, since Series has kSnaps elements. The file size, timeout and interval
    // columns are written as literals below.
    struct Row {
        long long snap;
        Series v; // target, estimated, ios, actual, target blks, file size, timeout, interval
    };
    // TARGET_MTTR is 0 until snapshot 13, where it becomes 30.
    const Row rows[] = {
        {10, {0, 12, 100, 2000, 184320}},
        {11, {0, 14, 120, 2500, 184320}},
        {13, {30, 9, 90, 1800, 184320}},
    };
    // Same conversion as in bufferPools: noise, then val.
    auto n = [noise](const std::optional<double>& v) { return val(v ? std::optional<double>(noise(*v)) : v); };
    // The checkpoint-timeout column is always NULL, and the checkpoint-interval column is set only
    // at snapshot 11.
    for (const Row& r : rows)
        fx.insert("STATS$INSTANCE_RECOVERY",
                  {{"SNAP_ID", r.snap}, {"DBID", dbid}, {"INSTANCE_NUMBER", inst}, {"TARGET_MTTR", n(r.v[0])},
                   {"ESTIMATED_MTTR", n(r.v[1])}, {"RECOVERY_ESTIMATED_IOS", n(r.v[2])},
                   {"ACTUAL_REDO_BLKS", n(r.v[3])}, {"TARGET_REDO_BLKS", n(r.v[4])},
                   {"LOG_FILE_SIZE_REDO_BLKS", n(921600.0)}, {"LOG_CHKPT_TIMEOUT_REDO_BLKS", std::monostate{}},
                   {"LOG_CHKPT_INTERVAL_REDO_BLKS", r.snap == 11 ? n(5000.0) : Value(std::monostate{})}});
}

// I/O by function at snapshots 10..14.
void iostat(FixtureRepository& fx, long long dbid, long long inst, double (*noise)(double))
{
    // One row per I/O function id; the field order is given by the comment below.
    struct Function {
        long long id;
        // small/large read/write megabytes, small/large read/write requests, waits, wait time
        Series srm, swm, lrm, lwm, srr, swr, lrr, lwr, waits, time;
    };
    // Function ids 0, 1, 3 and 4 match the names written in Repo. RMAN is all zeros, and most
    // counters fall to 0 or 1 at snapshot 14 after the restart.
    const Function fs[] = {
        {0, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0},
         {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
        {1, {0, 0, 0, 0, 0}, {0, 4, 4, 4, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 500, 500, 500, 0},
         {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 9, 9, 9, 0}, {0, 90, 90, 90, 0}},
        {3, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 2048, 2048, 2048, 0}, {0, 20480, 20480, 20480, 0},
         {0, 2, 2, 2, 0}, {0, 3, 3, 3, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 12000, 12000, 12000, 0},
         {0, 500, 500, 500, 0}},
        {4, {10, 60, 61, 61, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {1000, 7000, 7100, 7100, 1},
         {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {100, 700, 710, 710, 0}, {0, 7500000, 7500000, 7500000, 0}},
    };
    // Same conversion as in bufferPools: noise, then val.
    auto n = [noise](const std::optional<double>& v) { return val(v ? std::optional<double>(noise(*v)) : v); };
    // No nullopt appears in these series, so every function has a row at each of the five
    // snapshots.
    for (int s = 0; s < kSnaps; ++s)
        for (const Function& f : fs)
            fx.insert("STATS$IOSTAT_FUNCTION",
                      {{"SNAP_ID", 10LL + s}, {"DBID", dbid}, {"INSTANCE_NUMBER", inst}, {"FUNCTION_ID", f.id},
                       {"SMALL_READ_MEGABYTES", n(f.srm[s])}, {"SMALL_WRITE_MEGABYTES", n(f.swm[s])},
                       {"LARGE_READ_MEGABYTES", n(f.lrm[s])}, {"LARGE_WRITE_MEGABYTES", n(f.lwm[s])},
                       {"SMALL_READ_REQS", n(f.srr[s])}, {"SMALL_WRITE_REQS", n(f.swr[s])},
                       {"LARGE_READ_REQS", n(f.lrr[s])}, {"LARGE_WRITE_REQS", n(f.lwr[s])},
                       {"NUMBER_OF_WAITS", n(f.waits[s])}, {"WAIT_TIME", n(f.time[s])}});
}

} // namespace

Repo::Repo()
{
    // Only database 1, instance 1 gets an instance row, carrying the first snapshot's startup
    // time.
    fx.instance(1, 1, "11.2.0.3.0", kStartup[0]);
    // The name lookup is shared: it is written once, not per instance.
    for (const OsStat& o : kOsStat)
        fx.insert("STATS$OSSTATNAME", {{"OSSTAT_ID", o.id}, {"STAT_NAME", o.name}, {"CUMULATIVE", o.cumulative}});
    // Function names written once; the ids match those used in iostat.
    const std::pair<long long, const char*> functions[] = {
        {0, "RMAN"}, {1, "DBWR"}, {3, "Direct Reads"}, {4, "Buffer Cache Reads"}};
    for (auto [id, name] : functions)
        fx.insert("STATS$IOSTAT_FUNCTION_NAME", {{"FUNCTION_ID", id}, {"FUNCTION_NAME", name}});

    // Each entry names a dbid, an instance and the noise applied to all of its figures.
    const struct {
        long long dbid, inst;
        double (*noise)(double);
    } instances[] = {{1, 1, same}, {1, 2, otherInstance}, {2, 1, otherDatabase}};
    for (const auto& i : instances) {
        instanceRows(fx, i.dbid, i.inst, i.noise);
        bufferPools(fx, i.dbid, i.inst, i.noise);
        recovery(fx, i.dbid, i.inst, i.noise);
        iostat(fx, i.dbid, i.inst, i.noise);
    }
    // Opening must follow every insert, and loadPairs reads the snapshot rows to build the pairs.
    db = fx.open();
    pairs = loadPairs(db);
}


// For example, x = 2.55 with decimals = 1: 25.4999… times (1 + 1e-12) exceeds 25.5, std::round
// gives 26, and ora formats 2.6. std::round rounds halves away from zero, and the factor scales
// the magnitude, so negative halves round away from zero too.
std::string rounded(double x, int decimals)
{
    // Half away from zero on the decimal value: the relative nudge makes
    // 2.55 (stored as 2.5499999...) round as Oracle's NUMBER does.
    const double scale = std::pow(10.0, decimals);
    return ora(std::round(x * scale * (1 + 1e-12)) / scale);
}

} // namespace sectiontest::activity
