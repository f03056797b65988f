#pragma once

// What a user does to the main window's grids in the tests: a click or a
// double-click on a cell, a key to the widget that has the focus.

#include <QApplication>
#include <QString>
#include <QTest>
#include <gtest/gtest.h>

#include "app/FormMain.h"
#include "platform/ui/FlexGrid.h"

namespace gridinput {

// The cell's centre in the grid's viewport, where a user clicks it.
inline QPoint cellCentre(const ui::FlexGrid& grid, int row, int col)
{
    return grid.visualRect(grid.model()->index(row, col)).center();
}

// A double-click as the user gives it: the press makes the cell current and
// gives the grid the focus.
inline void doubleClickCell(ui::FlexGrid& grid, int row, int col)
{
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cellCentre(grid, row, col));
}

// The column whose header row reads header, -1 when none does.
inline int columnHeaded(const ui::FlexGrid& grid, const QString& header)
{
    for (int c = 0; c < grid.Cols(); ++c)
        if (grid.TextMatrix(0, c) == header)
            return c;
    return -1;
}

// The section chosen in the list, as a user chooses it; the test fails when
// the list does not offer it.
inline void selectSection(FormMain& form, const QString& name)
{
    for (int i = 0; i < form.ListSection.ListCount(); ++i)
        if (form.ListSection.List(i) == name)
            return form.ListSection.setListIndex(i);
    FAIL() << name.toStdString() << " is not offered";
}

// The main window shown and active, the section chosen in its list and the
// first interval's grid drawn, as a user opens them. Call it under
// ASSERT_NO_FATAL_FAILURE.
inline void showFirstInterval(FormMain& form, const QString& section)
{
    form.show();
    ASSERT_TRUE(form.Form_Load("u", "t"));
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    selectSection(form, section);
    form.ListSnapId.setListIndex(0);
}

// A key as the user gives it: to the widget that has the focus.
inline void press(FormMain& form, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
{
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : &form, key, modifiers);
}

} // namespace gridinput
