// The Snapshot section on a small repository: both snapshots of a pair and
// the minutes between them.
#include <cmath>

#include <gtest/gtest.h>

#include "SectionTestSupport.h"
#include "SectionFixtures.h"
#include "sections/summary/clsSnapshot.h"

using namespace sectiontest;

namespace {

struct Snap {
    long long id;
    const char* time;
    const char* startup;
    int level;
    long long logons, cursors;
    const char* comment; // nullptr: NULL
};

// 10-11: 100 s; 11-12: 3600 s and the level changes; 12-13 crosses a restart.
const Snap kSnaps[] = {
    {10, "2026-06-01 10:00:00", "2026-06-01 08:00:00", 5, 20, 150, nullptr},
    {11, "2026-06-01 10:01:40", "2026-06-01 08:00:00", 5, 0, 10, "nightly batch"},
    {12, "2026-06-01 11:01:40", "2026-06-01 08:00:00", 7, 25, 100, nullptr},
    {13, "2026-06-01 12:00:00", "2026-06-01 11:30:00", 7, 30, 31, "after restart"},
};
const double kElapsedSeconds[] = {100, 3600};

struct Repo {
    fixture::FixtureRepository fx;
    std::shared_ptr<oradb::OraDatabase> db;
    std::unique_ptr<clsSnapId> pairs;
    Repo()
    {
        for (const Snap& s : kSnaps) {
            fx.insert("STATS$SNAPSHOT",
                      {{"SNAP_ID", s.id}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL}, {"SNAP_TIME", s.time},
                       {"STARTUP_TIME", s.startup}, {"SNAP_LEVEL", static_cast<long long>(s.level)},
                       {"UCOMMENT", s.comment ? fixture::Value(std::string(s.comment)) : fixture::Value{}}});
            sysstat(fx, s.id, "logons current", s.logons);
            sysstat(fx, s.id, "opened cursors current", s.cursors);
        }
        db = fx.open();
        pairs = loadPairs(db);
    }
};

// The six snapshot columns as the section shows them.
std::vector<std::string> expectedSnapshot(const Snap& s)
{
    const std::string perSession =
        s.logons == 0 ? "" : ora(std::round(double(s.cursors) / double(s.logons) * 10.0) / 10.0);
    return {std::to_string(s.id), s.time, std::to_string(s.logons), perSession, std::to_string(s.level),
            s.comment ? s.comment : ""};
}

} // namespace

TEST(clsSnapshot, BothSnapshotsAndTheElapsedMinutes)
{
    Repo repo;
    const clsSnapId& s = *repo.pairs;
    ASSERT_EQ(s.rownum(), 3);
    ASSERT_EQ(s.REPORT_STATUS(1), "SNAP_LEVEL NG");
    ASSERT_EQ(s.REPORT_STATUS(2), "DB RESTART");

    for (int pair = 0; pair < 3; ++pair) {
        SCOPED_TRACE(pair);
        Messages messages;
        clsSnapshot c;
        c.Initialize(repo.db, s, "9");
        ASSERT_TRUE(c.setBAIND_VALUE(s.START_DBID(pair), s.START_INSTANCE_NUMBER(pair), s.START_SNAP_ID(pair),
                                     s.END_SNAP_ID(pair)));
        ASSERT_TRUE(c.getALL(pair));
        c.unsetBAIND_VALUE();
        EXPECT_TRUE(messages.texts().empty());
        // The snapshot rows are shown for a restart pair too.
        EXPECT_EQ((std::vector<std::string>{valueOf(c, "START_SNAP_ID", 0, 0), valueOf(c, "START_SNAP_TIME", 0, 0), valueOf(c, "START_SESSIONS", 0, 0),
                                            valueOf(c, "START_CURSOR_PER_SESSION", 0, 0), valueOf(c, "START_LEVEL", 0, 0), valueOf(c, "START_COMMENT", 0, 0)}),
                  expectedSnapshot(kSnaps[pair]));
        EXPECT_EQ((std::vector<std::string>{valueOf(c, "END_SNAP_ID", 0, 0), valueOf(c, "END_SNAP_TIME", 0, 0), valueOf(c, "END_SESSIONS", 0, 0),
                                            valueOf(c, "END_CURSOR_PER_SESSION", 0, 0), valueOf(c, "END_LEVEL", 0, 0), valueOf(c, "END_COMMENT", 0, 0)}),
                  expectedSnapshot(kSnaps[pair + 1]));
        const std::string elapsed =
            pair == 2 ? "" : ora(std::round(std::round(kElapsedSeconds[pair]) / 60.0 * 100.0) / 100.0);
        EXPECT_EQ(valueOf(c, "ELAPSED", 0, pair), elapsed);
    }
    EXPECT_EQ(ora(std::round(100.0 / 60.0 * 100.0) / 100.0), "1.67");
}

TEST(clsSnapshot, SnapshotWithoutItsSessionCountFails)
{
    fixture::FixtureRepository fx;
    fx.snapshot(1, 1, 10, "2026-06-01 10:00:00", "2026-06-01 08:00:00");
    fx.snapshot(1, 1, 11, "2026-06-01 10:10:00", "2026-06-01 08:00:00");
    sysstat(fx, 10, "logons current", 3);
    sysstat(fx, 10, "opened cursors current", 3);
    sysstat(fx, 11, "opened cursors current", 3);
    auto db = fx.open();
    auto pairs = loadPairs(db);
    Messages messages;
    clsSnapshot c;
    c.Initialize(db, *pairs);
    ASSERT_TRUE(c.setBAIND_VALUE("1", "1", "10", "11"));
    EXPECT_FALSE(c.getALL(0));
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"(clsSnapshot){getEND_SNAPSHOT} Error"});
    EXPECT_TRUE(boundNames(*db).empty());
    EXPECT_EQ(valueOf(c, "START_SESSIONS", 0, 0), "3");
}

// The catalogue-wide checks' figures: sessions and cursors of each snapshot.
const sectiontest::SectionFixture kCheckFixture{"Snapshot", [](fixture::FixtureRepository& fx, const std::string&) {
    for (int s = 0; s < 3; ++s) {
        sysstat(fx, kCheckSnaps[s], "logons current", 20 + s);
        sysstat(fx, kCheckSnaps[s], "opened cursors current", 100 + 7 * s);
    }
}};
