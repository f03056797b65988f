// The figures of the enqueue, rollback, undo, latch and mutex sections for the
// catalogue-wide checks (SectionFixtures.h): snapshots 1, 2 and 3 of DBID 1,
// instance 1, each row growing differently in each interval.
#include "../SectionFixtures.h"

namespace {

using fixture::FixtureRepository;
using sectiontest::kCheckSnaps;

// Shared by Latch Activity and Latch Sleep Breakdown; LATCH# equals the row index.
void latches(FixtureRepository& fx, const std::string&)
{
    const char* names[] = {"cache buffers chains", "library cache", "redo allocation"};
    for (int s = 0; s < 3; ++s)
        for (long long k = 0; k < 3; ++k) {
            // For k = 0, gets are 2000, 6000 and 12000, growing by 4000 then 6000; the sleep
            // divisor also depends on s, so the sleep ratio changes between snapshots.
            const long long g = (k + 1) * (s + 1) * (s + 2) * 1000;
            fx.insert("STATS$LATCH", {{"SNAP_ID", kCheckSnaps[s]},
                                      {"DBID", 1LL},
                                      {"INSTANCE_NUMBER", 1LL},
                                      {"NAME", names[k]},
                                      {"LATCH#", k},
                                      {"LEVEL#", 1LL},
                                      {"GETS", g},
                                      {"MISSES", g / (20 + k)},
                                      {"SLEEPS", g / (200 + 7 * k + s)},
                                      {"IMMEDIATE_GETS", g / 3},
                                      {"IMMEDIATE_MISSES", g / 300},
                                      {"SPIN_GETS", g / 40},
                                      {"WAIT_TIME", g * 1000 * (k + 1)}});
        }
}

// Two locations of one latch and two of one mutex type: a series keyed by
// the name or the type alone shows another row than the one clicked.
void missSources(FixtureRepository& fx, const std::string&)
{
    const char* latch[] = {"cache buffers chains", "cache buffers chains", "shared pool"};
    const char* where[] = {"kcbgtcr: kslbegin excl", "kcbrls: kslbegin", "kghalo"};
    // At the first snapshot the no-wait failures and the waiter sleeps are 0 and SLEEP_COUNT is 1;
    // for k = 1 at s = 2 they are 8, 31 and 28.
    for (int s = 0; s < 3; ++s)
        for (long long k = 0; k < 3; ++k)
            fx.insert("STATS$LATCH_MISSES_SUMMARY", {{"SNAP_ID", kCheckSnaps[s]},
                                                     {"DBID", 1LL},
                                                     {"INSTANCE_NUMBER", 1LL},
                                                     {"PARENT_NAME", latch[k]},
                                                     {"WHERE_IN_CODE", where[k]},
                                                     {"NWFAIL_COUNT", (k + 1) * s * s},
                                                     {"SLEEP_COUNT", (k + 2) * s * (s + 3) + 1},
                                                     {"WTR_SLP_COUNT", (k + 1) * s * (s + 5)}});
}

void mutexes(FixtureRepository& fx, const std::string&)
{
    const char* type[] = {"Cursor Pin", "Cursor Pin", "Library Cache"};
    const char* location[] = {"kksfbc [KKSCHLFSP2]", "kksLockDelete [KKSCHLPIN6]", "kglhdgn2 106"};
    // At the first snapshot every location has 5 sleeps and no wait time; both grow with s and
    // with the row.
    for (int s = 0; s < 3; ++s)
        for (long long k = 0; k < 3; ++k)
            fx.insert("STATS$MUTEX_SLEEP", {{"SNAP_ID", kCheckSnaps[s]},
                                            {"DBID", 1LL},
                                            {"INSTANCE_NUMBER", 1LL},
                                            {"MUTEX_TYPE", type[k]},
                                            {"LOCATION", location[k]},
                                            {"SLEEPS", (k + 2) * s * (s + 4) + 5},
                                            {"WAIT_TIME", (k + 1) * s * (s + 1) * 700000}});
}

// Periods of two undo tablespaces inside each interval (snapshots at 10:00,
// 10:10 and 10:20): a series that kept the interval's first row would show
// the other tablespace for one of the two rows.
void undoPeriods(FixtureRepository& fx, const std::string&)
{
    // One period per tablespace (periods of one instance differ in time).
    const char* begins[2][2] = {{"2026-07-01 10:02:00", "2026-07-01 10:03:00"},
                                {"2026-07-01 10:12:00", "2026-07-01 10:13:00"}};
    // Each period ends four minutes after it begins, one per tablespace; the periods fall in
    // snapshots kCheckSnaps[1] and [2] only, none in the first.
    const char* ends[2][2] = {{"2026-07-01 10:06:00", "2026-07-01 10:07:00"},
                              {"2026-07-01 10:16:00", "2026-07-01 10:17:00"}};
    for (int p = 0; p < 2; ++p)
        for (long long ts = 1; ts <= 2; ++ts) {
            // g is 3 and 4 in the first interval and 6 and 8 in the second, so every figure
            // differs between tablespaces and intervals; UNDOTSN stores the tablespace number.
            const long long g = (ts + 2) * (p + 1);
            fx.insert("STATS$UNDOSTAT", {{"SNAP_ID", kCheckSnaps[p + 1]},
                                         {"DBID", 1LL},
                                         {"INSTANCE_NUMBER", 1LL},
                                         {"BEGIN_TIME", begins[p][ts - 1]},
                                         {"END_TIME", ends[p][ts - 1]},
                                         {"UNDOTSN", ts},
                                         {"UNDOBLKS", g * 1234},
                                         {"TXNCOUNT", g * 17},
                                         {"MAXQUERYLEN", g * 30 + ts},
                                         {"MAXCONCURRENCY", g + ts},
                                         {"TUNED_UNDORETENTION", g * 600},
                                         {"SSOLDERRCNT", ts * p},
                                         {"NOSPACEERRCNT", ts + p},
                                         {"UNXPSTEALCNT", g},
                                         {"UNXPBLKRELCNT", g + 1},
                                         {"UNXPBLKREUCNT", g + 2},
                                         {"EXPSTEALCNT", g + 3},
                                         {"EXPBLKRELCNT", g + 4},
                                         {"EXPBLKREUCNT", g + 5}});
        }
}

void rollstat(FixtureRepository& fx, const std::string&)
{
    for (int s = 0; s < 3; ++s)
        for (long long usn = 0; usn < 3; ++usn) {
            // Segment 0 gets 300, 800 and 1500; every segment's figures grow with both usn and s.
            const long long g = (usn + 1) * (s + 1) * (s + 3) * 100;
            // OPTSIZE is -4096 for segment 0 and usn * 4 MB for the others.
            fx.insert("STATS$ROLLSTAT", {{"SNAP_ID", kCheckSnaps[s]},
                                         {"DBID", 1LL},
                                         {"INSTANCE_NUMBER", 1LL},
                                         {"USN", usn},
                                         {"GETS", g},
                                         {"WAITS", g / (50 + usn)},
                                         {"WRITES", g * 300},
                                         {"WRAPS", s * (usn + 1)},
                                         {"SHRINKS", s * usn},
                                         {"EXTENDS", s + usn},
                                         {"RSSIZE", (usn + 2 + s) * 1048576},
                                         {"AVEACTIVE", (usn + 1) * (s + 1) * 4096},
                                         {"OPTSIZE", usn == 0 ? -4096LL : usn * 4194304},
                                         {"HWMSIZE", (usn + 5 + s) * 1048576}});
        }
}

// Version "9" writes STATS$ENQUEUE_STAT without a reason; any other version writes
// STATS$ENQUEUE_STATISTICS with REQ_REASON. V$LOCK_TYPE rows are inserted for both.
void enqueues(FixtureRepository& fx, const std::string& version)
{
    // US waits as long as CF in each interval, more often: the waits decide
    // between them.
    const char* type[] = {"TX", "CF", "TM", "US"};
    const char* reason[] = {"row lock contention", "contention", "contention", "contention"};
    fx.insert("V$LOCK_TYPE", {{"TYPE", "TX"}, {"NAME", "Transaction"}});
    fx.insert("V$LOCK_TYPE", {{"TYPE", "CF"}, {"NAME", "Controlfile Transaction"}});
    fx.insert("V$LOCK_TYPE", {{"TYPE", "TM"}, {"NAME", "DML"}});
    fx.insert("V$LOCK_TYPE", {{"TYPE", "US"}, {"NAME", "Undo Segment"}});
    for (int s = 0; s < 3; ++s)
        for (long long k = 0; k < 4; ++k) {
            // TX requests are 100, 300 and 600.
            const long long req = (k + 1) * (s + 1) * (s + 2) * 50;
            // US has 3, 21 and 57 waits against CF's 3, 9 and 21.
            const long long waits = (k == 3 ? 9 : k + 2) * s * (s + 1) + 3;
            // CF and US both give 10, 10210 and 27210 ms, so only the waits separate them.
            const long long ms = (k == 3 ? 2 : 3 - k) * s * (s + 2) * 1700 + 10;
            if (version == "9")
                fx.insert("STATS$ENQUEUE_STAT", {{"SNAP_ID", kCheckSnaps[s]},
                                                 {"DBID", 1LL},
                                                 {"INSTANCE_NUMBER", 1LL},
                                                 {"EQ_TYPE", type[k]},
                                                 {"TOTAL_REQ#", req},
                                                 {"SUCC_REQ#", req - s},
                                                 {"FAILED_REQ#", s * k},
                                                 {"TOTAL_WAIT#", waits},
                                                 {"CUM_WAIT_TIME", ms}});
            else
                fx.insert("STATS$ENQUEUE_STATISTICS", {{"SNAP_ID", kCheckSnaps[s]},
                                                       {"DBID", 1LL},
                                                       {"INSTANCE_NUMBER", 1LL},
                                                       {"EQ_TYPE", type[k]},
                                                       {"REQ_REASON", reason[k]},
                                                       {"TOTAL_REQ#", req},
                                                       {"SUCC_REQ#", req - s},
                                                       {"FAILED_REQ#", s * k},
                                                       {"TOTAL_WAIT#", waits},
                                                       {"CUM_WAIT_TIME", ms}});
        }
}

// Each title names the section its rows serve; latches, rollstat and undoPeriods each fill two
// sections.
const sectiontest::SectionFixture kLatchActivity{"Latch Activity", latches};
const sectiontest::SectionFixture kLatchSleepBreakdown{"Latch Sleep Breakdown", latches};
const sectiontest::SectionFixture kLatchMissSources{"Latch Miss Sources", missSources};
const sectiontest::SectionFixture kMutexSleep{"Mutex Sleep", mutexes};
const sectiontest::SectionFixture kUndoSegmentSummary{"Undo Segment Summary", undoPeriods};
const sectiontest::SectionFixture kRollbackSegmentStats{"Rollback Segment Stats", rollstat};
const sectiontest::SectionFixture kRollbackSegmentStorage{"Rollback Segment Storage", rollstat};
const sectiontest::SectionFixture kEnqueueActivity{"Enqueue Activity", enqueues};
const sectiontest::SectionFixture kUndoSegmentStats{"Undo Segment Stats", undoPeriods};

} // namespace
