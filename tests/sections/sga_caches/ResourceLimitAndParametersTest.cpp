// "Resource Limit Stats" and "init.ora Parameters" on a small repository.
#include <algorithm>
#include <optional>

#include <gtest/gtest.h>

#include "SgaFixture.h"
#include "sections/sga_caches/ModuleDispinitParameters.h"
#include "sections/sga_caches/ModuleDispResourceLimitStats.h"
#include "sections/sga_caches/clsResourceLimitStats.h"
#include "sections/sga_caches/clsinitParameters.h"

using namespace sgatest;

namespace {

// Resource limits as V$RESOURCE_LIMIT writes them: the allocation and the
// limit are text, right-aligned in ten characters, or ' UNLIMITED'.
struct Limit {
    std::string name;
    // These are the figures at snapshot 10; the repository adds s * instance for later snapshots.
    long long current, max;
    // Kept as the stored text, leading spaces included.
    std::string initial, limit;
};
const Limit kLimits[] = {
    {"processes", 52, 61, "       300", "       300"},
    {"enqueue_locks", 20, 33, "      5380", "      5380"},
    {"max_rollback_segments", 11, 11, "       330", "     65535"},
    {"parallel_max_servers", 0, 4, "        80", "      3600"},
    {"gcs_resources", 0, 0, "     18000", " UNLIMITED"},
    {"sessions", 57, 70, "       472", "       472"},
};

struct LimitsRepo : Repo {
    LimitsRepo()
    {
        // Instance 2 grows twice as fast: processes' current at snapshot 13 is 55 for instance 1
        // and 58 for instance 2. So the expected rows match only instance 1.
        for (long long instance : {1LL, 2LL})
            for (int s = 0; s < 4; ++s)
                for (const Limit& l : kLimits)
                    fx.insert("STATS$RESOURCE_LIMIT",
                              {{"SNAP_ID", kSnaps[s]}, {"DBID", 1LL}, {"INSTANCE_NUMBER", instance},
                               {"RESOURCE_NAME", l.name}, {"CURRENT_UTILIZATION", l.current + s * instance},
                               {"MAX_UTILIZATION", l.max + s * instance}, {"INITIAL_ALLOCATION", l.initial},
                               {"LIMIT_VALUE", l.limit}});
        open();
    }
};

std::vector<std::string> limitRow(const Limit& l, int snap)
{
    // Instance 1's row at snapshot index snap. For example, processes at index 1 gives 53 and 62.
    return {l.name, std::to_string(l.current + snap), std::to_string(l.max + snap), l.initial, l.limit};
}

// One parameter at snapshots 10..13; nullopt: not recorded at that snapshot.
struct Param {
    std::string name;
    std::optional<std::string> value[4];
    std::string isDefault, isModified;
};
const Param kParams[] = {
    {"db_block_size", {"8192", "8192", "8192", "8192"}, "FALSE", "FALSE"},
    {"open_cursors", {"300", "500", "500", "300"}, "FALSE", "FALSE"},            // changed in pair 0
    {"cursor_sharing", {"EXACT", "EXACT", "EXACT", "EXACT"}, "TRUE", "FALSE"},  // default, never listed
    {"optimizer_mode", {"ALL_ROWS", "ALL_ROWS", "CHOOSE", "ALL_ROWS"}, "TRUE", "FALSE"}, // changed in pair 1
    {"__db_cache_size", {"100", "200", "300", "400"}, "FALSE", "FALSE"},         // two underscores
    {"_small_pool", {"1", "1", "1", "1"}, "FALSE", "FALSE"},                     // one underscore
    {"resumable_timeout", {std::nullopt, "0", "0", "0"}, "TRUE", "FALSE"},       // only from snapshot 11
    {"db_domain", {std::nullopt, std::nullopt, std::nullopt, std::nullopt}, "TRUE", "SYSTEM_MOD"},
};

struct ParamsRepo : Repo {
    ParamsRepo()
    {
        for (long long instance : {1LL, 2LL})
            for (int s = 0; s < 4; ++s)
                for (const Param& p : kParams) {
                    // No resumable_timeout row is stored at snapshot 10, so pair 0 has no begin
                    // row for it.
                    if (p.name == "resumable_timeout" && s == 0)
                        continue;
                    // An absent value is inserted as a default-constructed fixture::Value, as for
                    // db_domain at every snapshot.
                    const fixture::Value v = p.value[s] ? fixture::Value(*p.value[s]) : fixture::Value();
                    // Instance 2 runs with every parameter modified.
                    fx.insert("STATS$PARAMETER", {{"SNAP_ID", kSnaps[s]}, {"DBID", 1LL}, {"INSTANCE_NUMBER", instance},
                                                  {"NAME", p.name}, {"VALUE", v}, {"ISDEFAULT", p.isDefault},
                                                  {"ISMODIFIED", instance == 1 ? p.isModified : "MODIFIED"}});
                }
        open();
    }
};

// The rows of pair p, worked out from the parameters' state.
Rows parameters(int p)
{
    Rows rows;
    for (const Param& prm : kParams) {
        // Names starting with two underscores are never expected, but _small_pool, with one
        // underscore, is.
        if (prm.name.rfind("__", 0) == 0)
            continue;
        // Only resumable_timeout in pair 0 lacks a begin row.
        const bool hasBegin = !(prm.name == "resumable_timeout" && p == 0);
        const auto b = hasBegin ? prm.value[p] : std::nullopt, e = prm.value[p + 1];
        // A parameter is listed when it has a begin row and is not default, has no begin row, is
        // marked modified, or its value changed with null read as "0". cursor_sharing meets none
        // of these and is never listed, while db_domain is listed through SYSTEM_MOD.
        const bool keep = (hasBegin && prm.isDefault == "FALSE") || !hasBegin || prm.isModified != "FALSE"
                          || e.value_or("0") != b.value_or("0");
        if (!keep)
            continue;
        // The end value shows only when present and different from the begin. For example,
        // open_cursors in pair 0 gives {open_cursors, 300, 500}, and resumable_timeout gives
        // {resumable_timeout, "", 0}.
        rows.push_back({prm.name, b.value_or(""), !e || e == b ? "" : *e});
    }
    // Sorted by name, because the section's rows are compared as fetched, without sorting.
    std::sort(rows.begin(), rows.end());
    return rows;
}

} // namespace

TEST(clsResourceLimitStats, EndSnapshotLimitsAsStoredUnlimitedIncluded)
{
    LimitsRepo repo;
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        clsResourceLimitStats c;
        c.Initialize(repo.db, *repo.pairs);
        Rows expected;
        for (const Limit& l : kLimits)
            expected.push_back(limitRow(l, p + 1));
        // The fetched rows are not sorted before comparing, so the section must return them in
        // resource-name order.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(fetch(c, repo, p, [&](int i) { return c.getRESOURCE_LIMIT_STATS_ALL(i); }, {""}, {0, 1, 2, 3, 4}),
                  p == kRestartPair ? Rows{std::vector<std::string>(5, "")} : expected);
    }
    clsResourceLimitStats c;
    c.Initialize(repo.db, *repo.pairs);
    Rows got;
    for (int p = 0; p < 3; ++p)
        for (auto& r : fetch(c, repo, p, [&](int i) { return c.getRESOURCE_LIMIT_STATS_COL(i); }, {"gcs_resources"},
                             {0, 1, 2, 3, 4}))
            got.push_back(r);
    // gcs_resources is listed in pairs 0 and 1 with its end-snapshot figures, then blank for the
    // restart pair.
    EXPECT_EQ(got, (Rows{limitRow(kLimits[4], 1), limitRow(kLimits[4], 2), std::vector<std::string>(5, "")}));
    // The stored text passes through with its leading space intact.
    EXPECT_EQ(got[0][4], " UNLIMITED");
}

TEST(clsinitParameters, NonDefaultModifiedOrChangedParametersWithChangesMarked)
{
    ParamsRepo repo;
    // What the fixture is meant to show.
    const Rows pair0 = parameters(0);
    // These assertions check that the fixture covers a change, an unchanged non-default value and
    // a parameter with no begin row.
    ASSERT_NE(std::find(pair0.begin(), pair0.end(), std::vector<std::string>{"open_cursors", "300", "500"}),
              pair0.end());
    ASSERT_NE(std::find(pair0.begin(), pair0.end(), std::vector<std::string>{"db_block_size", "8192", ""}),
              pair0.end());
    ASSERT_NE(std::find(pair0.begin(), pair0.end(), std::vector<std::string>{"resumable_timeout", "", "0"}),
              pair0.end());
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        clsinitParameters c;
        c.Initialize(repo.db, *repo.pairs);
        EXPECT_EQ(fetch(c, repo, p, [&](int i) { return c.getINIT_PARAMETERS_ALL(i); }, {""}, {0, 1, 2}),
                  p == kRestartPair ? Rows{std::vector<std::string>(3, "")} : parameters(p));
    }
    // optimizer_mode is at its default and changes in pair 1 only.
    clsinitParameters c;
    c.Initialize(repo.db, *repo.pairs);
    Rows got;
    for (int p = 0; p < 3; ++p)
        for (auto& r :
             fetch(c, repo, p, [&](int i) { return c.getINIT_PARAMETERS_COL(i); }, {"optimizer_mode"}, {0, 1, 2}))
            got.push_back(r);
    // optimizer_mode is default and unchanged in pair 0, so that row is blank. Pair 2 is blank for
    // the restart even though the value changes back.
    EXPECT_EQ(got, (Rows{{"", "", ""}, {"optimizer_mode", "ALL_ROWS", "CHOOSE"}, {"", "", ""}}));
}

TEST(ModuleDispinitParameters, ChangedValueShowsUnderEndValue)
{
    ParamsRepo repo;
    Screen screen(repo);
    // Shows pair 0 with variant "11". Row 0 of the grid holds the headers, so a data row's index
    // equals its NO cell.
    ASSERT_TRUE(screen.showGrid(ModuleDispinitParameters::kSection, "11", 0));
    const Rows grid = screen.cells();
    EXPECT_EQ(grid, listGrid({"NO", "PARAMETER NAME", "START VALUE", "END VALUE"}, parameters(0)));
    int row = 0;
    for (std::size_t r = 1; r < grid.size(); ++r)
        if (grid[r][1] == "open_cursors")
            row = static_cast<int>(r);
    ASSERT_GT(row, 0);
    EXPECT_EQ(grid[row], (std::vector<std::string>{std::to_string(row), "open_cursors", "300", "500"}));
    ASSERT_TRUE(screen.doubleClick(ModuleDispinitParameters::kSection, "11", row));
    // open_cursors changed in pair 0, so that row shows 300 and 500. It is unchanged in pair 1, so
    // the end cell is blank, and the restart pair is all blank.
    EXPECT_EQ(screen.cells(),
              seriesGrid(repo, {"NO", "PARAMETER NAME", "END TIME", "START VALUE", "END VALUE", "STATUS"},
                         {{"open_cursors", "300", "500"}, {"open_cursors", "500", ""}, {"", "", ""}}, 1));
}

TEST(ModuleDispResourceLimitStats, UnlimitedShownAsStored)
{
    LimitsRepo repo;
    Screen screen(repo);
    // Pair 1 shows the limits at snapshot index 2, in name order.
    ASSERT_TRUE(screen.showGrid(ModuleDispResourceLimitStats::kSection, "9", 1));
    Rows rows;
    for (const Limit& l : kLimits)
        rows.push_back(limitRow(l, 2));
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(screen.cells(), listGrid({"NO", "RESOURCE NAME", "CURRENT UTILIZATION", "MAXIMUM UTILIZATION",
                                        "INITIAL ALLOCATION", "LIMIT"},
                                       rows));
}
