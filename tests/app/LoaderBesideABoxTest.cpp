// A loader writing snapshots into the repository while the window shows a
// box of a failed read: the read has ended before the box is up, so the
// loader's commit goes through at once instead of waiting out its busy
// time-out behind the window's lock (and losing its snapshot). The loader is
// the engine's own shell, a process of its own, as a real loader is.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "ShellFixture.h"
#include "app/FormMain.h"
#include "platform/oradb/LocalDriver.h"
#include "platform/oradb/OraDatabase.h"
#include "platform/ui/MessageService.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ToolRun.h"

namespace {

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

void selectSection(FormMain& form, const QString& text)
{
    for (int i = 0; i < form.ListSection.ListCount(); ++i)
        if (form.ListSection.List(i) == text)
            return form.ListSection.setListIndex(i);
    FAIL() << text.toStdString() << " is not offered";
}

// Reads whose failure raises a box (a grid's and a series' getter finding
// no row, a statement past the call time-out, a read failed at its checked
// end), each through the window as a user meets it, with a loader
// committing while each box is up.
TEST(LoaderBesideABox, ALoaderCommitsWhileAnyBoxOfAFailedReadWaits)
{
    // Instance 1 of database 1: snapshots 1..4. Instance 2: snapshots 11..14,
    // the second without the statistics the "Snapshot" section reads at an
    // interval's end. Snapshots 3 and 4 of instance 1 list 250,000
    // statistics, whose listing (about a second) outlives a call time-out of
    // 0.2 s, which the log-on and every other statement keep well within.
    fixture::FixtureRepository repo;
    addInstance(repo, 1, 1, "10.2.0.4.0", 1, 4);
    addInstance(repo, 1, 2, "10.2.0.4.0", 11, 14);
    fixture::exec(repo.handle(), "DELETE FROM \"STATS$SYSSTAT\" WHERE \"SNAP_ID\" = 12");
    fixture::exec(repo.handle(),
                  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 250000) "
                  "INSERT INTO \"STATS$SYSSTAT\" (\"SNAP_ID\", \"DBID\", \"INSTANCE_NUMBER\", \"STATISTIC#\", "
                  "\"NAME\", \"VALUE\") SELECT s, 1, 1, i, 'statistic ' || i, i * s FROM n, "
                  "(SELECT 3 AS s UNION ALL SELECT 4)");
    for (long long snap : {3LL, 4LL})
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

    // A statement past the call time-out: every statistic of interval 3-4.
    form.ComboDbInstance.setListIndex(0);
    selectSection(form, QStringLiteral("Instance Activity Stats[1]"));
    form.ListSnapId.setListIndex(2);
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

} // namespace
