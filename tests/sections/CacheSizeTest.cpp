// Cache Sizes on a small repository; every figure is computed here from the
// parameter values the fixture records.
#include <algorithm>
#include <cmath>
#include <map>

#include <gtest/gtest.h>

#include "SectionTestSupport.h"
#include "SectionFixtures.h"
#include "sections/summary/clsCacheSize.h"

using namespace sectiontest;

namespace {

using Params = std::map<std::string, long long>;

const long long MB = 1024 * 1024;

// Parameters at snapshots 10..13. At 10 and 11 both 'db_cache_size' (0) and
// '__db_cache_size' are recorded and the larger wins; at 12 a non-zero
// 'db_block_buffers' makes the other cache sizes irrelevant.
Params snapParams(int s)
{
    Params p{{"db_block_size", 8192},        {"db_block_buffers", 0},   {"db_cache_size", 0},
             {"__db_cache_size", 512 * MB},  {"db_keep_cache_size", 0}, {"db_recycle_cache_size", 0},
             {"db_2k_cache_size", 0},        {"db_4k_cache_size", 0},   {"db_8k_cache_size", 0},
             {"db_16k_cache_size", 0},       {"db_32k_cache_size", 0},  {"shared_pool_size", 0},
             {"__shared_pool_size", 256 * MB}, {"log_buffer", 5000000}};
    // From snapshot 11 on, '__db_cache_size' drops by the 16 MB that snapshot 11 gives the keep
    // pool. The buffer cache stays 512 MB at 10 and 11 (0 + 512 MB, then 496 + 16 MB), so the
    // first pair shows a blank end figure.
    if (s >= 1)
        p["__db_cache_size"] = 496 * MB;
    if (s == 1)
        p["db_keep_cache_size"] = 16 * MB;
    // From snapshot 12 the block product wins: 16384 × 1000 = 16,384,000 bytes, which is 15.625 MB
    // and rounds to 16. The shared pool rises from 256 to 300 MB and the log buffer falls to 1024
    // KB.
    if (s >= 2) {
        p["db_block_size"] = 16384;
        p["db_block_buffers"] = 1000;
        p["log_buffer"] = 1048576;
        p["__shared_pool_size"] = 300 * MB;
    }
    return p;
}

// std::llround rounds halves away from zero, so 5000000 / 1024 = 4882.8 gives 4883.
long long roundDiv(double v, double d) { return std::llround(v / d); }

// What the section reports for one snapshot, computed from its parameters.
long long bufferCacheMb(const Params& p)
{
    // A non-zero block-size-times-buffers product is taken as it is, and the cache parameters are
    // not read.
    const long long product = roundDiv(double(p.at("db_block_size")) * double(p.at("db_block_buffers")), MB);
    if (product != 0)
        return product;
    long long best = 0;
    // Each of the two cache names is summed with every other pool size, and the larger rounded sum
    // wins. At snapshot 10 that is max(0, 512) MB.
    for (const char* ca : {"db_cache_size", "__db_cache_size"}) {
        long long sum = p.at(ca);
        for (const char* other : {"db_keep_cache_size", "db_recycle_cache_size", "db_2k_cache_size",
                                  "db_4k_cache_size", "db_8k_cache_size", "db_16k_cache_size", "db_32k_cache_size"})
            sum += p.at(other);
        best = std::max(best, roundDiv(double(sum), MB));
    }
    return best;
}

long long sharedPoolMb(const Params& p)
{
    // Whichever of the two shared pool names gives the larger rounded size is reported.
    return std::max(roundDiv(double(p.at("shared_pool_size")), MB), roundDiv(double(p.at("__shared_pool_size")), MB));
}

// Four snapshots of instance 1 give three pairs, and the last pair spans a restart. Every expected
// figure comes from instance 1's values, so instance 2's rows must not leak into them.
struct Repo {
    fixture::FixtureRepository fx;
    std::shared_ptr<oradb::OraDatabase> db;
    std::unique_ptr<clsSnapId> pairs;
    Repo()
    {
        const char* times[] = {"2026-05-01 10:00:00", "2026-05-01 11:00:00", "2026-05-01 12:00:00",
                               "2026-05-01 13:00:00"};
        const char* startup[] = {"2026-05-01 08:00:00", "2026-05-01 08:00:00", "2026-05-01 08:00:00",
                                 "2026-05-01 12:30:00"};
        for (int s = 0; s < 4; ++s) {
            fx.snapshot(1, 1, 10 + s, times[s], startup[s]);
            for (auto& [name, value] : snapParams(s))
                fx.insert("STATS$PARAMETER", {{"SNAP_ID", 10LL + s}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL},
                                              {"NAME", name}, {"VALUE", std::to_string(value)}});
            // The same parameters, much larger, for a second instance.
            for (auto& [name, value] : snapParams(s))
                fx.insert("STATS$PARAMETER", {{"SNAP_ID", 10LL + s}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 2LL},
                                              {"NAME", name}, {"VALUE", std::to_string(value * 4 + 4 * MB)}});
        }
        db = fx.open();
        pairs = loadPairs(db);
    }
};

// An end figure equal to its start figure is shown blank.
std::string endText(long long start, long long end) { return start == end ? "" : std::to_string(end); }

} // namespace

TEST(clsCacheSize, FiguresOfEveryPair)
{
    Repo repo;
    const clsSnapId& s = *repo.pairs;
    // The pairs are 10–11, 11–12 and 12–13, and the last has a restart between its snapshots.
    ASSERT_EQ(s.rownum(), 3);
    ASSERT_EQ(s.REPORT_STATUS(2), "DB RESTART");
    // The cases the fixture is meant to show.
    EXPECT_EQ(bufferCacheMb(snapParams(0)), 512);
    EXPECT_EQ(sharedPoolMb(snapParams(0)), sharedPoolMb(snapParams(1)));
    EXPECT_EQ(roundDiv(5000000, 1024), 4883);

    for (int pair = 0; pair < 3; ++pair) {
        SCOPED_TRACE(pair);
        Messages messages;
        clsCacheSize cs;
        cs.Initialize(repo.db, s, "10");
        ASSERT_TRUE(cs.setBAIND_VALUE(s.START_DBID(pair), s.START_INSTANCE_NUMBER(pair), s.START_SNAP_ID(pair),
                                      s.END_SNAP_ID(pair)));
        ASSERT_TRUE(cs.getALL(pair));
        EXPECT_TRUE(cs.unsetBAIND_VALUE());
        EXPECT_TRUE(messages.texts().empty());
        const std::vector<std::string> got{valueOf(cs, "START_BC_MB", 0, pair), valueOf(cs, "END_BC_MB", 0, pair), valueOf(cs, "START_SP_MB", 0, pair),
                                           valueOf(cs, "END_SP_MB", 0, pair),   valueOf(cs, "DB_BLOCK_KB", 0, pair), valueOf(cs, "LOG_BUF_KB", 0, pair)};
        // A restart pair yields no figures at all, so all six values are empty.
        if (pair == 2) {
            EXPECT_EQ(got, std::vector<std::string>(6, ""));
            continue;
        }
        // Pair n spans snapParams(n) and snapParams(n + 1), because snapshot 10 + s records
        // snapParams(s).
        const Params a = snapParams(pair), b = snapParams(pair + 1);
        const std::vector<std::string> expected{
            std::to_string(bufferCacheMb(a)),      endText(bufferCacheMb(a), bufferCacheMb(b)),
            std::to_string(sharedPoolMb(a)),       endText(sharedPoolMb(a), sharedPoolMb(b)),
            std::to_string(roundDiv(double(a.at("db_block_size")), 1024)),
            std::to_string(roundDiv(double(a.at("log_buffer")), 1024))};
        EXPECT_EQ(got, expected);
    }
}

TEST(clsCacheSize, MissingParameterFailsItsGetter)
{
    fixture::FixtureRepository fx;
    fx.snapshot(1, 1, 10, "2026-05-01 10:00:00", "2026-05-01 08:00:00");
    fx.snapshot(1, 1, 11, "2026-05-01 11:00:00", "2026-05-01 08:00:00");
    // Every parameter but 'log_buffer' is inserted at both snapshots, so only that getter lacks
    // its row.
    for (long long snap : {10, 11})
        for (auto& [name, value] : snapParams(0))
            if (name != "log_buffer")
                fx.insert("STATS$PARAMETER", {{"SNAP_ID", snap}, {"NAME", name}, {"VALUE", std::to_string(value)}});
    auto db = fx.open();
    auto pairs = loadPairs(db);
    Messages messages;
    clsCacheSize cs;
    cs.Initialize(db, *pairs, "11");
    ASSERT_TRUE(cs.setBAIND_VALUE("1", "1", "10", "11"));
    // Only the log buffer getter fails, and getALL returns false with that one message.
    EXPECT_FALSE(cs.getALL(0));
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"(clsCacheSize){getLOG_BUFFER_SIZE} Error"});
    // Even when a getter fails, no bind is left on the connection.
    EXPECT_TRUE(boundNames(*db).empty());
    // The block size is read before the log buffer, so its 8 KB stays stored after the failure.
    EXPECT_EQ(valueOf(cs, "DB_BLOCK_KB", 0, 0), "8") << "what the earlier getters stored stays";
}

// The catalogue-wide checks' figures: the parameters of snapshots 10, 11 and
// 12 above, for snapshots 1, 2 and 3.
const sectiontest::SectionFixture kCheckFixture{"Cache Sizes", [](fixture::FixtureRepository& fx, const std::string&) {
    // The parameters of the first three snapshots are stored under the check snapshot ids, one to
    // one by index.
    for (int s = 0; s < 3; ++s)
        for (auto& [name, value] : snapParams(s))
            fx.insert("STATS$PARAMETER", {{"SNAP_ID", sectiontest::kCheckSnaps[s]}, {"DBID", 1LL},
                                          {"INSTANCE_NUMBER", 1LL}, {"NAME", name}, {"VALUE", std::to_string(value)}});
}};
