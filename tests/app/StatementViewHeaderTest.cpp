// The statement text and plan views after a failed read, the window's first
// read into the view included: the view's own header row alone, the one a
// read that succeeds shows above its lines.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <QApplication>
#include <QTest>

#include "GridInput.h"
#include "ShellFixture.h"
#include "app/FormMain.h"
#include "platform/oradb/LocalDriver.h"
#include "platform/oradb/OraDatabase.h"
#include "tests/sections/GridCells.h"
#include "tests/support/MessageRecorder.h"

namespace {

using namespace gridinput;

// The repository's own database behind one whose statements naming
// `failWhere` fail, as a statement past the call time-out does.
class FailingStatements : public oradb::Backend {
public:
    explicit FailingStatements(std::shared_ptr<oradb::OraDatabase> inner) : m_inner(std::move(inner)) {}
    std::unique_ptr<oradb::OraDynaset> query(std::string_view sql, const oradb::OraParameters& params) override
    {
        if (!failWhere.empty() && sql.find(failWhere) != std::string_view::npos)
            throw oradb::OraError::ora(1013, "user requested cancel of current operation");
        m_inner->Parameters() = params;
        return m_inner->DbCreateDynaset(sql, oradb::ORADYN_DEFAULT_OPTIONS);
    }
    void beginRead() noexcept override { m_inner->beginRead(); }
    void endRead() noexcept override { m_inner->endRead(); }
    void checkRead() override { m_inner->checkRead(); }
    std::string failWhere; // empty: none fails

private:
    std::shared_ptr<oradb::OraDatabase> m_inner;
};

using Cells = sectiontest::GridCells;

// Statement 400 of "SQL ordered by Gets TOTAL", interval 1-2: two pieces of
// text and a plan of two lines. The view's first read fails (by the toolbar's
// button), the next succeeds and a third fails again (by the keys).
TEST(StatementViewHeader, AFailedReadLeavesTheViewsHeaderRowFromTheFirstReadOn)
{
    fixture::FixtureRepository repo;
    addInstance(repo, 1, 1, "10.2.0.4.0", 1, 2);
    for (long long snap : {1LL, 2LL})
        repo.insert("STATS$SYSSTAT", {{"SNAP_ID", snap}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL},
                                      {"NAME", "session logical reads"}, {"VALUE", snap * 10000}});
    for (long long snap : {1LL, 2LL}) {
        repo.insert("STATS$SQL_SUMMARY",
                    {{"SNAP_ID", snap}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL}, {"TEXT_SUBSET", "select"},
                     {"OLD_HASH_VALUE", 400LL}, {"HASH_VALUE", 9400LL}, {"ADDRESS", "0A01"},
                     {"BUFFER_GETS", snap * 700}, {"EXECUTIONS", 10 * snap}, {"CPU_TIME", 1000LL},
                     {"ELAPSED_TIME", 2000LL}, {"DISK_READS", 0LL}, {"PARSE_CALLS", 1LL}, {"ROWS_PROCESSED", 1LL},
                     {"SHARABLE_MEM", 100LL}, {"VERSION_COUNT", 1LL}, {"USER_IO_WAIT_TIME", 0LL},
                     {"CLUSTER_WAIT_TIME", 0LL}, {"MODULE", "App"}});
        repo.insert("STATS$SQL_PLAN_USAGE",
                    {{"SNAP_ID", snap}, {"DBID", 1LL}, {"INSTANCE_NUMBER", 1LL}, {"OLD_HASH_VALUE", 400LL},
                     {"HASH_VALUE", 9400LL}, {"TEXT_SUBSET", "select"}, {"PLAN_HASH_VALUE", 401LL}, {"COST", 1LL},
                     {"ADDRESS", "0A01"}});
    }
    for (long long piece : {0LL, 1LL})
        repo.insert("STATS$SQLTEXT", {{"OLD_HASH_VALUE", 400LL}, {"HASH_VALUE", 9400LL}, {"TEXT_SUBSET", "select"},
                                      {"PIECE", piece}, {"SQL_TEXT", "piece " + std::to_string(piece)}});
    for (long long id : {0LL, 1LL})
        repo.insert("STATS$SQL_PLAN", {{"PLAN_HASH_VALUE", 401LL}, {"ID", id}, {"DEPTH", id},
                                       {"OPERATION", id == 0 ? "SELECT STATEMENT" : "TABLE ACCESS"},
                                       {"OPTIONS", "FULL"}, {"SNAP_ID", 2LL}});

    struct Case {
        const char* name;
        const char* button;
        Qt::Key key;
        ui::FlexGrid FormMain::*view;
        const char* table; // what the view's read names
        std::string box;
        std::vector<std::string> header; // as a read that succeeds shows it
    };
    const Case cases[] = {
        {"plan", "PLAN", Qt::Key_P, &FormMain::MSFlexGridPlan, "stats$sql_plan", "(clsSQLPlan){getSQL_PLAN} Error",
         {"NO", "OLD_HASH_VALUE", "START_ID", "END_ID", "OPERATION", "PHV_OBJECTNAME", "ROWS", "BYTES", "COST"}},
        {"text", "SQL", Qt::Key_S, &FormMain::MSFlexGridSql, "stats$sqltext", "(clsSQLText){getSQL_TEXT} Error",
         {"NO", "OLD_HASH_VALUE", "START_ID", "END_ID", "SQL_TEXT"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Connected session(repo);
        auto failing = std::make_unique<FailingStatements>(oradb::openRepositoryFile(repo.path()));
        FailingStatements& statements = *failing;
        gOraDatabase = std::make_shared<oradb::OraDatabase>(std::move(failing));
        FormMain form;
        ASSERT_NO_FATAL_FAILURE(showFirstInterval(form, QStringLiteral("SQL ordered by Gets TOTAL")));
        ui::FlexGrid& ranking = form.MSFlexGridMain;
        ui::FlexGrid& view = form.*c.view;
        ASSERT_GE(ranking.Rows(), 2);
        ASSERT_EQ(ranking.TextMatrix(1, 1), QStringLiteral("400"));
        MessageRecorder boxes;

        // The window's first read into the view fails.
        QTest::mouseClick(ranking.viewport(), Qt::LeftButton, {}, cellCentre(ranking, 1, 1));
        ASSERT_EQ(ranking.Row(), 1);
        statements.failWhere = c.table;
        QTest::mouseClick(form.ToolbarTop.widgetForAction(form.ToolbarTop.Button(QString::fromLatin1(c.button))),
                          Qt::LeftButton);
        ASSERT_EQ(boxes.texts(), std::vector<std::string>{c.box});
        EXPECT_TRUE(view.isVisible());
        EXPECT_EQ(sectiontest::cellsOf(view), Cells{c.header}) << "the first failed read";

        // A read that succeeds: the same header above the statement's lines.
        statements.failWhere.clear();
        press(form, Qt::Key_G);
        QTest::mouseClick(ranking.viewport(), Qt::LeftButton, {}, cellCentre(ranking, 1, 1));
        press(form, c.key);
        ASSERT_EQ(boxes.texts().size(), 1u) << boxes.texts().back();
        ASSERT_EQ(view.Rows(), 3);
        EXPECT_EQ(sectiontest::rowOf(view, 0), c.header);

        // A later failure.
        statements.failWhere = c.table;
        press(form, Qt::Key_G);
        QTest::mouseClick(ranking.viewport(), Qt::LeftButton, {}, cellCentre(ranking, 1, 1));
        press(form, c.key);
        ASSERT_EQ(boxes.texts(), (std::vector<std::string>{c.box, c.box}));
        EXPECT_TRUE(view.isVisible());
        EXPECT_EQ(sectiontest::cellsOf(view), Cells{c.header}) << "a later failed read";
    }
}

} // namespace
