// The single-row sections of the report summary (Instance Efficiency, Host
// CPU, Instance CPU, Memory Statistics, Virtual Memory Paging) and the
// row-set "Time Model System Stats", on small repositories. Every expected
// figure is worked out here from the fixture's numbers.
#include <cmath>
#include <functional>
#include <map>

#include <gtest/gtest.h>

#include "SectionTestSupport.h"
#include "sections/efficiency/clsHostCPU.h"
#include "sections/efficiency/clsInstanceCPU.h"
#include "sections/efficiency/clsInstanceEfficiency.h"
#include "sections/efficiency/clsMemoryStatistics.h"
#include "sections/efficiency/clsTimeModelSystemStats.h"
#include "sections/efficiency/clsVirtualMemoryPaging.h"

using namespace sectiontest;

namespace {

using Values = std::map<std::string, double>;

template <class Cls>
bool bindPair(Cls& c, const clsSnapId& s, int i)
{
    return c.setBAIND_VALUE(s.START_DBID(i), s.START_INSTANCE_NUMBER(i), s.START_SNAP_ID(i), s.END_SNAP_ID(i));
}

std::vector<std::string> row(const section::SectionData& c, int r, int pair)
{
    std::vector<std::string> out;
    for (int f = 0; f < static_cast<int>(c.descriptor().record.size()); ++f)
        out.push_back(c.value(r, pair, f));
    return out;
}

// The single blank a statement returns for a figure it cannot give reaches
// the class without its trailing blank, as every text does: "".
const std::string kBlank;

// A percentage as the statements return it: rounded to two decimals, or the
// blank where the divisor did not move.
std::string pct(double num, double den) { return den == 0 ? kBlank : ora(round2(100.0 * num / den)); }

// ---------------------------------------------------------------------------
// Instance Efficiency: snapshots 10, 11 and 12; 11 -> 12 is an idle interval
// whose TOTAL_SQL is 0 at 12.

struct EfficiencyRepo {
    fixture::FixtureRepository fx;
    std::shared_ptr<oradb::OraDatabase> db;
    std::unique_ptr<clsSnapId> pairs;
    std::vector<Values> stat{3}; // STATS$SYSSTAT per snapshot
    std::vector<Values> wait{3}, pins{3}, pinhits{3}, gets{3}, misses{3};
    std::vector<double> freeMem{3}, otherShared{3}, totalSql{3}, singleSql{3}, totalMem{3}, singleMem{3};

    EfficiencyRepo()
    {
        stat[0] = {{"consistent gets from cache", 10000}, {"db block gets from cache", 2000},
                   {"session logical reads", 12500},     {"redo log space requests", 2},
                   {"redo entries", 1000},               {"physical reads cache", 400},
                   {"physical reads", 800},              {"physical reads direct", 100},
                   {"physical reads direct (lob)", 10},  {"sorts (memory)", 500},
                   {"sorts (disk)", 1},                  {"parse count (hard)", 50},
                   {"parse count (total)", 1000},        {"execute count", 3000},
                   {"parse time cpu", 100},              {"parse time elapsed", 150},
                   {"CPU used by this session", 5000}};
        stat[1] = {{"consistent gets from cache", 19000}, {"db block gets from cache", 3000},
                   {"session logical reads", 23500},     {"redo log space requests", 5},
                   {"redo entries", 1600},               {"physical reads cache", 900},
                   {"physical reads", 1500},             {"physical reads direct", 150},
                   {"physical reads direct (lob)", 30},  {"sorts (memory)", 800},
                   {"sorts (disk)", 4},                  {"parse count (hard)", 70},
                   {"parse count (total)", 1500},        {"execute count", 5000},
                   {"parse time cpu", 160},              {"parse time elapsed", 250},
                   {"CPU used by this session", 8000}};
        stat[2] = stat[1];
        wait[0] = {{"data block", 30}, {"undo header", 5}};
        wait[1] = {{"data block", 50}, {"undo header", 15}};
        wait[2] = wait[1];
        pins[0] = {{"SQL AREA", 1000}, {"TABLE/PROCEDURE", 200}};
        pinhits[0] = {{"SQL AREA", 900}, {"TABLE/PROCEDURE", 190}};
        pins[1] = {{"SQL AREA", 1800}, {"TABLE/PROCEDURE", 400}};
        pinhits[1] = {{"SQL AREA", 1650}, {"TABLE/PROCEDURE", 385}};
        pins[2] = pins[1];
        pinhits[2] = pinhits[1];
        gets[0] = {{"cache buffers chains", 10000}, {"shared pool", 5000}};
        misses[0] = {{"cache buffers chains", 10}, {"shared pool", 0}};
        gets[1] = {{"cache buffers chains", 20000}, {"shared pool", 7000}};
        misses[1] = {{"cache buffers chains", 30}, {"shared pool", 4}};
        gets[2] = gets[1];
        misses[2] = misses[1];
        freeMem = {20000000, 16000000, 16000000};
        otherShared = {30000000, 30000000, 30000000};
        totalSql = {400, 500, 0};
        singleSql = {100, 100, 0};
        totalMem = {1000000, 2000000, 2000000};
        singleMem = {250000, 500000, 500000};

        const char* times[] = {"2026-07-01 10:00:00", "2026-07-01 11:00:00", "2026-07-01 12:00:00"};
        for (int s = 0; s < 3; ++s) {
            const long long id = 10 + s;
            fx.snapshot(1, 1, id, times[s], "2026-07-01 08:00:00");
            for (auto& [n, v] : stat[s])
                sysstat(fx, id, n, static_cast<long long>(v));
            for (auto& [n, v] : wait[s])
                fx.insert("STATS$WAITSTAT", {{"SNAP_ID", id}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL}, {"CLASS", n},
                                             {"WAIT_COUNT", static_cast<long long>(v)}, {"TIME", 0LL}});
            for (auto& [n, v] : pins[s])
                fx.insert("STATS$LIBRARYCACHE", {{"SNAP_ID", id}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL},
                                                 {"NAMESPACE", n}, {"PINS", static_cast<long long>(v)},
                                                 {"PINHITS", static_cast<long long>(pinhits[s].at(n))}});
            for (auto& [n, v] : gets[s])
                fx.insert("STATS$LATCH", {{"SNAP_ID", id}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL}, {"NAME", n},
                                          {"LATCH#", static_cast<long long>(n.size())},
                                          {"GETS", static_cast<long long>(v)},
                                          {"MISSES", static_cast<long long>(misses[s].at(n))}});
            fx.insert("STATS$SGASTAT", {{"SNAP_ID", id}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL},
                                        {"POOL", "shared pool"}, {"NAME", "free memory"},
                                        {"BYTES", static_cast<long long>(freeMem[s])}});
            fx.insert("STATS$SGASTAT", {{"SNAP_ID", id}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL},
                                        {"POOL", "shared pool"}, {"NAME", "library cache"},
                                        {"BYTES", static_cast<long long>(otherShared[s])}});
            // As texts, "9000000" sorts above "80000000": the larger number must win.
            fx.insert("STATS$PARAMETER", {{"SNAP_ID", id}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL},
                                          {"NAME", "__shared_pool_size"}, {"VALUE", "80000000"}});
            fx.insert("STATS$PARAMETER", {{"SNAP_ID", id}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL},
                                          {"NAME", "shared_pool_size"}, {"VALUE", "9000000"}});
            fx.insert("STATS$SQL_STATISTICS",
                      {{"SNAP_ID", id}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL},
                       {"TOTAL_SQL", static_cast<long long>(totalSql[s])},
                       {"SINGLE_USE_SQL", static_cast<long long>(singleSql[s])},
                       {"TOTAL_SQL_MEM", static_cast<long long>(totalMem[s])},
                       {"SINGLE_USE_SQL_MEM", static_cast<long long>(singleMem[s])}});
        }
        // Work-area buckets: (0,1024) at every snapshot, (1024,2048) from 11 on,
        // (2048,4096) at 10 only.
        auto bucket = [&](long long id, long long low, long long high, long long opt, long long total) {
            fx.insert("STATS$SQL_WORKAREA_HISTOGRAM",
                      {{"SNAP_ID", id}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL}, {"LOW_OPTIMAL_SIZE", low},
                       {"HIGH_OPTIMAL_SIZE", high}, {"OPTIMAL_EXECUTIONS", opt}, {"TOTAL_EXECUTIONS", total}});
        };
        bucket(10, 0, 1024, 100, 100);
        bucket(11, 0, 1024, 150, 152);
        bucket(12, 0, 1024, 150, 152);
        bucket(11, 1024, 2048, 10, 12);
        bucket(12, 1024, 2048, 10, 12);
        bucket(10, 2048, 4096, 5, 5);
        db = fx.open();
        pairs = loadPairs(db);
    }

    double d(int s, const std::string& n) const { return stat[s + 1].at(n) - stat[s].at(n); }
    static double sum(const Values& v)
    {
        double t = 0;
        for (auto& [n, x] : v)
            t += x;
        return t;
    }

    // The 17 fields, in record order, for pair s on a version.
    std::vector<std::string> expected(int s, const std::string& version) const
    {
        const bool v9 = version == "9";
        const double bufferGets = v9 ? d(s, "session logical reads")
                               : d(s, "consistent gets from cache") + d(s, "db block gets from cache");
        const double waits = sum(wait[s + 1]) - sum(wait[s]);
        const double reads = v9 ? d(s, "physical reads") - d(s, "physical reads direct") -
                                      d(s, "physical reads direct (lob)")
                                : d(s, "physical reads cache");
        const double sorts = d(s, "sorts (memory)") + d(s, "sorts (disk)");
        auto complement = [](double num, double den) {
            return den == 0 ? kBlank : ora(round2(100.0 * (1 - num / den)));
        };
        auto memUsage = [&](int k) {
            const double pool = v9 ? freeMem[k] + otherShared[k] : 80000000.0;
            return ora(round2(100.0 * (1 - freeMem[k] / pool)));
        };
        auto share = [&](double single, double total) {
            return total == 0 ? kBlank : ora(round2(100.0 * (1 - single / total)));
        };
        // Buckets at the end snapshot, less their begin values where the
        // bucket existed at the begin snapshot.
        const double opt = s == 0 ? (150 - 100) + 10 : 0, total = s == 0 ? (152 - 100) + 12 : 0;
        std::vector<std::string> out = {
            complement(waits, bufferGets),
            complement(d(s, "redo log space requests"), d(s, "redo entries")),
            complement(reads, bufferGets),
            version == "11" ? "" : pct(d(s, "sorts (memory)"), sorts),
            version == "11" ? pct(opt, total) : "",
            pct(sum(pinhits[s + 1]) - sum(pinhits[s]), sum(pins[s + 1]) - sum(pins[s])),
            complement(d(s, "parse count (hard)"), d(s, "parse count (total)")),
            complement(d(s, "parse count (total)"), d(s, "execute count")),
            complement(sum(misses[s + 1]) - sum(misses[s]), sum(gets[s + 1]) - sum(gets[s])),
            pct(d(s, "parse time cpu"), d(s, "parse time elapsed")),
            complement(d(s, "parse time cpu"), d(s, "CPU used by this session")),
            memUsage(s),
            memUsage(s + 1),
            share(singleSql[s], totalSql[s]),
            share(singleSql[s + 1], totalSql[s + 1]),
            share(singleMem[s], totalMem[s]),
            share(singleMem[s + 1], totalMem[s + 1]),
        };
        return out;
    }
};

} // namespace

TEST(InstanceEfficiency, EveryFigureOnEachVersion)
{
    EfficiencyRepo r;
    ASSERT_EQ(r.pairs->rownum(), 2);
    for (const char* version : {"9", "10", "11"})
        for (int pair : {0, 1}) {
            SCOPED_TRACE(std::string("version ") + version + ", pair " + std::to_string(pair));
            Messages m;
            clsInstanceEfficiency c;
            c.Initialize(r.db, *r.pairs, version);
            ASSERT_TRUE(bindPair(c, *r.pairs, pair));
            ASSERT_TRUE(c.getALL(pair));
            c.unsetBAIND_VALUE();
            EXPECT_EQ(row(c, 0, pair), r.expected(pair, version));
            EXPECT_TRUE(m.texts().empty());
            EXPECT_TRUE(boundNames(*r.db).empty());
        }
    // The figures the cases rest on, worked by hand once.
    EXPECT_EQ(r.expected(0, "10")[0], "99.7");   // 100 * (1 - 30 / 10000)
    EXPECT_EQ(r.expected(0, "10")[11], "75");    // free 20 MB of the numeric maximum 80 MB
    EXPECT_EQ(r.expected(0, "11")[4], "93.75"); // (50 + 10) / (52 + 12)
    EXPECT_EQ(r.expected(1, "10")[14], kBlank);     // TOTAL_SQL 0 at the end snapshot
}

TEST(InstanceEfficiency, OtherVersionFailsAtTheFirstGetter)
{
    EfficiencyRepo r;
    Messages m;
    clsInstanceEfficiency c;
    c.Initialize(r.db, *r.pairs, "8");
    ASSERT_TRUE(bindPair(c, *r.pairs, 0));
    EXPECT_FALSE(c.getALL(0));
    EXPECT_EQ(m.texts(), std::vector<std::string>{"(clsInstanceEfficiency){getBUFFER_NOWAIT} Error"});
    EXPECT_TRUE(boundNames(*r.db).empty());
}

TEST(HostCPU, SharesOfBusyPlusIdleTime)
{
    fixture::FixtureRepository fx;
    const char* times[] = {"2026-07-01 10:00:00", "2026-07-01 11:00:00", "2026-07-01 12:00:00"};
    const std::map<std::string, long long> ids = {{"NUM_CPUS", 0},  {"LOAD", 15},     {"IDLE_TIME", 1},
                                                  {"BUSY_TIME", 2}, {"USER_TIME", 3}, {"SYS_TIME", 4},
                                                  {"IOWAIT_TIME", 5}, {"OS_CPU_WAIT_TIME", 6}};
    for (auto& [n, id] : ids)
        fx.insert("STATS$OSSTATNAME", {{"OSSTAT_ID", id}, {"STAT_NAME", n}});
    // Snapshot 12 repeats 11: busy plus idle did not grow.
    std::vector<std::map<std::string, double>> os = {
        {{"NUM_CPUS", 8}, {"IDLE_TIME", 400}, {"BUSY_TIME", 100}, {"USER_TIME", 60}, {"SYS_TIME", 30},
         {"OS_CPU_WAIT_TIME", 10}},
        {{"NUM_CPUS", 16}, {"LOAD", 1.456}, {"IDLE_TIME", 550}, {"BUSY_TIME", 250}, {"USER_TIME", 160},
         {"SYS_TIME", 70}, {"OS_CPU_WAIT_TIME", 40}},
    };
    os.push_back(os[1]);
    for (int s = 0; s < 3; ++s) {
        fx.snapshot(1, 1, 10 + s, times[s], "2026-07-01 08:00:00");
        for (auto& [n, v] : os[s])
            fx.insert("STATS$OSSTAT", {{"SNAP_ID", 10LL + s}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL},
                                       {"OSSTAT_ID", ids.at(n)}, {"VALUE", v}});
    }
    auto db = fx.open();
    auto pairs = loadPairs(db);
    Messages m;
    clsHostCPU c;
    c.Initialize(db, *pairs);
    for (int pair : {0, 1}) {
        ASSERT_TRUE(bindPair(c, *pairs, pair));
        ASSERT_TRUE(c.getALL(pair));
        c.unsetBAIND_VALUE();
    }
    auto share = [&](int s, const char* n) {
        const double den = (os[s + 1].at("BUSY_TIME") - os[s].at("BUSY_TIME")) +
                           (os[s + 1].at("IDLE_TIME") - os[s].at("IDLE_TIME"));
        return pct(os[s + 1].at(n) - os[s].at(n), den);
    };
    const std::vector<std::string> first = {"8", "16", kBlank, ora(round2(1.456)), share(0, "USER_TIME"),
                                            share(0, "SYS_TIME"), share(0, "IDLE_TIME"), kBlank,
                                            share(0, "OS_CPU_WAIT_TIME")};
    EXPECT_EQ(row(c, 0, 0), first);
    EXPECT_EQ(first[4], "33.33");
    EXPECT_EQ(first[6], "50");
    // Busy plus idle did not grow: every share is a blank, not a division error.
    EXPECT_EQ(row(c, 1, 1), (std::vector<std::string>{"16", "16", "1.46", "1.46", kBlank, kBlank, kBlank, kBlank, kBlank}));
    EXPECT_TRUE(m.texts().empty());
}

TEST(InstanceCPU, SharesAndResourceManagerWaitInOneUnit)
{
    fixture::FixtureRepository fx;
    const std::map<std::string, long long> tmIds = {{"DB CPU", 1}, {"background cpu time", 2}, {"DB time", 3}};
    const std::map<std::string, long long> osIds = {{"BUSY_TIME", 2}, {"IDLE_TIME", 1}, {"RSRC_MGR_CPU_WAIT_TIME", 9}};
    for (auto& [n, id] : tmIds)
        fx.insert("STATS$TIME_MODEL_STATNAME", {{"STAT_ID", id}, {"STAT_NAME", n}});
    for (auto& [n, id] : osIds)
        fx.insert("STATS$OSSTATNAME", {{"OSSTAT_ID", id}, {"STAT_NAME", n}});
    // Microseconds for the time model, centiseconds for the host. Snapshot 12
    // repeats 11.
    std::vector<std::map<std::string, double>> v = {
        {{"DB CPU", 1e6}, {"background cpu time", 5e5}, {"DB time", 2e6}, {"BUSY_TIME", 1000}, {"IDLE_TIME", 5000},
         {"RSRC_MGR_CPU_WAIT_TIME", 100}},
        {{"DB CPU", 31e6}, {"background cpu time", 25e5}, {"DB time", 102e6}, {"BUSY_TIME", 7000},
         {"IDLE_TIME", 19000}, {"RSRC_MGR_CPU_WAIT_TIME", 150}},
    };
    v.push_back(v[1]);
    const char* times[] = {"2026-07-01 10:00:00", "2026-07-01 11:00:00", "2026-07-01 12:00:00"};
    for (int s = 0; s < 3; ++s) {
        fx.snapshot(1, 1, 10 + s, times[s], "2026-07-01 08:00:00");
        for (auto& [n, id] : tmIds)
            fx.insert("STATS$SYS_TIME_MODEL", {{"SNAP_ID", 10LL + s}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL},
                                               {"STAT_ID", id}, {"VALUE", v[s].at(n)}});
        for (auto& [n, id] : osIds)
            fx.insert("STATS$OSSTAT", {{"SNAP_ID", 10LL + s}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL},
                                       {"OSSTAT_ID", id}, {"VALUE", v[s].at(n)}});
    }
    auto db = fx.open();
    auto pairs = loadPairs(db);
    Messages m;
    clsInstanceCPU c;
    c.Initialize(db, *pairs);
    for (int pair : {0, 1}) {
        ASSERT_TRUE(bindPair(c, *pairs, pair));
        ASSERT_TRUE(c.getALL(pair));
        c.unsetBAIND_VALUE();
    }
    auto dv = [&](const char* n) { return v[1].at(n) - v[0].at(n); };
    const double cpuSeconds = (dv("DB CPU") + dv("background cpu time")) / 1e6;
    const std::vector<std::string> first = {
        ora(round2(100 * cpuSeconds / ((dv("BUSY_TIME") + dv("IDLE_TIME")) / 100))),
        ora(round2(100 * cpuSeconds / (dv("BUSY_TIME") / 100))),
        ora(round2(100 * dv("RSRC_MGR_CPU_WAIT_TIME") * 10000 / dv("DB time"))),
    };
    EXPECT_EQ(row(c, 0, 0), first);
    EXPECT_EQ(first, (std::vector<std::string>{"16", "53.33", ".5"}));
    EXPECT_EQ(row(c, 1, 1), (std::vector<std::string>{kBlank, kBlank, kBlank})) << "nothing grew";
    EXPECT_TRUE(m.texts().empty());
}

TEST(MemoryStatistics, MegabytesAndShareAtBothSnapshots)
{
    fixture::FixtureRepository fx;
    fx.insert("STATS$OSSTATNAME", {{"OSSTAT_ID", 1008LL}, {"STAT_NAME", "PHYSICAL_MEMORY_BYTES"}});
    const double MB = 1024.0 * 1024.0;
    const double host[] = {800 * MB, 0};
    const double sga[2][2] = {{200 * MB, 100 * MB}, {250 * MB, 100 * MB + 12345}};
    const double pga[] = {100 * MB, 90 * MB};
    for (int s = 0; s < 2; ++s) {
        const long long id = 10 + s;
        fx.snapshot(1, 1, id, s ? "2026-07-01 11:00:00" : "2026-07-01 10:00:00", "2026-07-01 08:00:00");
        fx.insert("STATS$OSSTAT", {{"SNAP_ID", id}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL}, {"OSSTAT_ID", 1008LL},
                                   {"VALUE", host[s]}});
        fx.insert("STATS$SGA", {{"SNAP_ID", id}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL}, {"NAME", "Database Buffers"},
                                {"VALUE", sga[s][0]}});
        fx.insert("STATS$SGA", {{"SNAP_ID", id}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL}, {"NAME", "Variable Size"},
                                {"VALUE", sga[s][1]}});
        fx.insert("STATS$PGASTAT", {{"SNAP_ID", id}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL},
                                    {"NAME", "total PGA allocated"}, {"VALUE", pga[s]}});
        fx.insert("STATS$PGASTAT", {{"SNAP_ID", id}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL},
                                    {"NAME", "total PGA inuse"}, {"VALUE", 1.0}});
    }
    auto db = fx.open();
    auto pairs = loadPairs(db);
    Messages m;
    clsMemoryStatistics c;
    c.Initialize(db, *pairs);
    ASSERT_TRUE(bindPair(c, *pairs, 0));
    ASSERT_TRUE(c.getALL(0));
    c.unsetBAIND_VALUE();
    auto mb = [&](double bytes) { return ora(std::round(bytes / MB * 10) / 10); };
    const std::vector<std::string> expected = {
        mb(host[0]), mb(host[1]), mb(sga[0][0] + sga[0][1]), mb(sga[1][0] + sga[1][1]), mb(pga[0]), mb(pga[1]),
        ora(std::round(1000 * (pga[0] + sga[0][0] + sga[0][1]) / host[0]) / 10),
        kBlank, // a host memory of 0 leaves the share blank
    };
    EXPECT_EQ(row(c, 0, 0), expected);
    EXPECT_EQ(expected[6], "50");
    EXPECT_TRUE(m.texts().empty());
}

TEST(VirtualMemoryPaging, KilobytesPerSecondOrEmpty)
{
    fixture::FixtureRepository fx;
    fx.insert("STATS$OSSTATNAME", {{"OSSTAT_ID", 1001LL}, {"STAT_NAME", "VM_OUT_BYTES"}});
    fx.insert("STATS$OSSTATNAME", {{"OSSTAT_ID", 1000LL}, {"STAT_NAME", "VM_IN_BYTES"}});
    fx.snapshot(1, 1, 10, "2026-07-01 10:00:00", "2026-07-01 08:00:00");
    fx.snapshot(1, 1, 11, "2026-07-01 10:01:00", "2026-07-01 08:00:00");
    for (long long s : {10, 11})
        fx.insert("STATS$OSSTAT", {{"SNAP_ID", s}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL}, {"OSSTAT_ID", 1001LL},
                                   {"VALUE", s == 10 ? 5000000.0 : 5000000.0 + 1048576.0}});
    auto db = fx.open();
    auto pairs = loadPairs(db);
    Messages m;
    clsVirtualMemoryPaging c;
    c.Initialize(db, *pairs);
    ASSERT_TRUE(bindPair(c, *pairs, 0));
    ASSERT_TRUE(c.getALL(0));
    c.unsetBAIND_VALUE();
    EXPECT_EQ(row(c, 0, 0), (std::vector<std::string>{ora(std::round(1024.0 / 60 * 10) / 10), ""}));
    EXPECT_EQ(row(c, 0, 0)[0], "17.1");
    EXPECT_TRUE(m.texts().empty());
}

TEST(TimeModelSystemStats, GrowthShareAndOrder)
{
    fixture::FixtureRepository fx;
    const std::vector<std::string> names = {"DB time", "DB CPU", "sql execute elapsed time", "parse time elapsed",
                                            "background cpu time", "background elapsed time", "hard parse elapsed time"};
    for (std::size_t i = 0; i < names.size(); ++i)
        fx.insert("STATS$TIME_MODEL_STATNAME", {{"STAT_ID", static_cast<long long>(i + 1)}, {"STAT_NAME", names[i]}});
    // Microseconds at 10, 11, 12. 11 -> 12: DB time did not grow while DB CPU did.
    const std::vector<std::vector<double>> v = {
        {1e6, 5e5, 6e5, 1e5, 2e5, 3e5, 5e4},
        {101e6, 40.5e6, 60.6e6, 5.1e6, 4.2e6, 9.3e6, 5e4},
        {101e6, 41e6, 60.6e6, 5.1e6, 4.2e6, 9.3e6, 5e4},
    };
    const char* times[] = {"2026-07-01 10:00:00", "2026-07-01 11:00:00", "2026-07-01 12:00:00"};
    for (int s = 0; s < 3; ++s) {
        fx.snapshot(1, 1, 10 + s, times[s], "2026-07-01 08:00:00");
        for (std::size_t i = 0; i < names.size(); ++i)
            fx.insert("STATS$SYS_TIME_MODEL", {{"SNAP_ID", 10LL + s}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL},
                                               {"STAT_ID", static_cast<long long>(i + 1)}, {"VALUE", v[s][i]}});
    }
    auto db = fx.open();
    auto pairs = loadPairs(db);
    Messages m;
    clsTimeModelSystemStats c;
    c.Initialize(db, *pairs);
    ASSERT_TRUE(c.setBAIND_VALUE(pairs->START_DBID(0), pairs->START_INSTANCE_NUMBER(0), pairs->START_SNAP_ID(0),
                                 pairs->END_SNAP_ID(0), ""));
    ASSERT_TRUE(c.getTIME_MODEL_SYSTEM_STATS_ALL(0));
    c.unsetBAIND_VALUE();
    // Statistics that grew: the shared ones by share of DB time, then DB time,
    // then the background ones by seconds.
    const double dbTime = v[1][0] - v[0][0];
    auto grow = [&](std::size_t i) { return v[1][i] - v[0][i]; };
    auto seconds = [&](std::size_t i) { return ora(std::round(grow(i) / 1e6 * 10) / 10); };
    auto share = [&](std::size_t i) { return ora(std::round(1000 * grow(i) / dbTime) / 10); };
    std::vector<std::vector<std::string>> expected = {
        {names[2], seconds(2), share(2)}, {names[1], seconds(1), share(1)}, {names[3], seconds(3), share(3)},
        {names[0], seconds(0), kBlank},    {names[5], seconds(5), kBlank},   {names[4], seconds(4), kBlank},
    };
    std::vector<std::vector<std::string>> got;
    for (int r = 0; r < c.rownum(); ++r)
        got.push_back(row(c, r, 0));
    EXPECT_EQ(got, expected);

    // DB time did not grow: the share is a blank, not a failed statement.
    clsTimeModelSystemStats k;
    k.Initialize(db, *pairs);
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(k.setBAIND_VALUE(pairs->START_DBID(i), pairs->START_INSTANCE_NUMBER(i), pairs->START_SNAP_ID(i),
                                     pairs->END_SNAP_ID(i), "DB CPU"));
        ASSERT_TRUE(k.getTIME_MODEL_SYSTEM_STATS_COL(i));
        k.unsetBAIND_VALUE();
    }
    EXPECT_EQ(row(k, 0, 0), expected[1]);
    EXPECT_EQ(row(k, 1, 1), (std::vector<std::string>{"DB CPU", ora((v[2][1] - v[1][1]) / 1e6), kBlank}));
    EXPECT_TRUE(m.texts().empty());
}
