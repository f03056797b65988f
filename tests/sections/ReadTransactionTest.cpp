// One user action, one read transaction: a series over every interval and a
// grid's getters run all their statements inside one transaction of the
// repository, and a failure on the way still ends it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <sqlite3.h>

#include "LoadProfileFixture.h"
#include "platform/oradb/ErrorLog.h"
#include "platform/ui/FlexGrid.h"
#include "tests/support/FileText.h"
#include "tests/support/ScopedEnv.h"
#include "sections/common/SectionEntry.h"
#include "sections/summary/ModuleDispLoadProfile.h"
#include "sections/summary/clsLoadProfile.h"

using namespace sectiontest;

namespace {

// The repository's own database behind a window that sees every query and
// every transaction on the way through.
class Watching : public oradb::Backend {
public:
    explicit Watching(std::shared_ptr<oradb::OraDatabase> inner) : m_inner(std::move(inner)) {}

    std::unique_ptr<oradb::OraDynaset> query(std::string_view sql, const oradb::OraParameters& params) override
    {
        ++queries;
        if (m_inner->readDepth() > 0)
            ++inside;
        if (queries == failAt)
            throw oradb::OraError::ora(1115, "IO error reading block from the repository file (test)");
        m_inner->Parameters() = params;
        lastSql = sql;
        auto rows = m_inner->DbCreateDynaset(sql, oradb::ORADYN_DEFAULT_OPTIONS);
        if (queries == changeAt && change)
            change();
        return rows;
    }
    void checkRead() override { m_inner->checkRead(); }
    void beginRead() noexcept override
    {
        ++transactions;
        m_inner->beginRead();
    }
    void endRead() noexcept override { m_inner->endRead(); }

    int queries = 0;
    int inside = 0;       // queries that ran inside a transaction of the repository
    int transactions = 0; // transactions begun
    int failAt = 0;       // the query (1-based) that fails; 0: none
    int changeAt = 0;     // the query (1-based) after which change() runs; 0: none
    std::function<void()> change;
    std::string lastSql;

private:
    std::shared_ptr<oradb::OraDatabase> m_inner;
};

TEST(ReadTransaction, ASeriesOrAGridRunsAllItsStatementsInOneTransaction)
{
    struct Case {
        const char* name;
        int snapWithoutDbTime; // a failing getter at that snapshot (see the fixture); -1: none
        int failAt;            // a failing query
        bool series;           // a series of "DB time(s):", else the grid of the first interval
        bool drawn;
    };
    const Case cases[] = {
        {"series", -1, 0, true, true},
        {"grid", -1, 0, false, true},
        {"series whose getter fails at the third pair", 3, 0, true, false},
        {"series whose second query raises", -1, 2, true, false},
        {"grid whose second query raises", -1, 2, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadprofile::Repo repo(c.snapWithoutDbTime);
        auto watching = std::make_unique<Watching>(repo.db);
        Watching& watch = *watching;
        watch.failAt = c.failAt;
        const auto db = std::make_shared<oradb::OraDatabase>(std::move(watching));
        ui::FlexGrid grid;
        Messages messages;
        const section::DrawContext ctx{db, repo.pairs.get(), &grid, 0, "11"};
        const section::SectionEntry& entry = ModuleDispLoadProfile::kSection;
        const bool drawn = c.series ? entry.series.draw(ctx, {1, [](int) { return std::optional<std::string>(); }})
                                    : entry.grid(ctx);
        EXPECT_EQ(drawn, c.drawn);
        EXPECT_EQ(watch.transactions, 1);
        EXPECT_GT(watch.queries, 1);
        EXPECT_EQ(watch.inside, watch.queries) << "every statement inside the one transaction";
        EXPECT_EQ(db->readDepth(), 0);
        EXPECT_EQ(repo.db->readDepth(), 0) << "the repository's transaction has ended";
    }
}

// The cells of a grid, fixed ones included.
std::vector<std::string> cellsOf(const ui::FlexGrid& grid)
{
    std::vector<std::string> cells;
    for (int r = 0; r < grid.Rows(); ++r)
        for (int c = 0; c < grid.Cols(); ++c)
            cells.push_back(grid.TextMatrix(r, c).toStdString());
    return cells;
}

// A copy of the repository beside it, with `change` run on it: what lands
// over the file (in place, as `cat other > NAME.db` would) once `landOver`
// runs.
struct OtherFile {
    std::filesystem::path path;
    OtherFile(const loadprofile::Repo& repo, const char* name, const std::string& change)
        : path(repo.fx.path().parent_path() / name), m_file(repo.fx.path())
    {
        std::filesystem::copy_file(m_file, path, std::filesystem::copy_options::overwrite_existing);
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        fixture::exec(db, change);
        sqlite3_close(db);
    }
    void landOver() const
    {
        std::ifstream in(path, std::ios::binary);
        std::ofstream out(m_file, std::ios::binary | std::ios::trunc);
        out << in.rdbuf();
    }

private:
    std::filesystem::path m_file;
};

// A copy of the repository with other figures landing over it (in place)
// while a series or a grid reads: the read's end finds it, and the section
// shows the box of the getter whose statement ran last instead of figures
// of two files, leaving the grid as it was.
TEST(ReadTransaction, ACopyLandingDuringTheReadShowsTheGettersErrorAndLeavesTheGrid)
{
    for (const bool series : {true, false}) {
        SCOPED_TRACE(series ? "series" : "grid");
        loadprofile::Repo repo;
        const OtherFile other(repo, "OTHER-FIGURES.db", "UPDATE \"STATS$SYSSTAT\" SET \"VALUE\" = \"VALUE\" + 1");
        auto watching = std::make_unique<Watching>(repo.db);
        Watching& watch = *watching;
        watch.changeAt = 2;
        watch.change = [&] { other.landOver(); };
        const auto db = std::make_shared<oradb::OraDatabase>(std::move(watching));
        ui::FlexGrid grid;
        grid.setRows(3);
        grid.setCols(3);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                grid.setTextMatrix(r, c, QString("before %1/%2").arg(r).arg(c));
        const std::vector<std::string> before = cellsOf(grid);
        Messages messages;
        const section::DrawContext ctx{db, repo.pairs.get(), &grid, 0, "11"};
        const section::SectionEntry& entry = ModuleDispLoadProfile::kSection;
        const bool drawn = series ? entry.series.draw(ctx, {1, [](int) { return std::optional<std::string>(); }})
                                  : entry.grid(ctx);
        EXPECT_FALSE(drawn);
        ASSERT_GT(watch.queries, watch.changeAt);
        // The member that ran the last statement, by the class's own list.
        std::string member;
        for (const section::Statement& st : clsLoadProfile::descriptor().statements)
            if (st.sql == watch.lastSql)
                member = std::string(st.member);
        ASSERT_FALSE(member.empty()) << watch.lastSql;
        EXPECT_EQ(messages.entries(), std::vector<Messages::Entry>{critical("(clsLoadProfile){" + member + "} Error")});
        EXPECT_EQ(cellsOf(grid), before);
        EXPECT_EQ(db->readDepth(), 0);
        EXPECT_EQ(repo.db->readDepth(), 0);
    }
}

// A copy landing during a series whose rows, read partly from each file,
// make a getter fail on its own (the copy names its later snapshots' 'DB
// time' otherwise; another database's rows keep those snapshots' rows on
// pages not yet read when the copy lands): the log names the change that
// broke the read, with the repository and user, not what the getter met on
// rows of two files; the box is the getter's.
TEST(ReadTransaction, AGetterFailingOnRowsOfTwoFilesLogsTheChangeThatBrokeTheRead)
{
    loadprofile::Repo repo;
    fixture::exec(repo.fx.handle(),
                  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
                  "INSERT INTO \"STATS$SYS_TIME_MODEL\" (\"SNAP_ID\", \"DBID\", \"INSTANCE_NUMBER\", \"STAT_ID\", "
                  "\"VALUE\") SELECT 11, 2, 1, i, 0 FROM n");
    const OtherFile other(repo, "OTHER-NAMES.db",
                          "UPDATE \"STATS$SYS_TIME_MODEL\" SET \"STAT_ID\" = \"STAT_ID\" + 1 "
                          "WHERE \"SNAP_ID\" >= 12 AND \"DBID\" <> 2");
    auto watching = std::make_unique<Watching>(repo.db);
    Watching& watch = *watching;
    watch.changeAt = 1;
    watch.change = [&] { other.landOver(); };
    const auto db = std::make_shared<oradb::OraDatabase>(std::move(watching));
    ui::FlexGrid grid;
    // A log of the test's own: other tests write theirs meanwhile.
    const fixture::ScopedEnv state("XDG_STATE_HOME", repo.fx.path().parent_path().string());
    Messages messages;
    const section::DrawContext ctx{db, repo.pairs.get(), &grid, 0, "11"};
    EXPECT_FALSE(ModuleDispLoadProfile::kSection.series.draw(ctx, {1, [](int) { return std::optional<std::string>(); }}));

    ASSERT_EQ(messages.entries().size(), 1u);
    const std::string box = messages.entries().front().first; // "(clsLoadProfile){member} Error"
    ASSERT_TRUE(box.starts_with("(clsLoadProfile){") && box.ends_with("} Error")) << box;
    const std::string owner = box.substr(0, box.size() - std::string(" Error").size());
    const std::string log = fileText(oradb::errorLogPath());
    EXPECT_NE(log.find(owner + " ORA-01122: database file " + repo.fx.tnsName()
                       + ".db failed verification check: the file was rewritten while it was open"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("(read on '" + repo.fx.tnsName() + "' as PERFSTAT)"), std::string::npos) << log;
    EXPECT_EQ(log.find("OIP-04108"), std::string::npos) << log;
    EXPECT_EQ(db->readDepth(), 0);
}

} // namespace
