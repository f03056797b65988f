#include "tests/support/MessageRecorder.h"
#include "session/AppGlobals.h"
#include "session/clsDbInstance.h"
#include "session/clsSnapId.h"
#include "session/clsSnapRange.h"
#include "app/FormMain.h"
#include "platform/oradb/OraDatabase.h"
#include "tests/support/FixtureRepository.h"

#include <QApplication>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>
#include <gtest/gtest.h>

namespace {

// A wheel notch over a widget as the window system delivers it.
void turnWheel(QWidget* target, int delta)
{
    QWheelEvent e(QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&e);
    qApp->notify(target, &e);
}

void shape(ui::FlexGrid& grid, int rows, int colWidth)
{
    grid.setCols(4);
    grid.setRows(rows);
    for (int r = 0; r < rows; ++r)
        grid.setTextMatrix(r, 1, QString::number(r));
    for (int c = 0; c < 4; ++c)
        grid.setColWidth(c, colWidth);
    grid.setTopRow(1);
}

// The main window's grids scroll one row per notch, through its wheel hook,
// only when they hold more rows than the limit: 17, or 16 while the main
// grid's columns are far wider than the grid.
TEST(MainWindowWheel, NotchesOverTheGridMoveTopRowAboveTheLimit)
{
    fixture::FixtureRepository repo;
    repo.instance(1, 1, "10.2.0.4.0", "2026-02-28 00:00:00");
    for (long long id = 1; id <= 3; ++id)
        repo.snapshot(1, 1, id, "2026-03-01 0" + std::to_string(id) + ":00:00", "2026-02-28 00:00:00");
    gOraDatabase = repo.open();
    MessageRecorder recorder;
    {
        FormMain w;
        w.setSectionTable({});
        ASSERT_TRUE(w.Form_Load("perfstat", repo.tnsName().c_str()));
        w.show();
        ui::FlexGrid& grid = w.MSFlexGridMain;
        QWidget* over = grid.viewport();

        struct Case {
            const char* name;
            int rows;
            int colWidth;  // twips; 45000 x 4 is over 14.48 times the grid's width
            int delta;
            int topAfter;
        } cases[] = {
            {"17 rows under the limit of 17", 17, 1000, -120, 1},
            {"18 rows, a notch toward the user", 18, 1000, -120, 2},
            {"18 rows, a notch away at the top", 18, 1000, 120, 1},
            {"17 rows under the limit of 16", 17, 45000, -120, 2},
            {"16 rows under the limit of 16", 16, 45000, -120, 1},
            {"one notch of three clicks moves one row", 18, 1000, -360, 2},
        };
        // The hook's decision shows on the hidden statement grid, shaped as the
        // main one: a hidden grid keeps the TopRow it is given, while the shown
        // main grid, which has 17 rows in view whole, stops at its last page.
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            shape(grid, c.rows, c.colWidth);
            shape(w.MSFlexGridSql, c.rows, c.colWidth);
            turnWheel(over, c.delta);
            EXPECT_EQ(w.MSFlexGridSql.TopRow(), c.topAfter);
        }

        // Down and back up again on a grid longer than its view, and the hidden
        // statement grid moves with the main one.
        shape(grid, 30, 1000);
        shape(w.MSFlexGridSql, 30, 1000);
        turnWheel(over, -120);
        turnWheel(over, -120);
        EXPECT_EQ(grid.TopRow(), 3);
        EXPECT_EQ(w.MSFlexGridSql.TopRow(), 3);
        turnWheel(over, 120);
        EXPECT_EQ(grid.TopRow(), 2);
        EXPECT_TRUE(recorder.entries().empty());
        w.close();
    }
    gSnapId.reset();
    gSnapRange.reset();
    gDbInstance.reset();
    gOraDatabase.reset();
    gOraSession.reset();
}

} // namespace
