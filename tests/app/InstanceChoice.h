#pragma once

#include <QAbstractItemView>
#include <QTest>

#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "app/FormMain.h"
#include "tests/sections/GridCells.h"

// The instance at `index` chosen in the drop-down list with the keys, as a
// user at the keyboard chooses it: the list opened, Down or Up to it, Return
// (Return alone chooses the instance shown again).
inline void chooseInstance(FormMain& form, int index)
{
    ui::ComboBox& combo = form.ComboDbInstance;
    const int from = combo.ListIndex();
    combo.showPopup();
    QWindow* list = combo.view()->window()->windowHandle();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
    for (int i = from; i < index; ++i)
        QTest::keyClick(list, Qt::Key_Down);
    for (int i = from; i > index; --i)
        QTest::keyClick(list, Qt::Key_Up);
    QTest::keyClick(list, Qt::Key_Return);
}

// The "Snapshot" section's figures for the interval first-last of a fixture
// instance (ShellFixture.h), as its grid shows them: its cells holding the
// two snapshot times.
inline bool showsInterval(const ui::FlexGrid& g, long long first, long long last)
{
    bool begin = false, end = false;
    for (const auto& row : sectiontest::cellsOf(g))
        for (const std::string& cell : row) {
            begin = begin || cell == hourTime(first);
            end = end || cell == hourTime(last);
        }
    return begin && end;
}
