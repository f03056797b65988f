#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "tests/support/MessageRecorder.h"
#include "session/AppGlobals.h"
#include "app/ModuleRangeCommon.h"
#include "session/clsDbInstance.h"
#include "session/clsSnapRange.h"
#include "app/FormMain.h"

namespace {

// The commands of the main window that need no database: the window is
// built but not loaded.

TEST(FormMain, KeysFollowTheirButtons)
{
    FormMain form;
    form.show();
    QApplication::setActiveWindow(&form);
    form.ListSnapId.setFocus();

    // As after an interval click of a section that is no ranking: Ctrl+S does nothing.
    for (const char* key : {"GRID", "SQL", "PLAN"})
        form.ToolbarTop.setButtonEnabled(QString::fromLatin1(key), false);
    QTest::keyClick(&form.ListSnapId, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(form.MSFlexGridSql.isVisibleTo(&form));

    form.ToolbarTop.setButtonEnabled(QStringLiteral("SQL"), true);
    form.ToolbarTop.setButtonEnabled(QStringLiteral("GRID"), true);
    QTest::keyClick(&form.ListSnapId, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(form.MSFlexGridSql.isVisibleTo(&form));
    QTest::keyClick(&form.ListSnapId, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(form.MSFlexGridSql.isVisibleTo(&form));
    EXPECT_FALSE(form.MSFlexGridMain.isVisibleTo(&form));
    QTest::keyClick(&form.ListSnapId, Qt::Key_G, Qt::ControlModifier);
    EXPECT_TRUE(form.MSFlexGridMain.isVisibleTo(&form));
    EXPECT_FALSE(form.MSFlexGridSql.isVisibleTo(&form));

    // As in a time series: GRID is disabled, Ctrl+G does nothing.
    form.ToolbarTop.click(QStringLiteral("SQL"));
    form.ToolbarTop.setButtonEnabled(QStringLiteral("GRID"), false);
    QTest::keyClick(&form.ListSnapId, Qt::Key_G, Qt::ControlModifier);
    EXPECT_TRUE(form.MSFlexGridSql.isVisibleTo(&form));
}

TEST(FormMain, CopyTakesTheMainGridEvenWhileTheStatementIsShown)
{
    FormMain form;
    auto& grid = form.MSFlexGridMain;
    grid.setCols(3);
    grid.setRows(3);
    grid.setTextMatrix(1, 1, QStringLiteral("a"));
    grid.setTextMatrix(1, 2, QStringLiteral("b"));
    grid.setTextMatrix(2, 1, QStringLiteral("c"));
    grid.setTextMatrix(2, 2, QStringLiteral("データ"));
    grid.setRangeSelected(QTableWidgetSelectionRange(0, 0, grid.rowCount() - 1, grid.columnCount() - 1), true);
    const QString clip = grid.Clip();
    ASSERT_FALSE(clip.isEmpty());
    form.MSFlexGridSql.setCols(2);
    form.MSFlexGridSql.setRows(2);
    form.MSFlexGridSql.setTextMatrix(1, 1, QStringLiteral("select 1 from dual"));

    form.ToolbarTop.setButtonEnabled(QStringLiteral("SQL"), true);
    form.ToolbarTop.click(QStringLiteral("SQL"));
    QApplication::clipboard()->setText(QStringLiteral("old"));
    form.ToolbarTop.click(QStringLiteral("COPY"));
    EXPECT_EQ(QApplication::clipboard()->text(), clip);
    EXPECT_TRUE(clip.contains(QStringLiteral("c\tデータ")));

    // Ctrl+C in the statement grid copies the statement grid.
    form.show();
    auto& sql = form.MSFlexGridSql;
    sql.setRangeSelected(QTableWidgetSelectionRange(0, 0, sql.rowCount() - 1, sql.columnCount() - 1), true);
    sql.setFocus();
    QTest::keyClick(&sql, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), sql.Clip());
    EXPECT_TRUE(sql.Clip().contains(QStringLiteral("select 1 from dual")));
    QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), clip);
}

TEST(FormMain, WheelMovesEveryGridOnceAboveTheRowLimit)
{
    FormMain form;
    auto shape = [](ui::FlexGrid& g, int rows) {
        g.Clear();
        g.setCols(2);
        g.setRows(rows);
        g.setColWidth(0, 500);
        g.setColWidth(1, 500);
        g.setTopRow(1);
    };
    shape(form.MSFlexGridMain, 17);
    shape(form.MSFlexGridSql, 18);
    shape(form.MSFlexGridPlan, 40);
    form.m_CWheel_MouseWheel(-1);
    EXPECT_EQ(form.MSFlexGridMain.TopRow(), 1);
    EXPECT_EQ(form.MSFlexGridSql.TopRow(), 2);
    EXPECT_EQ(form.MSFlexGridPlan.TopRow(), 2);
    form.m_CWheel_MouseWheel(1);
    EXPECT_EQ(form.MSFlexGridSql.TopRow(), 1);
    form.m_CWheel_MouseWheel(1);
    EXPECT_EQ(form.MSFlexGridSql.TopRow(), 1);

    // Columns far wider than the main grid lower the limit to 16 rows.
    form.MSFlexGridMain.setColWidth(1, 200000);
    form.m_CWheel_MouseWheel(-1);
    EXPECT_EQ(form.MSFlexGridMain.TopRow(), 2);
    EXPECT_EQ(form.MSFlexGridSql.TopRow(), 2);
}

TEST(ModuleRangeCommon, ProceduresWithoutALoadedInstanceReportAndFail)
{
    ASSERT_FALSE(gDbInstance);
    ASSERT_FALSE(gSnapRange);
    FormMain form;
    MessageRecorder messages;
    EXPECT_FALSE(ModuleRangeCommon::gFrameRangeDataInit(form));
    EXPECT_FALSE(ModuleRangeCommon::gFrameRangeSetStartId(form));
    EXPECT_FALSE(ModuleRangeCommon::gFrameRangeSetEndId(form));
    EXPECT_EQ(messages.entries(), (std::vector<MessageRecorder::Entry>{
                                      critical("(ModuleRangeCommon){gFrameRangeDataInit} Error"),
                                      critical("(ModuleRangeCommon){gFrameRangeSetStartId} Error"),
                                      critical("(ModuleRangeCommon){gFrameRangeSetEndId} Error")}));
    EXPECT_FALSE(form.isUnloaded());
}
} // namespace
