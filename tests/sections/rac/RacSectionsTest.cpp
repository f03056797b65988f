// The cluster sections on a two-instance repository: every figure is
// computed here from the fixture's counters (RacFixture.h), for both
// instances, an ordinary, an idle and a "DB RESTART" interval.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>

#include <sqlite3.h>

#include "../GridCells.h"
#include "RacFixture.h"
#include "platform/ui/FlexGrid.h"
#include "sections/rac/ModuleDispGlobalCacheLoadProfile.h"
#include "sections/rac/ModuleDispGlobalCacheTransferStats.h"
#include "sections/rac/ModuleDispInterconnectPingStats.h"
#include "sections/rac/clsDynamicRemasteringStats.h"
#include "sections/rac/clsGlobalCRServedStats.h"
#include "sections/rac/clsGlobalCURRENTServedStats.h"
#include "sections/rac/clsGlobalCacheEfficiency.h"
#include "sections/rac/clsGlobalCacheLoadProfile.h"
#include "sections/rac/clsGlobalCacheTransferStats.h"
#include "sections/rac/clsGlobalEnqueueStats.h"
#include "sections/rac/clsInterconnectPingStats.h"
#include "sections/rac/clsMessagingStatistics.h"
#include "sections/rac/clsRACStatistics.h"
#include "sections/rac/clsWorkloadCharacteristics.h"
#include "tests/sections/SectionFixtures.h"
#include "tests/sections/SectionTestSupport.h"

using namespace sectiontest;
using namespace ractest;

namespace {

// Snapshots 10..14 an hour apart; levels 0, 2, 6, 6 (an idle interval), then
// a restart before 14.
constexpr int kLevel[] = {0, 2, 6, 6, 0};
constexpr double kEla = 3600;
constexpr int kIdle = 2, kRestart = 3;

struct Repo {
    fixture::FixtureRepository fx;
    std::shared_ptr<oradb::OraDatabase> db;
    std::unique_ptr<clsSnapId> pairs[3]; // by instance number

    explicit Repo(std::function<void(fixture::FixtureRepository&)> also = {})
    {
        const char* times[] = {"2026-05-01 10:00:00", "2026-05-01 11:00:00", "2026-05-01 12:00:00",
                               "2026-05-01 13:00:00", "2026-05-01 14:00:00"};
        for (int inst = 1; inst <= 2; ++inst) {
            fx.instance(1, inst, "11.2.0.2.0", "2026-05-01 08:00:00", "YES");
            for (int s = 0; s < 5; ++s) {
                fx.snapshot(1, inst, 10 + s, times[s], s == 4 ? "2026-05-01 13:30:00" : "2026-05-01 08:00:00");
                writeCluster(fx, 1, inst, 10 + s, kLevel[s], {{inst == 1 ? 2 : 1}, {3}});
            }
        }
        if (also)
            also(fx);
        db = fx.open();
        pairs[1] = loadPairs(db, 1, 1);
        pairs[2] = loadPairs(db, 1, 2);
    }
};

int sysK(std::string_view name)
{
    return int(std::find(std::begin(kSysstat), std::end(kSysstat), name) - std::begin(kSysstat));
}
int dlmK(std::string_view name)
{
    return 100 + int(std::find(std::begin(kDlm), std::end(kDlm), name) - std::begin(kDlm));
}

// The growth of counter k over interval p of instance inst.
struct Interval {
    int p, inst;
    double d(int k) const { return growth(k, kLevel[p], kLevel[p + 1], inst); }
    double sys(std::string_view n) const { return d(sysK(n)); }
    double dlm(std::string_view n) const { return d(dlmK(n)); }
    double tran() const { return sys("user commits") + sys("user rollbacks"); }
};

// A guarded ratio as the statements give it: a blank for a zero denominator
// (' ', which reaches the class as "": trailing blanks are not kept).
std::string ratio(double num, double den, int decimals, double factor = 1)
{
    return den == 0 ? "" : rounded(factor * num / den, decimals);
}

std::string whole(double v) { return ora(v); }

using Expected = std::map<std::string, std::string>;

// Binds interval p of instance inst, runs the getter and reads every field.
template <class Cls>
void checkSingleRow(Repo& repo, bool (Cls::*get)(int), const std::function<Expected(const Interval&)>& expected)
{
    for (int inst = 1; inst <= 2; ++inst) {
        const clsSnapId& s = *repo.pairs[inst];
        ASSERT_EQ(s.rownum(), 4);
        ASSERT_EQ(s.REPORT_STATUS(kRestart), "DB RESTART");
        for (int p = 0; p < 4; ++p) {
            SCOPED_TRACE("instance " + std::to_string(inst) + ", interval " + std::to_string(p));
            Messages messages;
            Cls c;
            c.Initialize(repo.db, s, "11");
            ASSERT_TRUE(c.setBAIND_VALUE(s.START_DBID(p), s.START_INSTANCE_NUMBER(p), s.START_SNAP_ID(p), s.END_SNAP_ID(p)));
            ASSERT_TRUE((c.*get)(p));
            EXPECT_TRUE(c.unsetBAIND_VALUE());
            EXPECT_EQ(messages.texts(), std::vector<std::string>{});
            for (const section::FieldDef& f : Cls::kRecord) {
                const std::string want = p == kRestart ? "" : expected(Interval{p, inst}).at(std::string(f.name));
                EXPECT_EQ(valueOf(c, f.name, 0, p), want) << f.name;
            }
        }
    }
}

} // namespace

TEST(RacSections, RacStatisticsCountsOpenThreadsOfTheInstance)
{
    Repo repo;
    checkSingleRow<clsRACStatistics>(repo, &clsRACStatistics::getALL, [](const Interval& i) {
        return Expected{{"START_NUMBER_OF_INSTANCES", whole(openThreads(kLevel[i.p], i.inst))},
                        {"END_NUMBER_OF_INSTANCES", whole(openThreads(kLevel[i.p + 1], i.inst))}};
    });
}

TEST(RacSections, GlobalCacheLoadProfilePerSecondAndPerTransactionBlankWhenIdle)
{
    Repo repo;
    checkSingleRow<clsGlobalCacheLoadProfile>(repo, &clsGlobalCacheLoadProfile::getALL, [](const Interval& i) {
        const double rcv = i.sys("gc current blocks received") + i.sys("gc cr blocks received");
        const double srv = i.sys("gc current blocks served") + i.sys("gc cr blocks served");
        const double msgR = i.dlm("gcs msgs received") + i.dlm("ges msgs received");
        const double msgS = i.sys("gcs messages sent") + i.sys("ges messages sent");
        const double dfw = i.sys("DBWR fusion writes");
        const double kb = ((rcv + srv) * double(kBlockSize) + (msgR + msgS) * 200) / 1024;
        return Expected{{"GCBR_SEC", ratio(rcv, kEla, 2)},  {"GCBR_TRAN", ratio(rcv, i.tran(), 2)},
                        {"GCBS_SEC", ratio(srv, kEla, 2)},  {"GCBS_TRAN", ratio(srv, i.tran(), 2)},
                        {"GGMR_SEC", ratio(msgR, kEla, 2)}, {"GGMR_TRAN", ratio(msgR, i.tran(), 2)},
                        {"GGMS_SEC", ratio(msgS, kEla, 2)}, {"GGMS_TRAN", ratio(msgS, i.tran(), 2)},
                        {"DFW_SEC", ratio(dfw, kEla, 2)},   {"DFW_TRAN", ratio(dfw, i.tran(), 2)},
                        {"EITKB_SEC", ratio(kb, kEla, 2)}};
    });
    // The idle interval has no transaction: the per-transaction figures are blank, not a failure.
    EXPECT_EQ(Interval({kIdle, 1}).tran(), 0);
}

TEST(RacSections, GlobalCacheEfficiencySharesOfTheGetsBlankWhenGetsDidNotMove)
{
    Repo repo;
    checkSingleRow<clsGlobalCacheEfficiency>(repo, &clsGlobalCacheEfficiency::getALL, [](const Interval& i) {
        const double gets = i.sys("consistent gets from cache") + i.sys("db block gets from cache");
        const double phy = i.sys("physical reads cache");
        const double remote = i.sys("gc cr blocks received") + i.sys("gc current blocks received");
        return Expected{{"LOCAL_CACHE", gets == 0 ? "" : rounded(100 * (1 - (phy + remote) / gets), 2)},
                        {"REMOTE_CACHE", ratio(remote, gets, 2, 100)},
                        {"DISK", ratio(phy, gets, 2, 100)}};
    });
}

TEST(RacSections, WorkloadCharacteristicsAverageTimesAndFlushShares)
{
    Repo repo;
    checkSingleRow<clsWorkloadCharacteristics>(repo, &clsWorkloadCharacteristics::getALL, [](const Interval& i) {
        const double crfl = i.d(200 + 13); // FLUSHES
        double cufl = 0;
        for (int k = 5; k < 10; ++k)
            cufl += i.d(300 + k);
        const double gets = i.sys("global enqueue gets async") + i.sys("global enqueue gets sync");
        return Expected{
            {"AGEGT", ratio(i.sys("global enqueue get time"), gets, 1, 10)},
            {"AGCCRBRT", ratio(i.sys("gc cr block receive time"), i.sys("gc cr blocks received"), 1, 10)},
            {"AGCCUBRT", ratio(i.sys("gc current block receive time"), i.sys("gc current blocks received"), 1, 10)},
            {"AGCCRBBT", ratio(i.sys("gc cr block build time"), i.sys("gc cr blocks served"), 1, 10)},
            {"AGCCRBST", ratio(i.sys("gc cr block send time"), i.sys("gc cr blocks served"), 1, 10)},
            {"AGCCRBFT", ratio(i.sys("gc cr block flush time"), crfl, 1, 10)},
            {"GCLFFCRBS", ratio(crfl, i.sys("gc cr blocks served"), 1, 100)},
            {"AGCCUBPT", ratio(i.sys("gc current block pin time"), i.sys("gc current blocks served"), 1, 10)},
            {"AGCCUBST", ratio(i.sys("gc current block send time"), i.sys("gc current blocks served"), 1, 10)},
            {"AGCCUBFT", ratio(i.sys("gc current block flush time"), cufl, 1, 10)},
            {"GCLFFCUBS", ratio(cufl, i.sys("gc current blocks served"), 1, 100)}};
    });
}

TEST(RacSections, MessagingStatisticsTimesPerMessageAndShares)
{
    Repo repo;
    checkSingleRow<clsMessagingStatistics>(repo, &clsMessagingStatistics::getALL, [](const Interval& i) {
        const double sent = i.dlm("messages sent directly") + i.dlm("messages sent indirectly") +
                            i.dlm("messages flow controlled");
        return Expected{
            {"AMSQT", ratio(i.dlm("msgs sent queue time (ms)"), i.dlm("msgs sent queued"), 1)},
            {"AMSQTOK", ratio(i.dlm("msgs sent queue time on ksxp (ms)"), i.dlm("msgs sent queued on ksxp"), 1)},
            {"AMRQT", ratio(i.dlm("msgs received queue time (ms)"), i.dlm("msgs received queued"), 1)},
            {"AGCMPT", ratio(i.dlm("gcs msgs process time(ms)"), i.dlm("gcs msgs received"), 1)},
            {"AGEMPT", ratio(i.dlm("ges msgs process time(ms)"), i.dlm("ges msgs received"), 1)},
            {"PODSM", ratio(i.dlm("messages sent directly"), sent, 2, 100)},
            {"POISM", ratio(i.dlm("messages sent indirectly"), sent, 2, 100)},
            {"POFCM", ratio(i.dlm("messages flow controlled"), sent, 2, 100)}};
    });
}

TEST(RacSections, CrServedStatsGrowthAndTheEndValueOfTheFlushHighWaterMark)
{
    Repo repo;
    checkSingleRow<clsGlobalCRServedStats>(repo, &clsGlobalCRServedStats::getALL, [](const Interval& i) {
        Expected e;
        for (std::size_t k = 0; k < std::size(kCr); ++k)
            e[std::string(kCr[k])] = whole(i.d(200 + int(k)));
        e["FLUSH_MAX_TIME"] = whole(counter(200 + 16, kLevel[i.p + 1], i.inst));
        return e;
    });
}

TEST(RacSections, CurrentServedStatsTotalsAndBucketShares)
{
    Repo repo;
    checkSingleRow<clsGlobalCURRENTServedStats>(repo, &clsGlobalCURRENTServedStats::getALL, [](const Interval& i) {
        Expected e;
        const char* totals[] = {"PINS", "FLUSHES", "WRITES"};
        for (int f = 0; f < 3; ++f) {
            double total = 0;
            for (int b = 0; b < 5; ++b)
                total += i.d(300 + 5 * f + b);
            e[totals[f]] = whole(total);
            for (int b = 0; b < 5; ++b) {
                char buf[32];
                std::snprintf(buf, sizeof buf, "%8.2f", total == 0 ? 0.0 : 100 * i.d(300 + 5 * f + b) / total);
                e[std::string(kCurrent[5 * f + b])] = buf;
            }
        }
        return e;
    });
}

TEST(RacSections, DynamicRemasteringStatsBlankWithoutRemastering)
{
    Repo repo;
    checkSingleRow<clsDynamicRemasteringStats>(repo, &clsDynamicRemasteringStats::getALL, [](const Interval& i) {
        const bool remastered = i.d(400) > 0;
        auto count = [&](int k) { return remastered ? whole(i.d(400 + k)) : ""; };
        auto secs = [&](int k) { return remastered ? rounded(i.d(400 + k) / 100, 1) : ""; };
        return Expected{{"REMASTER_OPERATIONS", count(0)},   {"REMASTER_TIME_SEC", secs(1)},
                        {"REMASTERD_OBJECTS", count(2)},     {"QUIESCE_TIME_SEC", secs(3)},
                        {"AFFINITY_OBJECTS_BEG", remastered ? whole(counter(412, kLevel[i.p], i.inst)) : ""},
                        {"FREEZE_TIME_SEC", secs(4)},
                        {"AFFINITY_OBJECTS_END", remastered ? whole(counter(412, kLevel[i.p + 1], i.inst)) : ""},
                        {"CLEANUP_TIME_SEC", secs(5)},       {"REPLAYED_LOCKS_SENT", count(10)},
                        {"REPLAY_TIME_SEC", secs(6)},        {"REPLAYED_LOCKS_RECVD", count(11)},
                        {"FIXWRITE_TIME_SEC", secs(7)},      {"RESOURCES_CLEANED", count(9)},
                        {"SYNC_TIME_SEC", secs(8)}};
    });
}

namespace {

using Rows = std::vector<std::vector<std::string>>;

template <class Cls>
Rows fetchRows(Repo& repo, int inst, int p, bool (Cls::*get)(int), const std::vector<std::string>& keys = {})
{
    const clsSnapId& s = *repo.pairs[inst];
    Messages messages;
    Cls c;
    c.Initialize(repo.db, s, "11");
    EXPECT_TRUE(c.bindPair(p, keys));
    EXPECT_TRUE((c.*get)(p));
    c.unsetBAIND_VALUE();
    EXPECT_EQ(messages.texts(), std::vector<std::string>{});
    Rows out;
    for (int r = 0; r < c.rownum(); ++r) {
        out.emplace_back();
        for (const section::FieldDef& f : Cls::kRecord)
            out.back().push_back(valueOf(c, f.name, r, p));
    }
    return out;
}

Rows enqueueRows(const Interval& i)
{
    std::vector<std::string_view> names(std::begin(kDlm), std::end(kDlm));
    std::sort(names.begin(), names.end());
    Rows out;
    for (std::string_view n : names) {
        const double d = i.dlm(n);
        out.push_back({std::string(n), whole(d), ratio(d, kEla, 1), ratio(d, i.tran(), 1)});
    }
    return out;
}

// One sender's row for a folded class: the classes summed, then the shares.
std::vector<std::string> transferRow(const Interval& i, int sender, const std::vector<int>& classes, const char* name)
{
    double c[6] = {};
    for (int cls : classes)
        for (int col = 0; col < 6; ++col)
            c[col] += i.d(transferK(sender, cls, col));
    const double cr = c[0] + c[1] + c[2], cu = c[3] + c[4] + c[5];
    return {std::to_string(sender), name, whole(cr), ratio(c[0], cr, 1, 100), ratio(c[1], cr, 1, 100),
            ratio(c[2], cr, 1, 100), whole(cu), ratio(c[3], cu, 1, 100), ratio(c[4], cu, 1, 100),
            ratio(c[5], cu, 1, 100)};
}

Rows transferRows(const Interval& i)
{
    const int other = i.inst == 1 ? 2 : 1;
    Rows rows{transferRow(i, other, {0}, "data block"), transferRow(i, other, {1}, "undo header"),
              transferRow(i, other, {2}, "undo block"), transferRow(i, other, {3, 4}, "others"),
              transferRow(i, 3, {0}, "data block")};
    // The most blocks received first.
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        return std::stod(a[2]) + std::stod(a[6]) > std::stod(b[2]) + std::stod(b[6]);
    });
    return rows;
}

Rows pingRows(const Interval& i)
{
    Rows out;
    for (int t : {1, 2}) {
        std::vector<std::string> r{std::to_string(t)};
        for (int size = 0; size < 2; ++size) {
            const double iter = i.d(pingK(t, 3 * size)), wait = i.d(pingK(t, 3 * size + 1)),
                         waitsq = i.d(pingK(t, 3 * size + 2));
            const double a = 1000 * waitsq / std::max(iter, 1.0);
            r.push_back(whole(iter));
            r.push_back(ora(wait / 1000000));
            r.push_back(iter == 0 ? "" : rounded(wait / iter / 1000, 1));
            r.push_back(iter == 0 ? "" : rounded(std::sqrt(std::max(a - (wait / iter) * (wait / iter), 0.0)) / 1000, 1));
        }
        out.push_back(r);
    }
    return out;
}

} // namespace

TEST(RacSections, RowSetSectionsPerInstanceIncludingTheIdleInterval)
{
    Repo repo;
    for (int inst = 1; inst <= 2; ++inst)
        for (int p : {0, 1, kIdle}) {
            SCOPED_TRACE("instance " + std::to_string(inst) + ", interval " + std::to_string(p));
            const Interval i{p, inst};
            EXPECT_EQ(fetchRows(repo, inst, p, &clsGlobalEnqueueStats::getGLOBAL_ENQUEUE_STATS_ALL), enqueueRows(i));
            EXPECT_EQ(fetchRows(repo, inst, p, &clsInterconnectPingStats::getINTERCONNECT_PING_STATS_ALL), pingRows(i));
            // Nothing received in the idle interval: no row.
            EXPECT_EQ(fetchRows(repo, inst, p, &clsGlobalCacheTransferStats::getGLOBAL_CACHE_TRANSFER_STATS_Y_ALL),
                      p == kIdle ? Rows{} : transferRows(i));
        }
    // A "DB RESTART" interval: one empty row, no statement.
    EXPECT_EQ(fetchRows(repo, 1, kRestart, &clsGlobalEnqueueStats::getGLOBAL_ENQUEUE_STATS_ALL),
              Rows{std::vector<std::string>(4, "")});
}

TEST(RacSections, KeyedRowsOfOneStatisticClassAndTarget)
{
    Repo repo;
    const Interval i{1, 2};
    const Rows enqueue = enqueueRows(i);
    for (const auto& row : enqueue)
        EXPECT_EQ(fetchRows(repo, 2, 1, &clsGlobalEnqueueStats::getGLOBAL_ENQUEUE_STATS_COL, {row[0]}), Rows{row});
    EXPECT_EQ(fetchRows(repo, 2, 1, &clsGlobalEnqueueStats::getGLOBAL_ENQUEUE_STATS_COL, {"no such statistic"}),
              Rows{std::vector<std::string>(4, "")});
    // The folded class of the one sender that has it; "data block", which
    // instances 1 and 3 both send, once for each sender.
    EXPECT_EQ(fetchRows(repo, 2, 1, &clsGlobalCacheTransferStats::getGLOBAL_CACHE_TRANSFER_STATS_Y_COL, {"others", "1"}),
              Rows{transferRow(i, 1, {3, 4}, "others")});
    for (int sender : {1, 3})
        EXPECT_EQ(fetchRows(repo, 2, 1, &clsGlobalCacheTransferStats::getGLOBAL_CACHE_TRANSFER_STATS_Y_COL,
                            {"data block", std::to_string(sender)}),
                  Rows{transferRow(i, sender, {0}, "data block")});
    EXPECT_EQ(fetchRows(repo, 2, 1, &clsGlobalCacheTransferStats::getGLOBAL_CACHE_TRANSFER_STATS_Y_COL, {"others", "3"}),
              Rows{std::vector<std::string>(10, "")});
    EXPECT_EQ(fetchRows(repo, 2, 1, &clsInterconnectPingStats::getINTERCONNECT_PING_STATS_COL, {"2"}),
              Rows{pingRows(i)[1]});
}

TEST(RacSections, FailuresShowTheMembersBoxesAndLeaveNothingBound)
{
    // No CR block server row at snapshot 10 of instance 1.
    Repo repo([](fixture::FixtureRepository& fx) {
        sqlite3_exec(fx.handle(), "DELETE FROM \"STATS$CR_BLOCK_SERVER\" WHERE SNAP_ID = 10 AND INSTANCE_NUMBER = 1",
                     nullptr, nullptr, nullptr);
    });
    const clsSnapId& s = *repo.pairs[1];
    {
        Messages messages;
        clsGlobalCRServedStats c;
        c.Initialize(repo.db, s, "11");
        ASSERT_TRUE(c.setBAIND_VALUE("1", "1", "10", "11"));
        EXPECT_FALSE(c.getALL(0));
        EXPECT_EQ(messages.texts(), std::vector<std::string>{"(clsGlobalCRServedStats){getCR_REQUESTS} Error"});
        EXPECT_TRUE(boundNames(*repo.db).empty());
    }
    {
        // ELA finds no row when the begin snapshot is later than the end one.
        Messages messages;
        clsGlobalEnqueueStats c;
        c.Initialize(repo.db, s, "11");
        EXPECT_FALSE(c.setBAIND_VALUE("1", "1", "12", "11", ""));
        EXPECT_EQ(messages.texts(), (std::vector<std::string>{"(clsGlobalEnqueueStats){getELA} Error",
                                                              "(clsGlobalEnqueueStats){setBAIND_VALUE} Error"}));
        EXPECT_TRUE(boundNames(*repo.db).empty());
    }
}


TEST(RacSections, GridsAndSeriesAsTheUserSeesThem)
{
    Repo repo;
    ui::FlexGrid grid;
    section::DrawContext ctx{repo.db, repo.pairs[1].get(), &grid, 0, "11"};
    const Interval i{0, 1};

    ASSERT_TRUE(ModuleDispGlobalCacheLoadProfile::kSection.grid(ctx));
    ASSERT_EQ(grid.Rows(), 7);
    EXPECT_EQ(rowOf(grid, 0), (std::vector<std::string>{"NO", "NAME", "PER SECOND", "PER TRANSACTION"}));
    const double fw = i.sys("DBWR fusion writes");
    EXPECT_EQ(rowOf(grid, 5), (std::vector<std::string>{"5", "DBWR Fusion writes:", ratio(fw, kEla, 2), ratio(fw, i.tran(), 2)}));
    EXPECT_EQ(rowOf(grid, 6)[3], "");
    // The traffic row's series has no per-transaction column.
    ASSERT_TRUE(ModuleDispGlobalCacheLoadProfile::kSection.series.draw(ctx, {6, {}}));
    EXPECT_EQ(rowOf(grid, 0), (std::vector<std::string>{"NO", "NAME", "END TIME", "PER SECOND", "STATUS"}));
    ASSERT_EQ(grid.Rows(), 5);
    EXPECT_EQ(rowOf(grid, 4)[4], "DB RESTART");
    EXPECT_EQ(rowOf(grid, 4)[3], "");

    // Transfer stats: the statement's order; a series keyed by the block class.
    ASSERT_TRUE(ModuleDispGlobalCacheTransferStats::kSection.grid(ctx));
    const Rows want = transferRows(i);
    ASSERT_EQ(grid.Rows(), int(want.size()) + 1);
    for (std::size_t r = 0; r < want.size(); ++r) {
        std::vector<std::string> line = rowOf(grid, int(r) + 1);
        line.erase(line.begin());
        EXPECT_EQ(line, want[r]);
    }
    // A series follows the clicked row's class and sending instance: "data
    // block" comes from instances 2 and 3, and each click keeps its own.
    for (int sender : {2, 3}) {
        SCOPED_TRACE("data block from instance " + std::to_string(sender));
        const section::ClickedRow click{1, [sender](int c) -> std::optional<std::string> {
                                            if (c == 1)
                                                return std::to_string(sender);
                                            if (c == 2)
                                                return "data block";
                                            return std::nullopt;
                                        }};
        ASSERT_TRUE(ModuleDispGlobalCacheTransferStats::kSection.series.draw(ctx, click));
        EXPECT_EQ(grid.Cols(), 13);
        for (int p : {0, 1}) {
            const std::vector<std::string> want = transferRow(Interval{p, 1}, sender, {0}, "data block");
            const std::vector<std::string> line = rowOf(grid, p + 1);
            EXPECT_EQ(line[1], want[0]);
            EXPECT_EQ(line[2], want[1]);
            EXPECT_EQ(std::vector<std::string>(line.begin() + 4, line.end() - 1),
                      std::vector<std::string>(want.begin() + 2, want.end()));
        }
        EXPECT_EQ(rowOf(grid, 3)[2], ""); // idle: nothing received
        EXPECT_EQ(rowOf(grid, 4)[12], "DB RESTART");
    }

    // A "DB RESTART" interval: the header row alone.
    ctx.selected = kRestart;
    ASSERT_TRUE(ModuleDispInterconnectPingStats::kSection.grid(ctx));
    EXPECT_EQ(grid.Rows(), 1);
    EXPECT_EQ(rowOf(grid, 0)[1], "TARGET INSTANCE");
}

// The catalogue-wide checks: every cluster section's tables on the check
// repository, instance 2 sending every class and instance 3 "data block"
// too (two rows of one class), figures growing differently in each interval.
namespace {

void checkRows(fixture::FixtureRepository& fx, const std::string&)
{
    const int levels[] = {0, 2, 6};
    for (int s = 0; s < 3; ++s)
        writeCluster(fx, 1, 1, kCheckSnaps[s], levels[s], {{2}, {3}}, {1, 2});
    // The counters' growths differ by a few per cent from one statistic to
    // the next; the ratios of neighbours and the rounded times would look
    // alike. Each gets a factor of its own.
    for (const char* sql : {R"(UPDATE "STATS$DLM_MISC" SET VALUE = VALUE * ("STATISTIC#" + 1) * ("STATISTIC#" + 2))",
                            "UPDATE \"STATS$DYNAMIC_REMASTER_STATS\" SET REMASTER_TIME = REMASTER_TIME * 7, "
                            "QUIESCE_TIME = QUIESCE_TIME * 2, FREEZE_TIME = FREEZE_TIME * 3, "
                            "CLEANUP_TIME = CLEANUP_TIME * 4, REPLAY_TIME = REPLAY_TIME * 5, "
                            "FIXWRITE_TIME = FIXWRITE_TIME * 6, SYNC_TIME = SYNC_TIME * 8"})
        ASSERT_EQ(sqlite3_exec(fx.handle(), sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
}

const SectionFixture kChecks[] = {
    {"RAC Statistics", checkRows},
    {"Global Cache Load Profile", checkRows},
    {"Global Cache Efficiency", checkRows},
    {"GCS/GES Workload Characteristics", checkRows},
    {"GCS/GES Messaging Statistics", checkRows},
    {"Global Enqueue Stats", checkRows},
    {"Global CR Served Stats", checkRows},
    {"Global CURRENT Served Stats", checkRows},
    {"Global Cache Transfer Stats", checkRows},
    {"Interconnect Ping Stats", checkRows},
    {"Dynamic Remastering Stats", checkRows},
};

} // namespace
