#include "platform/ui/Toolbar.h"

#include <QAction>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

TEST(Toolbar, FourteenKeyedButtonsInOrderWithTheirTips)
{
    ui::Toolbar bar;
    const QStringList keys = {"GRID", "SQL", "PLAN", "GRAPH_START", "GRAPH_LEFT", "GRAPH_DISP", "GRAPH_MAX",
                              "LIST", "GRAPH_RIGHT", "GRAPH_END", "START", "END", "COPY", "HELP"};
    EXPECT_EQ(ui::Toolbar::keys(), keys);
    QStringList shown;
    for (QAction* a : bar.actions())
        if (!a->isSeparator())
            shown << a->objectName();
    EXPECT_EQ(shown, keys);
    EXPECT_EQ(bar.buttonToolTip("GRID"), "GRID(Ctrl+G)");
    EXPECT_EQ(bar.buttonToolTip("SQL"), "SQL(Ctrl+S)");
    EXPECT_EQ(bar.buttonToolTip("PLAN"), "PLAN(Ctrl+P)");
    EXPECT_EQ(bar.buttonToolTip("GRAPH_MAX"), "GRAPH_MAX");
    for (const QString& k : keys) {
        SCOPED_TRACE(k.toStdString());
        EXPECT_TRUE(bar.buttonEnabled(k));
        // START and END show their key; every other button a drawn icon.
        EXPECT_EQ(bar.Button(k)->icon().isNull(), k == "START" || k == "END");
    }
    EXPECT_THROW(bar.Button("PRINT"), std::invalid_argument);
}

TEST(Toolbar, ClickReportsTheKeyOnlyWhileEnabled)
{
    ui::Toolbar bar;
    QSignalSpy spy(&bar, &ui::Toolbar::ButtonClick);
    bar.click("COPY");
    bar.setButtonEnabled("SQL", false);
    EXPECT_FALSE(bar.buttonEnabled("SQL"));
    bar.click("SQL");
    bar.Button("SQL")->trigger();   // a disabled action does not fire
    bar.setButtonEnabled("SQL", true);
    bar.click("SQL");
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(0).at(0).toString(), "COPY");
    EXPECT_EQ(spy.at(1).at(0).toString(), "SQL");
}

} // namespace
