// The error log's lines of a section's failures, as a DBA reads them behind
// the boxes: each names the repository and user its statement ran as, and
// gives the failure's own reason, once per box.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "SectionTestSupport.h"
#include "platform/oradb/ErrorLog.h"
#include "platform/ui/FlexGrid.h"
#include "sections/common/SectionEntry.h"
#include "sections/memory/ModuleDispBufferPoolAdvisory.h"
#include "sections/summary/ModuleDispSnapshot.h"
#include "sections/waits/ModuleDispBackgroundWaitEvents.h"
#include "sections/waits/ModuleDispForegroundWaitEvents.h"
#include "sections/waits/ModuleDispTopNWaitEvents.h"
#include "sections/waits/ModuleDispWaitEvents.h"
#include "session/clsDbInstance.h"
#include "tests/support/FileText.h"
#include "tests/support/ScopedEnv.h"

using namespace sectiontest;

namespace {

namespace fs = std::filesystem;

// Snapshots 10 and 11 of one instance, with the sessions and cursors the
// "Snapshot" section reads at 10 only, and nothing else: no parameter, no
// statistic, no event.
struct Repo {
    fixture::FixtureRepository fx;
    std::shared_ptr<oradb::OraDatabase> db;
    std::unique_ptr<clsSnapId> pairs;
    Repo()
    {
        fx.snapshot(1, 1, 10, "2026-06-01 10:00:00", "2026-06-01 08:00:00");
        fx.snapshot(1, 1, 11, "2026-06-01 10:10:00", "2026-06-01 08:00:00");
        sysstat(fx, 10, "logons current", 3);
        sysstat(fx, 10, "opened cursors current", 3);
        db = fx.open();
        pairs = loadPairs(db);
    }
    std::string statementOn() const { return " (statement on '" + fx.tnsName() + "' as PERFSTAT)"; }
};

// The log's lines from `from` on, without their time stamps.
std::vector<std::string> logLines(std::size_t from = 0)
{
    std::istringstream in(fileText(oradb::errorLogPath()));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line.size() > 20 ? line.substr(20) : line);
    return {lines.begin() + static_cast<std::ptrdiff_t>(std::min(from, lines.size())), lines.end()};
}

// "(owner){member}" of a "(owner){member} Error" box.
std::string where(const std::string& box)
{
    return box.substr(0, box.rfind(" Error"));
}

TEST(FailureLogLines, AGetterFindingNoRowNamesTheRepositoryAndUser)
{
    Repo repo;
    const fixture::ScopedEnv state("XDG_STATE_HOME", repo.fx.path().parent_path().string());
    Messages messages;
    ui::FlexGrid grid;
    EXPECT_FALSE(ModuleDispSnapshot::kSection.grid({repo.db, repo.pairs.get(), &grid, 0, "10"}));
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"(clsSnapshot){getEND_SNAPSHOT} Error"});
    EXPECT_EQ(logLines(),
              std::vector<std::string>{"(clsSnapshot){getEND_SNAPSHOT} OIP-04108: no current record"
                                       + repo.statementOn()});
}

// A computed bind whose statement fails (finds no row, or a NULL): the
// statement's box, then setBAIND_VALUE's, each logged with that statement's
// reason and where it ran, never the parameter the failure removed.
TEST(FailureLogLines, AFailedComputedBindLogsItsOwnReasonForBothBoxes)
{
    struct Case {
        const char* name;
        const section::SectionEntry& entry;
        std::string owner, computing, reason;
    };
    const Case cases[] = {
        {"Wait Events", ModuleDispWaitEvents::kSection, "clsWaitEvents", "getTIMSTAT",
         "OIP-04108: no current record"},
        {"Background Wait Events", ModuleDispBackgroundWaitEvents::kSection, "clsBackgroundWaitEvents", "getTIMSTAT",
         "OIP-04108: no current record"},
        // TRAN first; no statistic: commits and rollbacks at neither snapshot.
        {"Foreground Wait Events", ModuleDispForegroundWaitEvents::kSection, "clsForegroundWaitEvents", "getTRAN",
         "OIP-04108: no current record"},
        // The sum over no event is NULL.
        {"Top 5 Timed Events", ModuleDispTopNWaitEvents::kSection, "clsTopNWaitEvents", "getTWT",
         "Invalid use of Null: TWT"},
        {"Buffer Pool Advisory", ModuleDispBufferPoolAdvisory::kSection, "clsBufferPoolAdvisory", "getBLOCK_SIZE",
         "OIP-04108: no current record"},
    };
    Repo repo;
    const fixture::ScopedEnv state("XDG_STATE_HOME", repo.fx.path().parent_path().string());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = logLines().size();
        Messages messages;
        ui::FlexGrid grid;
        EXPECT_FALSE(c.entry.grid({repo.db, repo.pairs.get(), &grid, 0, "10"}));
        const std::string computing = "(" + c.owner + "){" + c.computing + "}";
        const std::string bind = "(" + c.owner + "){setBAIND_VALUE}";
        ASSERT_EQ(messages.texts(), (std::vector<std::string>{computing + " Error", bind + " Error"}));
        EXPECT_EQ(logLines(before), (std::vector<std::string>{computing + " " + c.reason + repo.statementOn(),
                                                              bind + " " + c.reason + repo.statementOn()}));
        EXPECT_TRUE(boundNames(*repo.db).empty());
    }
}

// A statement refused as its read begins (another file renamed over the
// repository since the last read) is a statement's failure, logged as such:
// "(read on ...)" is for a read whose end found the file changed under it.
TEST(FailureLogLines, AStatementRefusedAtItsReadsStartIsLoggedAsTheStatements)
{
    Repo repo;
    const fixture::ScopedEnv state("XDG_STATE_HOME", repo.fx.path().parent_path().string());
    const fs::path other = repo.fx.path().parent_path() / "OTHER.db";
    fs::copy_file(repo.fx.path(), other);
    fs::rename(other, repo.fx.path());
    Messages messages;
    ui::FlexGrid grid;
    EXPECT_FALSE(ModuleDispSnapshot::kSection.grid({repo.db, repo.pairs.get(), &grid, 0, "10"}));
    ASSERT_EQ(messages.texts().size(), 1u);
    const std::vector<std::string> lines = logLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with(where(messages.texts()[0]) + " ORA-01122: ")) << lines[0];
    EXPECT_NE(lines[0].find("rewritten while it was open"), std::string::npos) << lines[0];
    EXPECT_TRUE(lines[0].ends_with(repo.statementOn())) << lines[0];
}

// The instance list and the interval list read rows whose NULL (a host name
// STATSPACK may leave empty, a snapshot without its level) fails the getter
// on the row, not in a statement: the line still says where it was read.
TEST(FailureLogLines, TheInstanceAndIntervalListsFailingOnARowNameTheRepositoryAndUser)
{
    Repo repo;
    const fixture::ScopedEnv state("XDG_STATE_HOME", repo.fx.path().parent_path().string());
    repo.fx.instance(1, 1, "10.2.0.4.0", "2026-06-01 08:00:00");
    fixture::exec(repo.fx.handle(), "UPDATE \"STATS$DATABASE_INSTANCE\" SET \"HOST_NAME\" = NULL");
    fixture::exec(repo.fx.handle(), "UPDATE \"STATS$SNAPSHOT\" SET \"SNAP_LEVEL\" = NULL WHERE \"SNAP_ID\" = 11");
    Messages messages;

    clsDbInstance instances;
    instances.Initialize(repo.db);
    EXPECT_FALSE(instances.getDB_INSTANCE());
    clsSnapId intervals;
    intervals.Initialize(repo.db);
    ASSERT_TRUE(intervals.setBAIND_VALUE("1", "1", "", ""));
    EXPECT_FALSE(intervals.getSTART_END_SNAP_ID(false));

    ASSERT_EQ(messages.texts(), (std::vector<std::string>{"(clsDbInstance){getDB_INSTANCE} Error",
                                                          "(clsSnapId){getSNAP_ID} Error",
                                                          "(clsSnapId){getSTART_END_SNAP_ID} Error"}));
    // One line a failure: getSTART_END_SNAP_ID's box follows getSNAP_ID's.
    const std::vector<std::string> lines = logLines();
    ASSERT_EQ(lines.size(), 2u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_TRUE(lines[i].starts_with(where(messages.texts()[i]) + " ")) << lines[i];
        EXPECT_TRUE(lines[i].ends_with(repo.statementOn())) << lines[i];
    }
    EXPECT_NE(lines[0].find("HOST_NAME"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("SNAP_LEVEL"), std::string::npos) << lines[1];
}

} // namespace
