#include "LoadProfileFixture.h"

#include <stdexcept>

namespace sectiontest::loadprofile {
namespace {

// Snapshots 10..14: 10-11 is 600 s, 11-12 has the same SNAP_TIME (zero
// seconds), 12-13 is 600 s without a commit or rollback and with disk sorts
// only, 13-14 crosses a restart.
const char* const kTimes[] = {"2026-04-01 10:00:00", "2026-04-01 10:10:00", "2026-04-01 10:10:00",
                              "2026-04-01 10:20:00", "2026-04-01 10:30:00"};
const char* const kStartup[] = {"2026-04-01 08:00:00", "2026-04-01 08:00:00", "2026-04-01 08:00:00",
                                "2026-04-01 08:00:00", "2026-04-01 10:25:00"};
const double kSeconds[] = {600, 0, 600, 600};

struct Counter {
    const char* name;
    long long v[5];
};

// STATS$SYSSTAT at snapshots 10..14.
const Counter kSysstat[] = {
    {"redo size", {1000, 1235567, 1240000, 1300000, 500}},
    {"session logical reads", {5000, 905000, 905900, 965900, 10}},
    {"db block changes", {700, 45700, 45800, 46000, 10}},
    {"physical reads", {40, 6040, 6100, 6700, 10}},
    {"physical writes", {20, 3020, 3030, 3050, 10}},
    {"user calls", {100, 1900, 1950, 2250, 10}},
    {"recursive calls", {300, 5700, 5800, 6100, 10}},
    {"parse count (total)", {80, 1280, 1290, 1400, 10}},
    {"parse count (hard)", {5, 35, 36, 40, 1}},
    {"sorts (memory)", {60, 660, 670, 670, 1}},
    {"sorts (disk)", {1, 7, 7, 11, 0}},
    {"sorts (rows)", {2000, 62600, 63000, 63400, 5}},
    {"logons cumulative", {10, 310, 311, 321, 1}},
    {"execute count", {500, 2900, 2950, 3550, 10}},
    {"user commits", {100, 140, 145, 145, 1}},
    {"user rollbacks", {20, 30, 31, 31, 0}},
};
// Time model (microseconds) and work area bytes at snapshots 10..14.
const Counter kTimeModel[] = {
    {"DB time", {9000000, 1209000000, 1209500000, 1239500000, 100}},
    {"DB CPU", {4000000, 604000000, 604100000, 610100000, 100}},
};
const long long kBytesProcessed[] = {1048576, 630194176, 631242752, 640000000, 0};

} // namespace

long long delta(const char* name, int pair)
{
    for (const Counter& c : kSysstat)
        if (std::string(c.name) == name)
            return c.v[pair + 1] - c.v[pair];
    for (const Counter& c : kTimeModel)
        if (std::string(c.name) == name)
            return c.v[pair + 1] - c.v[pair];
    throw std::logic_error(name);
}

double transactions(int pair) { return delta("user commits", pair) + delta("user rollbacks", pair); }

namespace {

// A guarded quotient as the section shows it: "" for a zero divisor (the
// single blank arrives without its trailing blank), else rounded to 2.
std::string quotient(double numerator, double divisor)
{
    return divisor == 0 ? std::string() : ora(round2(numerator / divisor));
}

} // namespace


// Every figure of pair i as this test computes it, by field name.
std::map<std::string, std::string> expectedFigures(int i)
{
    const double sec = kSeconds[i];
    const double tran = transactions(i);
    std::map<std::string, std::string> e;
    const std::pair<const char*, const char*> rates[] = {
        {"REDO_SIZE", "redo size"},         {"LOGICAL_READS", "session logical reads"},
        {"DB_BLOCK_CHANGES", "db block changes"}, {"PHYSICAL_READS", "physical reads"},
        {"PHYSICAL_WRITES", "physical writes"}, {"USER_CALLS", "user calls"},
        {"PARSE", "parse count (total)"},   {"PARSE_HARD", "parse count (hard)"},
        {"SORTS", "sorts (memory)"},        {"LOGONS", "logons cumulative"},
        {"EXECUTES", "execute count"},      {"ROLLBACK", "user rollbacks"},
    };
    for (auto [m, stat] : rates) {
        e[std::string(m) + "_S"] = quotient(delta(stat, i), sec);
        e[std::string(m) + "_T"] = quotient(delta(stat, i), tran);
    }
    e["TRANSACTIONS_S"] = quotient(tran, sec);
    e["BLOCKS_CHANGED_P_READ"] = quotient(100.0 * delta("db block changes", i), delta("session logical reads", i));
    e["RECURSIVE_CALL"] = quotient(100.0 * delta("recursive calls", i),
                                   delta("recursive calls", i) + delta("user calls", i));
    e["ROLLBACK_P_TRAN"] = quotient(100.0 * delta("user rollbacks", i), tran);
    e["ROWS_P_SORT"] = quotient(delta("sorts (rows)", i), delta("sorts (memory)", i) + delta("sorts (disk)", i));
    for (auto [m, stat] : {std::pair{"DB_TIME", "DB time"}, std::pair{"DB_CPU", "DB CPU"}}) {
        const double s = delta(stat, i) / 1000000.0;
        e[std::string(m) + "_S"] = quotient(s, sec);
        e[std::string(m) + "_T"] = quotient(s, tran);
        e[std::string(m) + "_E"] = quotient(s, delta("execute count", i));
        e[std::string(m) + "_C"] = quotient(s, delta("user calls", i));
    }
    const double mb = (kBytesProcessed[i + 1] - kBytesProcessed[i]) / 1024.0 / 1024.0;
    e["WA_MB_PROCESSED_S"] = quotient(mb, sec);
    e["WA_MB_PROCESSED_T"] = quotient(mb, tran);
    return e;
}

double seconds(int pair) { return kSeconds[pair]; }

Repo::Repo(int snapWithoutDbTime)
{
    for (int s = 0; s < 5; ++s) {
        const long long snap = 10 + s;
        fx.snapshot(1, 1, snap, kTimes[s], kStartup[s]);
        for (const Counter& c : kSysstat)
            sysstat(fx, snap, c.name, c.v[s]);
        for (const Counter& c : kTimeModel) {
            if (s == snapWithoutDbTime && std::string(c.name) == "DB time")
                continue;
            const long long id = std::string(c.name) == "DB time" ? 3649082374LL : 2748282437LL;
            fx.insert("STATS$SYS_TIME_MODEL",
                      {{"SNAP_ID", snap}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL}, {"STAT_ID", id},
                       {"VALUE", c.v[s]}});
        }
        fx.insert("STATS$PGASTAT", {{"SNAP_ID", snap}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL},
                                    {"NAME", "bytes processed"}, {"VALUE", kBytesProcessed[s]}});
    }
    // What the instance list and the "Snapshot" section, shown first, read.
    fx.instance(1, 1, "10.2.0.4.0", kStartup[0]);
    for (int s = 0; s < 5; ++s) {
        sysstat(fx, 10 + s, "logons current", 20);
        sysstat(fx, 10 + s, "opened cursors current", 100);
    }
    fx.insert("STATS$TIME_MODEL_STATNAME", {{"STAT_ID", 3649082374LL}, {"STAT_NAME", "DB time"}});
    fx.insert("STATS$TIME_MODEL_STATNAME", {{"STAT_ID", 2748282437LL}, {"STAT_NAME", "DB CPU"}});
    // Another instance of the same database, with other counters: none of
    // its rows may reach the figures of instance 1.
    fx.snapshot(1, 2, 10, kTimes[0], kStartup[0]);
    fx.snapshot(1, 2, 11, kTimes[1], kStartup[1]);
    for (const Counter& c : kSysstat) {
        sysstat(fx, 10, c.name, 1, 1, 2);
        sysstat(fx, 11, c.name, 999999, 1, 2);
    }
    db = fx.open();
    pairs = loadPairs(db);
}

} // namespace sectiontest::loadprofile
