// A loader writing snapshots into the repository while the window shows a
// box of a failed read: the read has ended before the box is up, so the
// loader's commit goes through at once instead of waiting out its busy
// time-out behind the window's lock (and losing its snapshot). The loader is
// the engine's own shell, a process of its own, as a real loader is.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include <QApplication>
#include <QTest>

#include <sqlite3.h>

#include "GridInput.h"
#include "ShellFixture.h"
#include "app/FormMain.h"
#include "platform/oradb/LocalDriver.h"
#include "platform/oradb/OraDatabase.h"
#include "platform/ui/MessageService.h"
#include "tests/sections/GridCells.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ToolRun.h"

namespace {

using namespace gridinput;

namespace fs = std::filesystem;

// Each box, as it comes up, has a loader commit one row beside the window:
// its transaction is written in its own cache first, its commit then needs
// the file to itself, and it waits 5 s at most for it, as a loader does.
class LoaderAtEachBox {
public:
    explicit LoaderAtEachBox(fs::path file) : m_file(std::move(file))
    {
        ui::setMessageSink([this](const std::string& text, ui::MsgIcon) {
            boxes.push_back(text);
            if (atBox)
                atBox();
            const std::string row = "loaded " + std::to_string(boxes.size());
            const fixture::ToolRun run = fixture::runProgram(
                SENNAVIK_SQLITE3_SHELL, m_file.parent_path(),
                {"-bail", "-cmd", ".timeout 5000", m_file.string(),
                 "BEGIN; INSERT INTO \"STATS$SYSSTAT\" (\"SNAP_ID\", \"DBID\", \"INSTANCE_NUMBER\", \"STATISTIC#\", "
                 "\"NAME\", \"VALUE\") VALUES (900, 1, 1, 0, '"
                     + row + "', 1); COMMIT;"});
            const bool committed = run.status == 0 && run.err.empty() && fixture::firstColumns(m_file, "SELECT 1 FROM \"STATS$SYSSTAT\" WHERE \"NAME\" = '" + row + "'") == "1;";
            loads.push_back(committed ? "committed" : "failed: " + run.err);
        });
    }
    ~LoaderAtEachBox() { ui::setMessageSink({}); }
    LoaderAtEachBox(const LoaderAtEachBox&) = delete;
    LoaderAtEachBox& operator=(const LoaderAtEachBox&) = delete;

    std::vector<std::string> boxes;
    std::vector<std::string> loads; // what the loader at each box made of its commit
    std::function<void()> atBox;    // runs as each box comes up, before the loader

private:
    fs::path m_file;
};

// The repository's own database behind one that counts its statements and
// copies `copy` over the file (in place, as `cp` does, ignoring the engine's
// locks) after the statement `landAfter` counts to.
class CopyLanding : public oradb::Backend {
public:
    CopyLanding(std::shared_ptr<oradb::OraDatabase> inner, fs::path file, fs::path copy)
        : m_inner(std::move(inner)), m_file(std::move(file)), m_copy(std::move(copy))
    {
    }
    std::unique_ptr<oradb::OraDynaset> query(std::string_view sql, const oradb::OraParameters& params) override
    {
        m_inner->Parameters() = params;
        auto rows = m_inner->DbCreateDynaset(sql, oradb::ORADYN_DEFAULT_OPTIONS);
        // By another process: a file of this one opened and closed here
        // would let go of every lock the process holds on it.
        if (++statements == landAfter)
            copied = fixture::runProgram("/bin/cp", m_file.parent_path(), {m_copy.string(), m_file.string()}).status == 0;
        return rows;
    }
    void beginRead() noexcept override { m_inner->beginRead(); }
    void endRead() noexcept override { m_inner->endRead(); }
    void checkRead() override { m_inner->checkRead(); }
    bool copied = false;
    int statements = 0;
    int landAfter = 0; // 0: no copy lands

private:
    std::shared_ptr<oradb::OraDatabase> m_inner;
    fs::path m_file, m_copy;
};

// Reads whose failure raises a box (a grid's and a series' getter finding
// no row, a statement past the call time-out, a read failed at its checked
// end), each through the window as a user meets it, with a loader
// committing while each box is up.
TEST(LoaderBesideABox, ALoaderCommitsWhileAnyBoxOfAFailedReadWaits)
{
    // Instance 1 of database 1: snapshots 1..6. Instance 2: snapshots 11..14,
    // the second without the statistics the "Snapshot" section reads at an
    // interval's end. Snapshots 5 and 6 of instance 1 list 250,000
    // statistics, whose listing (about a second) outlives a call time-out of
    // 0.2 s, which the log-on and every other statement keep well within
    // however busy the machine: none of them reads those two snapshots (the
    // "Snapshot" section's statement over one of them takes a tenth of a
    // second, which a busy machine makes several).
    fixture::FixtureRepository repo;
    addInstance(repo, 1, 1, "10.2.0.4.0", 1, 6);
    addInstance(repo, 1, 2, "10.2.0.4.0", 11, 14);
    fixture::exec(repo.handle(), "DELETE FROM \"STATS$SYSSTAT\" WHERE \"SNAP_ID\" = 12");
    fixture::exec(repo.handle(),
                  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 250000) "
                  "INSERT INTO \"STATS$SYSSTAT\" (\"SNAP_ID\", \"DBID\", \"INSTANCE_NUMBER\", \"STATISTIC#\", "
                  "\"NAME\", \"VALUE\") SELECT s, 1, 1, i, 'statistic ' || i, i * s FROM n, "
                  "(SELECT 5 AS s UNION ALL SELECT 6)");
    for (long long snap : {5LL, 6LL})
        for (const char* name : {"user commits", "user rollbacks"})
            repo.insert("STATS$SYSSTAT", {{"SNAP_ID", snap}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL},
                                          {"NAME", name}, {"VALUE", 10 * snap}});
    const fs::path copy = repo.path().parent_path() / "COPY.db";

    // Opened without the account's check, whose slow hash would outlive the
    // time-out, once before under the usual time-out: the first open of a
    // file just written costs several times the next ones.
    oradb::openRepositoryFile(repo.path());
    const fixture::ScopedEnv timeout("SENNAVIK_CALL_TIMEOUT", "0.2");
    auto landing = std::make_unique<CopyLanding>(oradb::openRepositoryFile(repo.path()), repo.path(), copy);
    CopyLanding& copyLanding = *landing;
    Connected session(repo);
    gOraDatabase = std::make_shared<oradb::OraDatabase>(std::move(landing));
    FormMain form;
    ASSERT_TRUE(form.Form_Load("u", "t"));
    ASSERT_EQ(form.ComboDbInstance.ListCount(), 2);

    LoaderAtEachBox loader(repo.path());
    // A getter finding no row: the second instance's first interval.
    form.ComboDbInstance.setListIndex(1);
    ASSERT_EQ(loader.boxes, std::vector<std::string>{"(clsSnapshot){getEND_SNAPSHOT} Error"});
    // The same getter in a series: a snapshot row of the interval 13-14 over
    // every interval of that instance.
    form.ListSnapId.setListIndex(2);
    ASSERT_EQ(loader.boxes.size(), 1u);
    form.MSFlexGridMain.setRow(1);
    form.MSFlexGridMain_DblClick();
    ASSERT_EQ(loader.boxes.size(), 2u);
    EXPECT_TRUE(loader.boxes.back().starts_with("(clsSnapshot){")) << loader.boxes.back();

    // A statement past the call time-out: every statistic of interval 5-6.
    form.ComboDbInstance.setListIndex(0);
    selectSection(form, QStringLiteral("Instance Activity Stats[1]"));
    form.ListSnapId.setListIndex(4);
    ASSERT_EQ(loader.boxes.size(), 3u);
    EXPECT_EQ(loader.boxes.back(), "(clsInstanceActivityStats){getMAIN1_ALL} Error");

    // A read failed at its checked end: a copy of the file as it is now,
    // other figures in the same places of the same pages, lands after the
    // last statement of the interval's "Snapshot" grid.
    selectSection(form, QStringLiteral("Snapshot"));
    copyLanding.statements = 0;
    form.ListSnapId.setListIndex(0);
    ASSERT_EQ(loader.boxes.size(), 3u);
    const int statementsOfTheGrid = copyLanding.statements;
    fs::copy_file(repo.path(), copy);
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(copy.c_str(), &db), SQLITE_OK);
        fixture::exec(db, "UPDATE \"STATS$SYSSTAT\" SET \"VALUE\" = \"VALUE\" + 1 WHERE \"SNAP_ID\" < 3");
        sqlite3_close(db);
    }
    copyLanding.statements = 0;
    copyLanding.landAfter = statementsOfTheGrid;
    form.ListSnapId.setListIndex(0);
    ASSERT_TRUE(copyLanding.copied);
    ASSERT_EQ(loader.boxes.size(), 4u);
    EXPECT_TRUE(loader.boxes.back().starts_with("(clsSnapshot){")) << loader.boxes.back();

    EXPECT_EQ(loader.loads, std::vector<std::string>(4, "committed"));
}

// The statement text and plan of a ranking's rows, through the window as a
// user asks for them (a click on the row, Ctrl+S, Ctrl+P, Ctrl+G back), with a
// loader committing while the box of a failed read is up, and the view after
// that read showing no other statement's text or plan.
TEST(LoaderBesideABox, ALoaderCommitsWhileTheBoxOfAFailedStatementTextOrPlanWaits)
{
    // "SQL ordered by Gets TOTAL" of interval 1-2: statement 400 (700 gets,
    // row 1) with two pieces of text and a plan of two lines, and statement
    // 100 (300 gets, row 2) whose text and plan are 300,000 lines each: their
    // listing outlives a call time-out of 0.2 s, which everything else keeps
    // well within.
    fixture::FixtureRepository repo;
    addInstance(repo, 1, 1, "10.2.0.4.0", 1, 3);
    for (long long snap : {1LL, 2LL, 3LL}) // the instance's gets: 2,000 in interval 1-2
        repo.insert("STATS$SYSSTAT", {{"SNAP_ID", snap}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL},
                                      {"NAME", "session logical reads"}, {"VALUE", snap == 1 ? 10000LL : 12000LL}});
    for (auto [snap, key, gets] : {std::tuple{1LL, 100LL, 100LL}, std::tuple{2LL, 100LL, 400LL},
                                   std::tuple{2LL, 400LL, 700LL}}) {
        repo.insert("STATS$SQL_SUMMARY",
                    {{"SNAP_ID", snap}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL}, {"TEXT_SUBSET", "select"},
                     {"OLD_HASH_VALUE", key}, {"HASH_VALUE", key + 9000}, {"ADDRESS", "0A01"}, {"BUFFER_GETS", gets},
                     {"EXECUTIONS", 10 * snap}, {"CPU_TIME", 1000LL}, {"ELAPSED_TIME", 2000LL}, {"DISK_READS", 0LL},
                     {"PARSE_CALLS", 1LL}, {"ROWS_PROCESSED", 1LL}, {"SHARABLE_MEM", 100LL},
                     {"VERSION_COUNT", 1LL}, {"USER_IO_WAIT_TIME", 0LL}, {"CLUSTER_WAIT_TIME", 0LL},
                     {"MODULE", "App"}});
        repo.insert("STATS$SQL_PLAN_USAGE",
                    {{"SNAP_ID", snap}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL}, {"OLD_HASH_VALUE", key},
                     {"HASH_VALUE", key + 9000}, {"TEXT_SUBSET", "select"}, {"PLAN_HASH_VALUE", key + 1},
                     {"COST", 1LL}, {"ADDRESS", "0A01"}});
    }
    for (long long piece : {0LL, 1LL})
        repo.insert("STATS$SQLTEXT", {{"OLD_HASH_VALUE", 400LL}, {"HASH_VALUE", 9400LL}, {"TEXT_SUBSET", "select"},
                                      {"PIECE", piece}, {"SQL_TEXT", "piece " + std::to_string(piece) + " of 400"}});
    for (long long id : {0LL, 1LL})
        repo.insert("STATS$SQL_PLAN", {{"PLAN_HASH_VALUE", 401LL}, {"ID", id}, {"DEPTH", id},
                                       {"OPERATION", id == 0 ? "SELECT STATEMENT" : "TABLE ACCESS"},
                                       {"OPTIONS", "FULL"}, {"SNAP_ID", 2LL}});
    const std::string lines = "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 299999) ";
    fixture::exec(repo.handle(), lines + "INSERT INTO \"STATS$SQLTEXT\" (\"OLD_HASH_VALUE\", \"HASH_VALUE\", "
                                         "\"TEXT_SUBSET\", \"PIECE\", \"SQL_TEXT\") "
                                         "SELECT 100, 9100, 'select', i, 'piece ' || i || ' of 100' FROM n");
    fixture::exec(repo.handle(), lines + "INSERT INTO \"STATS$SQL_PLAN\" (\"PLAN_HASH_VALUE\", \"ID\", \"DEPTH\", "
                                         "\"OPERATION\", \"CARDINALITY\", \"SNAP_ID\") "
                                         "SELECT 101, i, 1, 'LINE ' || i || ' OF 100', i, 2 FROM n");

    oradb::openRepositoryFile(repo.path()); // the first open of a file just written costs more
    const fixture::ScopedEnv timeout("SENNAVIK_CALL_TIMEOUT", "0.2");
    Connected session(repo);
    gOraDatabase = oradb::openRepositoryFile(repo.path());
    FormMain form;
    ASSERT_NO_FATAL_FAILURE(showFirstInterval(form, QStringLiteral("SQL ordered by Gets TOTAL")));
    ui::FlexGrid& ranking = form.MSFlexGridMain;
    ASSERT_GE(ranking.Rows(), 3);
    ASSERT_EQ(ranking.TextMatrix(1, 1), QStringLiteral("400"));
    ASSERT_EQ(ranking.TextMatrix(2, 1), QStringLiteral("100"));

    // What a view shows of statement 400: any cell naming it or its lines.
    const auto showsStatement400 = [](const ui::FlexGrid& view) {
        for (const auto& row : sectiontest::cellsOf(view))
            for (const std::string& cell : row)
                if (cell == "400" || cell.ends_with("of 400") || cell == "SELECT STATEMENT")
                    return true;
        return false;
    };
    struct Case {
        const char* name;
        Qt::Key key;
        ui::FlexGrid* view;
        std::string box;
    };
    const Case cases[] = {
        {"text", Qt::Key_S, &form.MSFlexGridSql, "(clsSQLText){getSQL_TEXT} Error"},
        {"plan", Qt::Key_P, &form.MSFlexGridPlan, "(clsSQLPlan){getSQL_PLAN} Error"},
    };
    LoaderAtEachBox loader(repo.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = loader.boxes.size();
        QTest::mouseClick(ranking.viewport(), Qt::LeftButton, {}, cellCentre(ranking, 1, 1));
        ASSERT_EQ(ranking.Row(), 1);
        press(form, c.key);
        ASSERT_TRUE(c.view->isVisible());
        ASSERT_EQ(loader.boxes.size(), before) << loader.boxes.back();
        ASSERT_TRUE(showsStatement400(*c.view));
        ASSERT_EQ(c.view->Rows(), 3); // the header, two lines

        press(form, Qt::Key_G);
        ASSERT_TRUE(ranking.isVisible());
        QTest::mouseClick(ranking.viewport(), Qt::LeftButton, {}, cellCentre(ranking, 2, 1));
        ASSERT_EQ(ranking.Row(), 2);
        bool shownUnderTheBox = true;
        loader.atBox = [&] { shownUnderTheBox = showsStatement400(*c.view); };
        press(form, c.key);
        loader.atBox = nullptr;
        ASSERT_EQ(loader.boxes.size(), before + 1);
        EXPECT_EQ(loader.boxes.back(), c.box);
        EXPECT_EQ(loader.loads.back(), "committed");
        EXPECT_TRUE(c.view->isVisible());
        EXPECT_FALSE(shownUnderTheBox) << "statement 400 in the view while row 2's box is up";
        EXPECT_FALSE(showsStatement400(*c.view)) << "the view of row 2 shows statement 400";
        EXPECT_EQ(c.view->Rows(), 1) << "its header row alone";
        EXPECT_EQ(ranking.Row(), 2);
        press(form, Qt::Key_G);
    }
}

} // namespace
