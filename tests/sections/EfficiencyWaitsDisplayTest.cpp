// The grids and time-series tables of the instance efficiency and wait event
// sections as the user sees them, drawn into a real grid widget.
#include <sqlite3.h>

#include <gtest/gtest.h>

#include "SectionTestSupport.h"
#include "platform/ui/FlexGrid.h"
#include "sections/efficiency/ModuleDispInstanceEfficiency.h"
#include "sections/waits/ModuleDispTopNWaitEvents.h"
#include "sections/waits/ModuleDispWaitEvents.h"

using namespace sectiontest;
using Table = std::vector<std::vector<std::string>>;

namespace {

// Snapshots 10, 11, 12 and 13 of instance 1; 11 -> 12 crosses a restart.
// Two events and the CPU statistic grow in every interval.
struct Screen {
    fixture::FixtureRepository fx;
    std::shared_ptr<oradb::OraDatabase> db;
    std::unique_ptr<clsSnapId> pairs;
    ui::FlexGrid grid;
    int selected = 0;

    Screen()
    {
        const char* times[] = {"2026-06-01 10:00:00", "2026-06-01 10:10:00", "2026-06-01 10:20:00",
                               "2026-06-01 10:30:00"};
        const char* startup[] = {"2026-06-01 08:00:00", "2026-06-01 08:00:00", "2026-06-01 10:15:00",
                                 "2026-06-01 10:15:00"};
        for (long long s = 0; s < 4; ++s) {
            fx.snapshot(1, 1, 10 + s, times[s], startup[s]);
            event(10 + s, "db file sequential read", 100 + 60 * s * s, 1000000 + 900000 * s);
            event(10 + s, "log file sync", 50 + 10 * s, 400000 + 300000 * s * s);
            sysstat(fx, 10 + s, "CPU used by this session", 1000 + 150 * s);
            sysstat(fx, 10 + s, "user commits", 100 + 7 * s);
            sysstat(fx, 10 + s, "user rollbacks", 1);
            fx.insert("STATS$PARAMETER", {{"SNAP_ID", 10 + s}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL},
                                          {"NAME", "timed_statistics"}, {"VALUE", "TRUE"}});
        }
        db = fx.open();
        pairs = loadPairs(db);
    }
    void event(long long snap, const char* name, long long waits, long long micro)
    {
        fx.insert("STATS$SYSTEM_EVENT", {{"SNAP_ID", snap}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL}, {"EVENT", name},
                                         {"TOTAL_WAITS", waits}, {"TOTAL_TIMEOUTS", 0LL}, {"TIME_WAITED_MICRO", micro}});
    }
    section::DrawContext context(const std::string& version) { return {db, pairs.get(), &grid, selected, version}; }
    bool series(const section::SectionEntry& e, const std::string& version, int row, const std::string& cell1)
    {
        return e.series.draw(context(version), {row, [cell1](int c) {
                                                    return c == 1 ? std::optional<std::string>(cell1)
                                                                  : std::optional<std::string>("");
                                                }});
    }
    std::vector<std::string> row(int r) const
    {
        std::vector<std::string> out;
        for (int c = 0; c < grid.Cols(); ++c)
            out.push_back(grid.TextMatrix(r, c).toStdString());
        return out;
    }
};

} // namespace

TEST(WaitSectionsDisplay, IntervalGridRestartAndSeries)
{
    Screen s;
    Messages m;
    const auto& we = ModuleDispWaitEvents::kSection;
    ASSERT_TRUE(we.grid(s.context("10")));
    EXPECT_EQ(s.row(0), (std::vector<std::string>{"NO", "EVENT", "WAITS", "%TIME-OUTS", "TOTAL WAIT TIME(S)",
                                                  "AVG WAIT(MS)", "WAITS/TXN"}));
    ASSERT_EQ(s.grid.Rows(), 3);
    // 0.9 s against 0.3 s: the sequential reads first.
    EXPECT_EQ(s.row(1)[0], "1");
    EXPECT_EQ(s.row(1)[1], "db file sequential read");
    EXPECT_EQ(s.row(1)[2], "60");
    EXPECT_EQ(s.row(2)[1], "log file sync");

    s.selected = 1; // across the restart: the header row alone
    ASSERT_TRUE(we.grid(s.context("10")));
    EXPECT_EQ(s.grid.Rows(), 1);

    ASSERT_TRUE(s.series(we, "10", 2, "log file sync"));
    EXPECT_EQ(s.row(0), (std::vector<std::string>{"NO", "EVENT", "END TIME", "WAITS", "%TIME-OUTS",
                                                  "TOTAL WAIT TIME(S)", "AVG WAIT(MS)", "WAITS/TXN", "STATUS"}));
    ASSERT_EQ(s.grid.Rows(), 4);
    EXPECT_EQ(s.row(1)[1], "log file sync");
    EXPECT_EQ(s.row(1)[3], "10");
    EXPECT_EQ(s.row(2), (std::vector<std::string>{"2", "", s.pairs->END_SNAP_TIME(1), "", "", "", "", "", "DB RESTART"}));
    EXPECT_EQ(s.row(3)[8], s.pairs->REPORT_STATUS(2));
    EXPECT_TRUE(m.texts().empty());
}

TEST(WaitSectionsDisplay, TopFiveSeriesOfCpuTimeAndAFailureLeavesTheGrid)
{
    Screen s;
    Messages m;
    const auto& top = ModuleDispTopNWaitEvents::kSection;
    ASSERT_TRUE(top.grid(s.context("11")));
    EXPECT_EQ(s.row(0), (std::vector<std::string>{"NO", "EVENT", "WAITS", "TIME (S)", "AVG WAIT (MS)",
                                                  "%TOTAL CALL TIME"}));
    EXPECT_EQ(s.grid.Rows(), 4); // CPU time and the two events
    EXPECT_EQ(s.row(1)[1], "CPU time");
    EXPECT_EQ(s.row(1)[2], "");

    ASSERT_TRUE(s.series(top, "11", 1, "CPU time"));
    EXPECT_EQ(s.row(0), (std::vector<std::string>{"NO", "EVENT", "END TIME", "WAITS", "TIME (S)", "AVG WAIT (MS)",
                                                  "%TOTAL CALL TIME", "STATUS"}));
    EXPECT_EQ(s.row(1)[1], "CPU time");
    EXPECT_EQ(s.row(1)[4], "2"); // 150 centiseconds round to 2 seconds

    // No CPU statistic at 13: two messages, the series table stays.
    const Table before = [&] {
        Table t;
        for (int r = 0; r < s.grid.Rows(); ++r)
            t.push_back(s.row(r));
        return t;
    }();
    sqlite3_exec(s.fx.handle(), "DELETE FROM \"STATS$SYSSTAT\" WHERE SNAP_ID = 13", nullptr, nullptr, nullptr);
    s.db = s.fx.open(); // rows deleted under an open connection are a change it refuses
    s.selected = 2;
    EXPECT_FALSE(top.grid(s.context("11")));
    EXPECT_EQ(m.texts(), (std::vector<std::string>{"(clsTopNWaitEvents){getTCPU} Error",
                                                   "(clsTopNWaitEvents){setBAIND_VALUE} Error"}));
    Table after;
    for (int r = 0; r < s.grid.Rows(); ++r)
        after.push_back(s.row(r));
    EXPECT_EQ(after, before);
}

TEST(EfficiencySectionsDisplay, InstanceEfficiencyRowFourByVersion)
{
    Screen s;
    Messages m;
    const auto& ie = ModuleDispInstanceEfficiency::kSection;
    for (const auto& [version, label] : {std::pair<std::string, std::string>{"9", "In-memory Sort %:"},
                                         {"10", "In-memory Sort %:"},
                                         {"11", "Optimal W/A Exec %:"}}) {
        SCOPED_TRACE(version);
        s.selected = 1; // a restart pair: no statement runs, the labels show
        ASSERT_TRUE(ie.grid(s.context(version)));
        EXPECT_EQ(s.row(0), (std::vector<std::string>{"NO", "NAME", "START", "END", "OTHER VALUE"}));
        ASSERT_EQ(s.grid.Rows(), 14);
        EXPECT_EQ(s.row(3)[1], "Buffer  Hit   %:");
        EXPECT_EQ(s.row(4)[1], label);
        EXPECT_EQ(s.row(11), (std::vector<std::string>{"11", "Memory Usage %:", "", "", ""}));
    }
    EXPECT_TRUE(m.texts().empty());
}
