#include <gtest/gtest.h>

#include <map>
#include <optional>

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <sqlite3.h>

#include "tests/support/MessageRecorder.h"
#include "ShellFixture.h"
#include "app/ModuleDispCommon.h"
#include "ConfigFolder.h"
#include "app/FormLogin.h"
#include "app/FormMain.h"
#include "platform/ui/HelpWindow.h"
#include "sections/common/SectionWiring.h"

namespace {

using Entries = std::vector<MessageRecorder::Entry>;

template <class List>
QStringList items(const List& list)
{
    QStringList out;
    for (int i = 0; i < list.ListCount(); ++i)
        out << list.List(i);
    return out;
}

std::map<QString, bool> buttons(const FormMain& form)
{
    std::map<QString, bool> out;
    for (const QString& key : ui::Toolbar::keys())
        out[key] = form.ToolbarTop.buttonEnabled(key);
    return out;
}

std::map<QString, bool> expectButtons(std::initializer_list<const char*> enabled)
{
    std::map<QString, bool> out;
    for (const QString& key : ui::Toolbar::keys())
        out[key] = false;
    for (const char* key : enabled)
        out[QString::fromLatin1(key)] = true;
    return out;
}

TEST(FormMain, StartUpShowsTheFirstInstanceItsIntervalsAndSections)
{
    fixture::FixtureRepository repo;
    addInstance(repo, 42, 1, "10.2.0.4.0", 101, 110);
    Connected session(repo);
    MessageRecorder messages;

    FormMain form;
    ASSERT_TRUE(form.Form_Load(QStringLiteral("perfstat"), QStringLiteral("demo")));
    EXPECT_TRUE(messages.entries().empty());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Sennavik  [PERFSTAT@DEMO]"));
    EXPECT_EQ(form.version(), "10");
    EXPECT_EQ(form.parallel(), "NO");
    EXPECT_EQ(form.dispMode(), QStringLiteral("All"));

    ASSERT_EQ(form.ComboDbInstance.ListCount(), 1);
    EXPECT_EQ(form.ComboDbInstance.ListIndex(), 0);
    EXPECT_EQ(form.ComboDbInstance.List(0).size(), 118);

    const QStringList intervals = items(form.ListSnapId);
    ASSERT_EQ(intervals.size(), 9);
    EXPECT_EQ(intervals[0], QStringLiteral(" 2026-03-05 05:00:00    2026-03-05 06:00:00       101       102   OK             "));
    for (const QString& line : intervals)
        EXPECT_EQ(line.size(), 81);
    EXPECT_EQ(form.ListSnapId.ListIndex(), 0);

    EXPECT_EQ(form.ListSection.ListCount(), 69);
    EXPECT_EQ(form.ListSection.ListIndex(), 0);
    EXPECT_EQ(form.ListSection.Text(), QStringLiteral("Snapshot"));
    EXPECT_EQ(form.ListSection.item(1)->data(Qt::UserRole).toInt(), 1);

    EXPECT_EQ(buttons(form), expectButtons({"START", "END", "COPY", "HELP"}));
    EXPECT_TRUE(form.MSFlexGridMain.isVisibleTo(&form));
    EXPECT_FALSE(form.MSFlexGridSql.isVisibleTo(&form));
    EXPECT_FALSE(form.FrameGraph.isVisibleTo(&form));
    EXPECT_EQ(form.LabelSnapId.text(),
              QStringLiteral("  START TIME             END TIME            START ID    END ID    STATUS"));

    ASSERT_TRUE(gSnapId);
    EXPECT_EQ(gSnapId->START_SNAP_ID(3), "104");
}

TEST(FormMain, IntervalClickShowsTheSectionAndDoubleClickItsSeries)
{
    fixture::FixtureRepository repo;
    addInstance(repo, 42, 1, "10.2.0.4.0", 101, 104);
    Connected session(repo);
    FormMain form;
    ASSERT_TRUE(form.Form_Load("u", "t"));
    auto& grid = form.MSFlexGridMain;
    // Start-up shows "Snapshot" for the first interval.
    ASSERT_GT(grid.Rows(), 2);
    EXPECT_EQ(grid.TextMatrix(0, 0), QStringLiteral("NO"));
    EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("Begin Snap:"));
    EXPECT_EQ(grid.TextMatrix(2, 3), QStringLiteral("102"));
    form.ListSnapId.setListIndex(2);
    EXPECT_EQ(grid.TextMatrix(2, 3), QStringLiteral("104"));

    // Its "End Snap:" row over every interval, grey.
    grid.setRow(2);
    form.MSFlexGridMain_DblClick();
    EXPECT_EQ(form.dispMode(), QStringLiteral("Col"));
    EXPECT_EQ(grid.BackColor(), QColor(224, 224, 224));
    ASSERT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid.TextMatrix(0, 2), QStringLiteral("END TIME"));
    EXPECT_EQ(grid.TextMatrix(3, 3), QStringLiteral("104"));

    // The SESSIONS column as a chart.
    grid.setRow(1);
    grid.setCol(4);
    form.MSFlexGridMain_DblClick();
    EXPECT_TRUE(form.FrameGraph.isVisibleTo(&form));
    EXPECT_EQ(form.MSChartCommon.drawnLabels().value(0), QString::fromStdString(hourTime(102)));
}

TEST(FormMain, SectionListFollowsVersionAndRacFlag)
{
    struct Case {
        const char* version;
        const char* parallel;
        int sections;
    };
    const Case cases[] = {{"9.2.0.8.0", "YES", 46}, {"10.2.0.4.0", "NO", 69}, {"10.2.0.4.0", "YES", 86},
                          {"11.2.0.3.0", "NO", 76}, {"11.2.0.3.0", "YES", 94}, {"11.1.0.7.0", "yes", 76}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.version) + " " + c.parallel);
        fixture::FixtureRepository repo;
        addInstance(repo, 1, 1, c.version, 1, 3, c.parallel);
        Connected session(repo);
        FormMain form;
        ASSERT_TRUE(form.Form_Load("u", "t"));
        EXPECT_EQ(form.ListSection.ListCount(), c.sections);
        EXPECT_EQ(form.ListSection.Text(), QStringLiteral("Snapshot"));
    }
}

TEST(FormMain, InstanceLinesInNumericOrderOfDbidAndInstance)
{
    fixture::FixtureRepository repo;
    addInstance(repo, 1000, 1, "10.2.0.4.0", 1, 3);
    addInstance(repo, 999, 10, "10.2.0.4.0", 1, 3, "YES");
    addInstance(repo, 999, 2, "10.2.0.4.0", 1, 3, "YES");
    // The same instance started again after an upgrade: one line per version.
    repo.instance(1000, 1, "11.2.0.3.0", "2026-03-02 00:00:00", "NO", "DB1000", "inst1", "host1");
    Connected session(repo);
    FormMain form;
    ASSERT_TRUE(form.Form_Load("u", "t"));
    ASSERT_EQ(form.ComboDbInstance.ListCount(), 4);
    const std::pair<const char*, const char*> expected[] = {
        {"999", "2"}, {"999", "10"}, {"1000", "1"}, {"1000", "1"}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(gDbInstance->dbid(i), expected[i].first);
        EXPECT_EQ(gDbInstance->INSTANCE_NUMBER(i), expected[i].second);
        EXPECT_EQ(form.ComboDbInstance.itemData(i).toInt(), i);
    }
    EXPECT_NE(gDbInstance->VERSION(2), gDbInstance->VERSION(3));
    // The first line is the first instance, whose intervals are shown.
    EXPECT_EQ(gSnapId->START_INSTANCE_NUMBER(0), "2");
}

TEST(FormMain, UnsupportedVersionIsRefusedAndKeepsTheSectionList)
{
    fixture::FixtureRepository repo;
    addInstance(repo, 1, 1, "11.2.0.3.0", 1, 4);
    addInstance(repo, 1, 2, "12.1.0.2.0", 11, 13);
    Connected session(repo);
    MessageRecorder messages;
    FormMain form;
    ASSERT_TRUE(form.Form_Load("u", "t"));
    ASSERT_EQ(form.ComboDbInstance.ListCount(), 2);
    EXPECT_EQ(form.ListSection.ListCount(), 76);

    form.ComboDbInstance.setListIndex(1);
    EXPECT_EQ(messages.entries(),
              Entries{critical("未対応のＤＢが選択されました。[対応データベース：Oracle9,Oracle10,Oracle11]")});
    EXPECT_EQ(form.version(), "12");
    EXPECT_EQ(form.ListSection.ListCount(), 76);
    // The intervals are the refused instance's own.
    EXPECT_EQ(form.ListSnapId.ListCount(), 2);
    EXPECT_EQ(gSnapId->START_SNAP_ID(0), "11");
}

TEST(FormMain, UnsupportedFirstInstanceLeavesThePlaceholderSection)
{
    for (const char* version : {"8.1.7.4.0", "12", " "}) { // '' cannot be stored: Oracle keeps it as NULL
        SCOPED_TRACE(version);
        fixture::FixtureRepository repo;
        addInstance(repo, 1, 1, version, 1, 3);
        Connected session(repo);
        MessageRecorder messages;
        FormMain form;
        ASSERT_TRUE(form.Form_Load("u", "t"));
        EXPECT_EQ(messages.texts(),
                  std::vector<std::string>{"未対応のＤＢが選択されました。[対応データベース：Oracle9,Oracle10,Oracle11]"});
        EXPECT_EQ(items(form.ListSection), QStringList{QStringLiteral("ListSection")});
        EXPECT_EQ(form.ListSnapId.ListCount(), 2);
    }
}

TEST(FormMain, StartAndEndNarrowTheRangeUntilTheInstanceIsChosenAgain)
{
    fixture::FixtureRepository repo;
    addInstance(repo, 7, 1, "11.2.0.3.0", 101, 110);
    Connected session(repo);
    FormMain form;
    ASSERT_TRUE(form.Form_Load("u", "t"));
    ASSERT_EQ(form.ListSnapId.ListCount(), 9);
    form.ListSection.setListIndex(2); // the section stays chosen across the range commands

    form.ListSnapId.setListIndex(4); // 105-106
    form.ToolbarTop.click(QStringLiteral("START"));
    ASSERT_EQ(form.ListSnapId.ListCount(), 5);
    EXPECT_EQ(gSnapId->START_SNAP_ID(0), "105");
    EXPECT_EQ(gSnapId->END_SNAP_ID(4), "110");
    EXPECT_EQ(form.ListSnapId.ListIndex(), 0);
    EXPECT_EQ(form.ListSection.ListIndex(), 2);
    EXPECT_EQ(gSnapRange->GET_START_ID(), "105");
    EXPECT_EQ(gSnapRange->GET_END_ID(), "110");

    form.ListSnapId.setListIndex(2); // 107-108
    form.ToolbarTop.click(QStringLiteral("END"));
    ASSERT_EQ(form.ListSnapId.ListCount(), 3);
    EXPECT_EQ(gSnapId->END_SNAP_ID(2), "108");

    form.ListSnapId.setListIndex(2);
    form.ToolbarTop.click(QStringLiteral("START"));
    EXPECT_EQ(form.ListSnapId.ListCount(), 1);
    EXPECT_EQ(gSnapRange->GET_START_ID(), "107");

    form.ComboDbInstance.setListIndex(0);
    EXPECT_EQ(form.ListSnapId.ListCount(), 9);
    EXPECT_EQ(form.ListSection.Text(), QStringLiteral("Snapshot"));
    EXPECT_EQ(gSnapRange->GET_START_ID(), "101");
    EXPECT_EQ(gSnapRange->GET_END_ID(), "110");
}

TEST(FormMain, RangeBoundsCompareAsNumbersAcrossADigitBoundary)
{
    // Bound as text, the ids must still compare as numbers: "99" is less than "100".
    fixture::FixtureRepository repo;
    addInstance(repo, 7, 1, "10.2.0.4.0", 95, 104);
    Connected session(repo);
    FormMain form;
    ASSERT_TRUE(form.Form_Load("u", "t"));
    form.ListSnapId.setListIndex(4); // 99-100
    form.ToolbarTop.click(QStringLiteral("START"));
    ASSERT_EQ(form.ListSnapId.ListCount(), 5);
    EXPECT_EQ(gSnapId->START_SNAP_ID(0), "99");
    EXPECT_EQ(gSnapId->END_SNAP_ID(4), "104");
    form.ListSnapId.setListIndex(0); // END on the first interval leaves that one
    form.ToolbarTop.click(QStringLiteral("END"));
    ASSERT_EQ(form.ListSnapId.ListCount(), 1);
    EXPECT_EQ(gSnapId->END_SNAP_ID(0), "100");
}

TEST(FormMain, EachReloadShowsTheSectionOnceForItsFirstInterval)
{
    fixture::FixtureRepository repo;
    addInstance(repo, 7, 1, "10.2.0.4.0", 1, 6);
    Connected session(repo);
    FormMain form;
    std::vector<int> shown; // the interval selected at each grid call
    section::SectionEntry entry;
    entry.grid = [&](const section::DrawContext& ctx) {
        shown.push_back(ctx.selected);
        return true;
    };
    std::vector<catalogue::SectionRow> table{{"Snapshot", 0, &entry}};
    form.setSectionTable(table);
    ASSERT_TRUE(form.Form_Load("u", "t"));
    // The first instance selection still has the placeholder section; the
    // second reload shows "Snapshot".
    EXPECT_EQ(shown, std::vector<int>{0});
    form.ListSnapId.setListIndex(3);
    form.ToolbarTop.click(QStringLiteral("END"));
    form.ComboDbInstance.setListIndex(0);
    EXPECT_EQ(shown, (std::vector<int>{0, 3, 0, 0}));
}

TEST(FormMain, StartWithoutASelectedIntervalKeepsTheRange)
{
    fixture::FixtureRepository repo;
    addInstance(repo, 7, 1, "10.2.0.4.0", 1, 6);
    Connected session(repo);
    FormMain form;
    ASSERT_TRUE(form.Form_Load("u", "t"));
    form.ListSnapId.setListIndex(-1);
    MessageRecorder messages;
    form.ToolbarTop.click(QStringLiteral("START"));
    EXPECT_EQ(messages.entries(), Entries{critical("(clsSnapRange){gSetStartId} Error")});
    EXPECT_EQ(form.ListSnapId.ListCount(), 5);
    EXPECT_EQ(form.ListSnapId.ListIndex(), 0);
    EXPECT_FALSE(form.isUnloaded());
}

TEST(FormMain, IntervalStatusesAppearInTheList)
{
    fixture::FixtureRepository repo;
    repo.instance(5, 1, "10.2.0.5.0", "2026-03-01 00:00:00");
    repo.snapshot(5, 1, 1, "2026-03-01 10:00:00", "2026-03-01 00:00:00", 5);
    repo.snapshot(5, 1, 2, "2026-03-01 11:00:00", "2026-03-01 00:00:00", 7);
    repo.snapshot(5, 1, 3, "2026-03-01 12:00:00", "2026-03-01 11:30:00", 7);
    repo.snapshot(5, 1, 4, "2026-03-01 13:00:00", "2026-03-01 11:30:00", 7);
    Connected session(repo);
    FormMain form;
    ASSERT_TRUE(form.Form_Load("u", "t"));
    const QStringList lines = items(form.ListSnapId);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("   SNAP_LEVEL NG  ")));
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("   DB RESTART     ")));
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral("   OK             ")));
}

TEST(FormMain, LoadFailuresCloseTheWindowWithTheirMessages)
{
    struct Case {
        const char* name;
        std::function<void(fixture::FixtureRepository&)> fill;
        std::vector<std::string> messages;
        bool afterLogOn = false;
    };
    const Case cases[] = {
        {"no instance", [](fixture::FixtureRepository&) {}, {"有効なDB_INSTANCE情報が存在しませんでした"}},
        {"snapshot times that are no dates",
         [](fixture::FixtureRepository& r) {
             addInstance(r, 1, 1, "10.2.0.4.0", 1, 3);
             // Seconds past 9999 AD, written past the file's own checks: the
             // snapshot list cannot show them.
             sqlite3_exec(r.handle(), "PRAGMA ignore_check_constraints = ON", nullptr, nullptr, nullptr);
             ASSERT_EQ(sqlite3_exec(r.handle(), "UPDATE STATS$SNAPSHOT SET SNAP_TIME = 400000000000", nullptr, nullptr,
                                    nullptr),
                       SQLITE_OK);
             sqlite3_exec(r.handle(), "PRAGMA ignore_check_constraints = OFF", nullptr, nullptr, nullptr);
         },
         {"(clsSnapId){getSNAP_ID} Error", "(clsSnapId){getSTART_END_SNAP_ID} Error", "SNAP_IDの取得に失敗しました"}},
        // A file without its tables is refused at the log-on itself; one
        // that loses them while open fails at the first statement after.
        {"no instance table",
         [](fixture::FixtureRepository& r) {
             sqlite3_exec(r.handle(), "DROP TABLE STATS$DATABASE_INSTANCE", nullptr, nullptr, nullptr);
         },
         {"(clsDbInstance){getDB_INSTANCE} Error", "DB_INSTANCEの取得に失敗しました"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fixture::FixtureRepository repo;
        if (!c.afterLogOn)
            c.fill(repo);
        Connected session(repo);
        if (c.afterLogOn)
            c.fill(repo);
        MessageRecorder messages;
        FormMain form;
        form.show();
        EXPECT_FALSE(form.Form_Load("u", "t"));
        Entries expected;
        for (const auto& text : c.messages)
            expected.push_back(critical(text));
        EXPECT_EQ(messages.entries(), expected);
        EXPECT_TRUE(form.isUnloaded());
        EXPECT_FALSE(form.isVisible());
        EXPECT_FALSE(gOraDatabase) << "closing the window closes the database";
        // Only a repository without instances sends the user back to log on.
        EXPECT_EQ(form.backToLogin(), std::string(c.name) == "no instance");
    }
}

TEST(FormMain, AnInstanceOfOneSnapshotLeavesTheWindowOpenWithNoInterval)
{
    fixture::FixtureRepository repo;
    addInstance(repo, 5, 1, "10.2.0.4.0", 1, 1); // a new cluster node: one snapshot
    addInstance(repo, 5, 2, "10.2.0.4.0", 1, 4);
    Connected session(repo);
    MessageRecorder messages;
    FormMain form;
    form.show();
    ASSERT_TRUE(form.Form_Load("u", "t"));
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"SNAP_IDが2件未満でした"}) << "said once at start-up";
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.ListSnapId.ListCount(), 0);
    EXPECT_EQ(form.MSFlexGridMain.Rows(), 0);
    EXPECT_EQ(form.ListSection.Text(), QStringLiteral("Snapshot")) << "the version's sections are listed";
    // START and END have nothing to narrow.
    messages.clear();
    form.ToolbarTop.click(QStringLiteral("START"));
    form.ToolbarTop.click(QStringLiteral("END"));
    EXPECT_TRUE(messages.texts().empty());
    EXPECT_EQ(form.ListSnapId.ListCount(), 0);

    // The other instance is still there to choose, with its intervals.
    form.ComboDbInstance.setListIndex(1);
    EXPECT_TRUE(messages.texts().empty());
    ASSERT_EQ(form.ListSnapId.ListCount(), 3);
    EXPECT_EQ(form.MSFlexGridMain.TextMatrix(1, 1), QStringLiteral("Begin Snap:"));
    // A series of it, then the one-snapshot instance again: no line and no
    // grid of the other instance stay, and the window is as after an
    // interval click.
    form.MSFlexGridMain.setRow(2);
    form.MSFlexGridMain_DblClick();
    ASSERT_EQ(form.dispMode(), QStringLiteral("Col"));
    form.ComboDbInstance.setListIndex(0);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"SNAP_IDが2件未満でした"});
    EXPECT_FALSE(form.isUnloaded());
    EXPECT_EQ(form.ListSnapId.ListCount(), 0);
    EXPECT_EQ(form.MSFlexGridMain.Rows(), 0);
    EXPECT_EQ(form.dispMode(), QStringLiteral("All"));
    EXPECT_EQ(buttons(form), expectButtons({"START", "END", "COPY", "HELP"}));
    form.ComboDbInstance.setListIndex(1);
    EXPECT_EQ(form.ListSnapId.ListCount(), 3);
}

TEST(FormMain, RangeReloadWithTooFewSnapshotsEmptiesTheList)
{
    fixture::FixtureRepository repo;
    addInstance(repo, 3, 1, "10.2.0.4.0", 1, 5);
    Connected session(repo);
    FormMain form;
    form.show();
    ASSERT_TRUE(form.Form_Load("u", "t"));
    sqlite3_exec(repo.handle(), "DELETE FROM STATS$SNAPSHOT WHERE SNAP_ID > 1", nullptr, nullptr, nullptr);
    gOraDatabase = repo.open(); // rows deleted under an open connection are a change it refuses
    form.ListSnapId.setListIndex(1); // shows "Snapshot" for an interval whose snapshots are gone
    MessageRecorder messages;
    form.ToolbarTop.click(QStringLiteral("START"));
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"SNAP_IDが2件未満でした"});
    EXPECT_FALSE(form.isUnloaded());
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.ListSnapId.ListCount(), 0);
    EXPECT_EQ(form.MSFlexGridMain.Rows(), 0);
}

TEST(FormMain, ARepositoryWithoutInstancesReturnsToTheLoginWindow)
{
    ConfigFolder config;
    fixture::FixtureRepository repo{"PERFSTAT", "Secret9"};
    MessageRecorder messages;
    FormLogin login;
    login.show();
    login.Form_Load();
    login.TextUSER.setText(QStringLiteral("perfstat"));
    login.TextPASS.setText(QStringLiteral("Secret9"));
    login.TextTNS.setText(QString::fromStdString(repo.tnsName()));
    QTest::mouseClick(&login.CommandOK, Qt::LeftButton);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"有効なDB_INSTANCE情報が存在しませんでした"});
    EXPECT_TRUE(login.isVisible()) << "the login window stays for another logon";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget* top : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<FormMain*>(top)) << "no main window is left";
    EXPECT_FALSE(gOraDatabase);
    gDbInstance.reset();
    gSnapRange.reset();
}

// A catalogue of three sections whose entry points record their calls.
struct RecordingTable {
    std::vector<std::string> calls;
    section::SectionEntry snapshot, gets, itl;
    std::vector<catalogue::SectionRow> rows;
    RecordingTable()
    {
        snapshot.grid = [this](const section::DrawContext& ctx) {
            calls.push_back("grid Snapshot " + ctx.version);
            return true;
        };
        snapshot.series = {section::SeriesKind::RowMap, [this](const section::DrawContext& ctx, const section::ClickedRow& row) {
                               if (row.row != 1)
                                   return false;
                               calls.push_back("series row1 " + ctx.version);
                               return true;
                           }};
        gets.statementButtons = true;
        gets.grid = [this](const section::DrawContext& ctx) {
            calls.push_back("grid Gets TOTAL " + ctx.version);
            return true;
        };
        gets.series = section::cellKey<1>([this](const section::DrawContext& ctx, const section::Keys& k) {
            calls.push_back("series Gets " + k[0] + " " + ctx.version);
            return true;
        });
        itl.series = section::cellKey<1, 3, 4, 5>([this](const section::DrawContext&, const section::Keys& k) {
            calls.push_back("series ITL " + k[0] + "|" + k[1] + "|" + k[2] + "|" + k[3]);
            return true;
        });
        rows = {{"Snapshot", 0, &snapshot}, {"SQL ordered by Gets TOTAL", 34, &gets}, {"Segments by ITL Waits", 123, &itl}};
    }
};

// Puts one item in the section list, carrying `id` as the section list does
// (none: an item without an id), and selects it.
void selectSection(FormMain& form, const char* text, std::optional<int> id)
{
    form.ListSection.Clear();
    form.ListSection.AddItem(QString::fromUtf8(text));
    if (id)
        form.ListSection.item(0)->setData(Qt::UserRole, *id);
    form.ListSection.setListIndex(0);
}

TEST(ModuleDispCommon, GridDispatchByIdSetsStatementButtons)
{
    fixture::FixtureRepository repo;
    addInstance(repo, 1, 1, "10.2.0.4.0", 1, 3);
    Connected session(repo);
    FormMain form;
    ASSERT_TRUE(form.Form_Load("u", "t"));
    RecordingTable table;

    auto select = [&](const char* text, std::optional<int> id) { selectSection(form, text, id); };
    form.MSFlexGridSql.setVisible(true);
    select("SQL ordered by Gets TOTAL", 34);
    ModuleDispCommon::gDispSection_Grid(form, "10", table.rows);
    EXPECT_TRUE(form.ToolbarTop.buttonEnabled(QStringLiteral("SQL")));
    EXPECT_TRUE(form.ToolbarTop.buttonEnabled(QStringLiteral("GRID")));
    EXPECT_TRUE(form.ToolbarTop.buttonEnabled(QStringLiteral("PLAN")));
    EXPECT_FALSE(form.MSFlexGridSql.isVisibleTo(&form));
    EXPECT_TRUE(form.MSFlexGridMain.isVisibleTo(&form));

    // An id of no section, or an item without one, changes no button and
    // calls nothing, whatever its text.
    select("Snapshot", 35);
    ModuleDispCommon::gDispSection_Grid(form, "10", table.rows);
    EXPECT_TRUE(form.ToolbarTop.buttonEnabled(QStringLiteral("SQL")));
    select("Snapshot", std::nullopt);
    ModuleDispCommon::gDispSection_Grid(form, "10", table.rows);
    EXPECT_TRUE(form.ToolbarTop.buttonEnabled(QStringLiteral("SQL")));

    // A section without its routines yet sets the buttons and draws nothing.
    select("Segments by ITL Waits", 123);
    ModuleDispCommon::gDispSection_Grid(form, "10", table.rows);
    EXPECT_FALSE(form.ToolbarTop.buttonEnabled(QStringLiteral("SQL")));

    // The id decides, not the text.
    select("SQL ordered by Gets TOTAL", 0);
    ModuleDispCommon::gDispSection_Grid(form, "11", table.rows);
    EXPECT_EQ(table.calls, (std::vector<std::string>{"grid Gets TOTAL 10", "grid Snapshot 11"}));

    // With nothing selected nothing is dispatched.
    form.ListSection.setListIndex(-1);
    ModuleDispCommon::gDispSection_Grid(form, "11", table.rows);
    EXPECT_EQ(table.calls.size(), 2u);
}

TEST(ModuleDispCommon, TimeSeriesDispatchReadsTheClickedRow)
{
    fixture::FixtureRepository repo;
    addInstance(repo, 1, 1, "10.2.0.4.0", 1, 3);
    Connected session(repo);
    FormMain form;
    ASSERT_TRUE(form.Form_Load("u", "t"));
    RecordingTable table;
    table.itl.grid = [&table](const section::DrawContext&) {
        table.calls.push_back("grid ITL");
        return true;
    };
    auto& grid = form.MSFlexGridMain;

    // The section list's item carries the id of the section to draw; its
    // text names another one of the table, so that a dispatch by the text
    // draws the wrong section.
    auto showGrid = [&](int id, const std::string& version) {
        const std::map<int, const char*> otherText = {
            {0, "SQL ordered by Gets TOTAL"}, {34, "Segments by ITL Waits"}, {123, "Snapshot"}};
        selectSection(form, otherText.at(id), id);
        ModuleDispCommon::gDispSection_Grid(form, version, table.rows);
        // What a section's grid leaves: values beside the texts shown.
        grid.setCols(6);
        grid.setRows(3);
        for (int c = 0; c < 6; ++c) {
            grid.setTextMatrix(2, c, QStringLiteral("shown %1").arg(c));
            grid.setCellValue(2, c, std::string("c").append(std::to_string(c))); // not "c" + ...: GCC 12 warns (-Wrestrict)
        }
        grid.setCellValue(2, 4, ""); // a record's empty value keys as empty
        grid.setRow(2);
    };
    auto series = [&](const std::string& version) {
        return ModuleDispCommon::gDispSection_TimeSeries(form, version, table.rows);
    };

    showGrid(34, "9");
    EXPECT_TRUE(series("9"));
    showGrid(123, "10");
    EXPECT_TRUE(series("10"));
    showGrid(0, "11");
    EXPECT_FALSE(series("11")); // row 2 is beyond its map
    grid.setRow(1);
    EXPECT_TRUE(series("11"));
    EXPECT_EQ(table.calls, (std::vector<std::string>{"grid Gets TOTAL 9", "series Gets c1 9", "grid ITL",
                                                     "series ITL c1|c3||c5", "grid Snapshot 11", "series row1 11"}));

    // Rows that key nothing draw nothing: a key cell written with text alone,
    // a grid narrower than the key columns, a grid drawn on another version
    // (another instance's, before an interval is clicked), one no section drew.
    table.calls.clear();
    showGrid(123, "10");
    grid.setTextMatrix(2, 4, QString());
    EXPECT_FALSE(series("10"));
    showGrid(123, "10");
    grid.setCols(3);
    EXPECT_FALSE(series("10"));
    showGrid(34, "10");
    EXPECT_FALSE(series("11"));
    form.mainGridRecord().draw({}, [] { return true; }); // a grid no section drew
    EXPECT_FALSE(series("10"));
    EXPECT_EQ(table.calls, (std::vector<std::string>{"grid ITL", "grid ITL", "grid Gets TOTAL 10"}));

    // Another section chosen after the grid was drawn: the rows still key
    // their own section's series. An item of no section draws nothing.
    showGrid(34, "10");
    selectSection(form, "Segments by ITL Waits", 123);
    EXPECT_TRUE(series("10"));
    selectSection(form, "Unknown", std::nullopt);
    ModuleDispCommon::gDispSection_Grid(form, "10", table.rows);
    grid.setRow(2);
    EXPECT_TRUE(series("10"));
    EXPECT_EQ(table.calls, (std::vector<std::string>{"grid ITL", "grid ITL", "grid Gets TOTAL 10", "grid Gets TOTAL 10",
                                                     "series Gets c1 10", "series Gets c1 10"}));
}

// A series on screen whose section's grid then failed to draw: a double-click
// on any of its rows draws that series again, from the row it was drawn from,
// not from the row clicked in it (which names an interval, not the item).
TEST(ModuleDispCommon, SeriesLeftByAFailedGridIsDrawnAgainFromItsRow)
{
    fixture::FixtureRepository repo;
    addInstance(repo, 1, 1, "10.2.0.4.0", 1, 3);
    Connected session(repo);
    FormMain form;
    ASSERT_TRUE(form.Form_Load("u", "t"));
    RecordingTable table;
    bool gridDraws = true;
    table.snapshot.grid = [&](const section::DrawContext&) {
        table.calls.push_back("grid Snapshot");
        return gridDraws;
    };
    table.snapshot.series.draw = [&](const section::DrawContext&, const section::ClickedRow& row) {
        table.calls.push_back("series row" + std::to_string(row.row) + " " + row.cell(1).value_or("-"));
        // A series keeps no values beside its cells.
        form.MSFlexGridMain.setCols(3);
        form.MSFlexGridMain.setRows(4);
        for (int r = 1; r < 4; ++r)
            form.MSFlexGridMain.setTextMatrix(r, 1, QStringLiteral("series"));
        return true;
    };
    form.setSectionTable(table.rows);
    selectSection(form, "Snapshot", 0);
    form.ListSnapId.setListIndex(0);
    auto& grid = form.MSFlexGridMain;
    grid.setCols(3);
    grid.setRows(3);
    grid.setTextMatrix(1, 1, QStringLiteral("Begin Snap:"));
    grid.setCellValue(1, 1, "Begin Snap:");
    grid.setRow(1);
    form.MSFlexGridMain_DblClick();
    ASSERT_EQ(form.dispMode(), QStringLiteral("Col"));

    gridDraws = false;
    form.ListSnapId.setListIndex(1);
    ASSERT_EQ(form.dispMode(), QStringLiteral("All"));
    grid.setRow(3);
    form.MSFlexGridMain_DblClick();
    EXPECT_EQ(form.dispMode(), QStringLiteral("Col"));
    EXPECT_EQ(grid.BackColor(), QColor(224, 224, 224));
    EXPECT_EQ(table.calls, (std::vector<std::string>{"grid Snapshot", "series row1 Begin Snap:", "grid Snapshot",
                                                     "series row1 Begin Snap:"}));
}

TEST(FormMain, DoubleClickTurnsTheGridIntoASeriesOnlyWhenOneWasDrawn)
{
    fixture::FixtureRepository repo;
    addInstance(repo, 1, 1, "10.2.0.4.0", 1, 4);
    Connected session(repo);
    FormMain form;
    ASSERT_TRUE(form.Form_Load("u", "t"));
    MessageRecorder messages;

    // "Undo Segment Stats" has no time series: its message, and the grid stays.
    form.ListSection.setListIndex(static_cast<int>(items(form.ListSection).indexOf(QStringLiteral("Undo Segment Stats"))));
    ASSERT_EQ(form.ListSection.Text(), QStringLiteral("Undo Segment Stats"));
    form.ListSnapId.setListIndex(0);
    form.MSFlexGridMain.setRows(3);
    form.MSFlexGridMain.setCols(3);
    form.MSFlexGridMain.setRow(1);
    const QColor before = form.MSFlexGridMain.BackColor();
    form.MSFlexGridMain_DblClick();
    EXPECT_EQ(messages.entries(), Entries{exclamation("The time series display is not supported.")});
    EXPECT_EQ(form.dispMode(), QStringLiteral("All"));
    EXPECT_EQ(form.MSFlexGridMain.BackColor(), before);
    EXPECT_FALSE(form.ToolbarTop.buttonEnabled(QStringLiteral("GRAPH_DISP")));

    // The header row does nothing.
    messages.clear();
    form.MSFlexGridMain.setRow(0);
    form.MSFlexGridMain_DblClick();
    EXPECT_TRUE(messages.entries().empty());
}

TEST(FormMain, DrawnSeriesGoesGreyWithOnlyTheChartButton)
{
    fixture::FixtureRepository repo;
    addInstance(repo, 1, 1, "10.2.0.4.0", 1, 4);
    Connected session(repo);
    FormMain form;
    ASSERT_TRUE(form.Form_Load("u", "t"));
    // A selector that rebuilds the grid as a time-series routine does.
    section::SectionEntry entry;
    entry.series = section::fixed([&form](const section::DrawContext&, const section::Keys&) {
             auto& g = form.MSFlexGridMain;
             g.setVisible(false);
             g.Clear();
             g.setCols(4);
             g.setRows(4);
             g.setTextMatrix(0, 1, QStringLiteral("END TIME"));
             g.setTextMatrix(0, 2, QStringLiteral("VALUE"));
             g.setTextMatrix(0, 3, QStringLiteral("STATUS"));
             for (int r = 1; r < 4; ++r) {
                 g.setTextMatrix(r, 1, QStringLiteral("t%1").arg(r));
                 g.setTextMatrix(r, 2, QString::number(r * 10));
                 g.setTextMatrix(r, 3, QStringLiteral("OK"));
             }
             g.setVisible(true);
             return true;
         });
    std::vector<catalogue::SectionRow> table{{"Snapshot", 0, &entry}};
    form.setSectionTable(table);
    form.ListSnapId.setListIndex(0);
    form.MSFlexGridMain.setRows(2);
    form.MSFlexGridMain.setRow(1);
    form.MSFlexGridMain_DblClick();
    EXPECT_EQ(form.dispMode(), QStringLiteral("Col"));
    EXPECT_EQ(form.MSFlexGridMain.BackColor(), QColor(224, 224, 224));
    EXPECT_EQ(buttons(form), expectButtons({"GRAPH_DISP", "START", "END", "COPY", "HELP"}));

    // A second double-click on the value column charts it.
    form.MSFlexGridMain.setRow(1);
    form.MSFlexGridMain.setCol(2);
    form.MSFlexGridMain_DblClick();
    EXPECT_TRUE(form.FrameGraph.isVisibleTo(&form));
    EXPECT_FALSE(form.MSFlexGridMain.isVisibleTo(&form));
    EXPECT_FALSE(form.ToolbarTop.buttonEnabled(QStringLiteral("COPY")));
    EXPECT_FALSE(form.ToolbarTop.buttonEnabled(QStringLiteral("START")));

    // LIST returns to the grey table, which can be charted again.
    form.ToolbarTop.click(QStringLiteral("LIST"));
    EXPECT_FALSE(form.FrameGraph.isVisibleTo(&form));
    EXPECT_TRUE(form.MSFlexGridMain.isVisibleTo(&form));
    EXPECT_EQ(form.dispMode(), QStringLiteral("Col"));
    EXPECT_EQ(buttons(form), expectButtons({"GRAPH_DISP", "START", "END", "COPY", "HELP"}));
    form.ToolbarTop.click(QStringLiteral("GRAPH_DISP"));
    EXPECT_TRUE(form.FrameGraph.isVisibleTo(&form));
    // A double-click on the chart itself keeps the chart.
    QTest::mouseDClick(form.MSChartCommon.viewport(), Qt::LeftButton, {}, form.MSChartCommon.viewport()->rect().center());
    EXPECT_TRUE(form.FrameGraph.isVisibleTo(&form));
    // A double-click on the chart's frame, outside the chart, does what LIST does.
    QTest::mouseDClick(&form.FrameGraph, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_FALSE(form.FrameGraph.isVisibleTo(&form));
    EXPECT_TRUE(form.ToolbarTop.buttonEnabled(QStringLiteral("COPY")));
    form.ToolbarTop.click(QStringLiteral("GRAPH_DISP"));
    EXPECT_TRUE(form.FrameGraph.isVisibleTo(&form));

    // The status column is refused with the pager's message; the list view stays.
    form.ToolbarTop.click(QStringLiteral("LIST"));
    form.MSFlexGridMain.setCol(3);
    MessageRecorder messages;
    form.MSFlexGridMain_DblClick();
    EXPECT_EQ(messages.entries().size(), 1u);
    EXPECT_FALSE(form.FrameGraph.isVisibleTo(&form));

    // An interval click returns to a section for one interval.
    form.ListSnapId.setListIndex(1);
    EXPECT_EQ(form.dispMode(), QStringLiteral("All"));
    EXPECT_EQ(form.MSFlexGridMain.BackColor(), form.palette().color(QPalette::Base));
}

TEST(FormMain, SeriesRoutineThatFailsHalfWayLeavesTheModeAlone)
{
    fixture::FixtureRepository repo;
    addInstance(repo, 1, 1, "10.2.0.4.0", 1, 4);
    Connected session(repo);
    FormMain form;
    ASSERT_TRUE(form.Form_Load("u", "t"));
    section::SectionEntry entry;
    entry.series = section::fixed([&form](const section::DrawContext&, const section::Keys&) -> bool {
        form.MSFlexGridMain.setVisible(false);
        form.MSFlexGridMain.Clear();
        throw std::out_of_range("row");
    });
    std::vector<catalogue::SectionRow> table{{"Snapshot", 0, &entry}};
    form.setSectionTable(table);
    form.ListSnapId.setListIndex(0);
    form.MSFlexGridMain.setRows(2);
    form.MSFlexGridMain.setRow(1);
    const QColor before = form.MSFlexGridMain.BackColor();
    MessageRecorder messages;
    form.MSFlexGridMain_DblClick();
    EXPECT_EQ(messages.entries(), Entries{critical("(FormMain){MSFlexGridMain_DblClick} Error")});
    EXPECT_EQ(form.dispMode(), QStringLiteral("All"));
    EXPECT_EQ(form.MSFlexGridMain.BackColor(), before);
    EXPECT_FALSE(form.ToolbarTop.buttonEnabled(QStringLiteral("GRAPH_DISP")));
}

// The mode follows what the series entry reports, not what it did to the
// grid on the way: one that hid and rebuilt the grid but reports nothing
// drawn leaves the window in its section mode.
TEST(FormMain, SeriesModeFollowsWhatTheEntryReports)
{
    fixture::FixtureRepository repo;
    addInstance(repo, 1, 1, "10.2.0.4.0", 1, 4);
    Connected session(repo);
    FormMain form;
    ASSERT_TRUE(form.Form_Load("u", "t"));
    bool report = false;
    section::SectionEntry entry;
    entry.series = section::fixed([&](const section::DrawContext& ctx, const section::Keys&) {
        EXPECT_EQ(ctx.grid, &form.MSFlexGridMain);
        EXPECT_EQ(ctx.selected, 1);
        EXPECT_EQ(ctx.version, "10");
        ctx.grid->setVisible(false);
        ctx.grid->setVisible(true);
        return report;
    });
    std::vector<catalogue::SectionRow> table{{"Snapshot", 0, &entry}};
    form.setSectionTable(table);
    form.ListSnapId.setListIndex(1);
    form.MSFlexGridMain.setRows(2);
    form.MSFlexGridMain.setRow(1);
    form.MSFlexGridMain_DblClick();
    EXPECT_EQ(form.dispMode(), QStringLiteral("All"));
    report = true;
    form.MSFlexGridMain.setRow(1);
    form.MSFlexGridMain_DblClick();
    EXPECT_EQ(form.dispMode(), QStringLiteral("Col"));
}

TEST(FormMain, ClosingClosesItsHelpWindowsAndTheDatabase)
{
    fixture::FixtureRepository repo;
    addInstance(repo, 1, 1, "10.2.0.4.0", 1, 4);
    Connected session(repo);
    auto* form = new FormMain;
    ASSERT_TRUE(form->Form_Load("u", "t"));
    form->show();
    form->ToolbarTop.click(QStringLiteral("HELP"));
    EXPECT_EQ(ui::HelpWindow::windowsOf(form).size(), 1);
    QPointer<ui::HelpWindow> help = ui::HelpWindow::windowsOf(form).value(0);
    form->close();
    EXPECT_FALSE(gOraDatabase);
    EXPECT_TRUE(help.isNull() || !help->isVisible());
    delete form;
}

TEST(FormMain, LoginOpensTheMainWindowWithItsCaption)
{
    ConfigFolder config;
    fixture::FixtureRepository repo{"PERFSTAT", "Secret9"};
    addInstance(repo, 9, 1, "11.2.0.3.0", 1, 3);
    const QString tns = QString::fromStdString(repo.tnsName());
    {
        FormLogin login;
        login.show();
        login.Form_Load();
        login.TextUSER.setText(QStringLiteral("perfstat"));
        login.TextPASS.setText(QStringLiteral("Secret9"));
        login.TextTNS.setText(tns.toLower());
        QTest::mouseClick(&login.CommandOK, Qt::LeftButton);
        EXPECT_FALSE(login.isVisible());
    }
    QPointer<FormMain> main;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* m = qobject_cast<FormMain*>(top); m && m->isVisible())
            main = m;
    }
    ASSERT_FALSE(main.isNull());
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Sennavik  [PERFSTAT@") + tns.toUpper() + "]");
    EXPECT_EQ(main->ListSection.ListCount(), 76);
    main->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(main.isNull());
    EXPECT_FALSE(gOraDatabase);
    gSnapId.reset();
    gSnapRange.reset();
    gDbInstance.reset();
}

} // namespace

namespace {

TEST(FormMain, AfterASeriesTheGridHasTheFocusAndCopiesIt)
{
    fixture::FixtureRepository repo;
    addInstance(repo, 42, 1, "10.2.0.4.0", 101, 104);
    Connected session(repo);
    FormMain form;
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(form.Form_Load("u", "t"));
    auto& grid = form.MSFlexGridMain;
    form.ListSnapId.setFocus();
    // The "End Snap:" row, double-clicked as the user does.
    const QPoint cell = grid.visualItemRect(grid.item(2, 1)).center();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell);
    ASSERT_EQ(form.dispMode(), QStringLiteral("Col"));
    ASSERT_EQ(QApplication::focusWidget(), &grid);
    QApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
    // One line per interval, each ended by CR LF.
    const QString text = QApplication::clipboard()->text();
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 4) << text.toStdString();
    EXPECT_TRUE(lines[3].isEmpty());
    EXPECT_TRUE(lines[2].contains(QStringLiteral("104")));
}

// The window opens at its designed size, which is its smallest; a larger
// window gives the grids and the chart its extra width and height and the
// lists its extra width, and back at the opening size every control is
// where it was.
TEST(FormMain, AResizedWindowShowsMoreOfTheGrid)
{
    FormMain form;
    const QSize opening(ui::FlexGrid::twipsToPixels(11685), ui::FlexGrid::twipsToPixels(7965));
    EXPECT_EQ(form.size(), opening);
    EXPECT_EQ(form.minimumSize(), opening);
    EXPECT_GT(form.maximumWidth(), opening.width()) << "the window can be enlarged and maximised";
    auto& grid = form.MSFlexGridMain;
    grid.setCols(27);
    grid.setRows(60);
    for (int c = 0; c < 27; ++c)
        grid.setColWidth(c, 1200);
    form.show();
    QCoreApplication::processEvents();
    const std::vector<QWidget*> controls{&form.ToolbarTop,     &form.FrameDbInstance, &form.ComboDbInstance,
                                         &form.FrameSnapId,    &form.ListSnapId,      &form.FrameSection,
                                         &form.ListSection,    &grid,                 &form.FrameGraph,
                                         &form.MSChartCommon};
    std::vector<QRect> atOpening;
    for (QWidget* w : controls)
        atOpening.push_back(w->geometry());
    EXPECT_EQ(grid.geometry(), QRect(ui::FlexGrid::twipsToPixels(51), ui::FlexGrid::twipsToPixels(3982),
                                     ui::FlexGrid::twipsToPixels(11580), ui::FlexGrid::twipsToPixels(3929)));
    auto shown = [&grid] {
        const int rowH = grid.rowHeightPixels();
        return std::pair{grid.viewport()->height() / rowH,
                         grid.columnAt(grid.viewport()->width() - 1) - grid.columnAt(0)};
    };
    const auto before = shown();

    form.resize(1600, 1000);
    QCoreApplication::processEvents();
    const auto after = shown();
    EXPECT_GT(after.first, before.first + 10) << "more rows";
    EXPECT_GT(after.second, before.second + 3) << "more columns";
    const int dw = 1600 - opening.width(), dh = 1000 - opening.height();
    EXPECT_EQ(grid.size(), atOpening[7].size() + QSize(dw, dh));
    EXPECT_EQ(form.MSChartCommon.size(), atOpening[9].size() + QSize(dw, dh));
    EXPECT_EQ(form.ComboDbInstance.width(), atOpening[2].width() + dw);
    EXPECT_EQ(form.ListSnapId.width() + form.ListSection.width(), atOpening[4].width() + atOpening[6].width() + dw);
    EXPECT_GT(form.ListSnapId.width(), atOpening[4].width());
    EXPECT_GT(form.ListSection.width(), atOpening[6].width());
    EXPECT_EQ(form.ListSnapId.height(), atOpening[4].height()) << "the lists keep their height";
    EXPECT_EQ(grid.y(), atOpening[7].y());
    EXPECT_LE(form.FrameSnapId.geometry().right(), form.FrameSection.x()) << "the frames do not overlap";

    form.resize(opening);
    QCoreApplication::processEvents();
    for (std::size_t i = 0; i < controls.size(); ++i)
        EXPECT_EQ(controls[i]->geometry(), atOpening[i]) << controls[i]->metaObject()->className() << " " << i;
}

} // namespace
