// A chart page drawn again, by the pager or from the list, shows what it
// showed when first drawn: its own labels only, at their own places, in every
// paint of the chart and in the pixels left on the window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "GridInput.h"
#include "PagerRepository.h"
#include "ShellFixture.h"
#include "app/FormMain.h"
#include "tests/support/MessageRecorder.h"

namespace {

using namespace gridinput;

constexpr int kIntervals = 45; // three chart pages of 20 points, the last one of 5

// A text the chart shows: its words and where it stands in the scene.
struct ShownText {
    QString text;
    QPointF at;
};

bool operator<(const ShownText& a, const ShownText& b)
{
    return std::tuple(a.text, a.at.x(), a.at.y()) < std::tuple(b.text, b.at.x(), b.at.y());
}

std::string describe(const std::vector<ShownText>& texts)
{
    std::string out;
    for (const ShownText& t : texts)
        out += " \"" + t.text.toStdString() + "\" at (" + std::to_string(t.at.x()) + ", " + std::to_string(t.at.y())
               + ")";
    return out;
}

// "" when shown holds the texts of the page, each where it stands there, and
// nothing else; otherwise what is too much and what is missing.
std::string unlike(std::vector<ShownText> shown, std::vector<ShownText> page)
{
    std::sort(shown.begin(), shown.end());
    std::sort(page.begin(), page.end());
    std::vector<ShownText> extra;
    std::vector<ShownText> missing;
    std::set_difference(shown.begin(), shown.end(), page.begin(), page.end(), std::back_inserter(extra));
    std::set_difference(page.begin(), page.end(), shown.begin(), shown.end(), std::back_inserter(missing));
    if (extra.empty() && missing.empty())
        return {};
    return std::to_string(extra.size()) + " more:" + describe(extra) + "; " + std::to_string(missing.size())
           + " missing:" + describe(missing);
}

// The visible texts (axis labels, title) of the chart's scene in its view.
std::vector<ShownText> textsShown(const ui::Chart& chart)
{
    std::vector<ShownText> out;
    for (const QGraphicsItem* item : chart.items(chart.viewport()->rect())) {
        if (!item->isVisible())
            continue;
        if (const auto* t = dynamic_cast<const QGraphicsTextItem*>(item))
            out.push_back({t->toPlainText(), item->scenePos()});
        else if (const auto* s = dynamic_cast<const QGraphicsSimpleTextItem*>(item))
            out.push_back({s->text(), item->scenePos()});
    }
    return out;
}

// What the window holds where the chart is: the pixels last painted there,
// not a fresh rendering of the chart.
QImage pixelsOnTheWindow(const ui::Chart& chart)
{
    QWidget* window = chart.window();
    const QPoint at = chart.mapTo(window, QPoint(0, 0));
    return window->screen()->grabWindow(window->winId(), at.x(), at.y(), chart.width(), chart.height()).toImage();
}

// The texts the chart's scene holds visible as each paint of its view starts.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(const ui::Chart& chart) : m_chart(chart) { chart.viewport()->installEventFilter(this); }
    ~PaintWatch() override { m_chart.viewport()->removeEventFilter(this); }
    PaintWatch(const PaintWatch&) = delete;
    PaintWatch& operator=(const PaintWatch&) = delete;

    const std::vector<std::vector<ShownText>>& paints() const { return m_paints; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            m_paints.push_back(textsShown(m_chart));
        return QObject::eventFilter(watched, event);
    }

private:
    const ui::Chart& m_chart;
    std::vector<std::vector<ShownText>> m_paints;
};

// Whatever is pending runs: layouts, paints, deferred deletions.
void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

class ChartRedraw : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(showFirstInterval(form, QStringLiteral("Load Profile")));
        ASSERT_EQ(grid.TextMatrix(1, 1), QStringLiteral("Redo size:"));
        doubleClickCell(grid, 1, 1);
        ASSERT_EQ(form.dispMode(), QStringLiteral("Col"));
        ASSERT_EQ(grid.Rows(), kIntervals + 1);
        perSecond = columnHeaded(grid, QStringLiteral("PER SECOND"));
        ASSERT_GT(perSecond, 0);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCentre(grid, 1, perSecond));
        ASSERT_EQ(grid.Col(), perSecond);
    }

    // A step of the user's: a toolbar button, or "cell" for a double-click
    // on the PER SECOND cell of the first row.
    void step(const std::string& what)
    {
        if (what == "cell") {
            ASSERT_TRUE(grid.isVisible());
            doubleClickCell(grid, 1, perSecond);
            return;
        }
        const QString key = QString::fromStdString(what);
        ASSERT_TRUE(form.ToolbarTop.buttonEnabled(key)) << what;
        QWidget* button = form.ToolbarTop.widgetForAction(form.ToolbarTop.Button(key));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    fixture::FixtureRepository repo;
    Connected session{pagerRepository(repo, kIntervals)};
    MessageRecorder messages;
    FormMain form;
    ui::FlexGrid& grid = form.MSFlexGridMain;
    ui::Chart& chart = form.MSChartCommon;
    int perSecond = -1;
};

TEST_F(ChartRedraw, APageDrawnAgainShowsOnlyItsOwnLabels)
{
    struct Case {
        const char* name;
        std::vector<std::string> away;  // from the first page to another view
        std::vector<std::string> back;  // the steps before the last
        std::string last;               // the step that draws the first page again
    } cases[] = {
        {"the next page, the list, a double-click", {"GRAPH_RIGHT"}, {"LIST"}, "cell"},
        {"the last page, the list, the chart button", {"GRAPH_END"}, {"LIST"}, "GRAPH_DISP"},
        {"the largest value's page, the list, a double-click", {"GRAPH_MAX"}, {"LIST"}, "cell"},
        {"the next page and back", {"GRAPH_RIGHT"}, {}, "GRAPH_LEFT"},
        {"the last page and the first", {"GRAPH_END"}, {}, "GRAPH_START"},
        {"two pages on and back to the first", {"GRAPH_RIGHT", "GRAPH_RIGHT"}, {"GRAPH_LEFT"}, "GRAPH_LEFT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (chart.isVisible())
            step("LIST");
        step("GRAPH_DISP");
        settle();
        ASSERT_TRUE(chart.isVisible());
        ASSERT_EQ(chart.TitleText(), QStringLiteral("PER SECOND[1/3]"));
        const std::vector<ShownText> first = textsShown(chart);
        // The first page's dates (00:10 .. 03:20) are among them.
        ASSERT_EQ(std::count_if(first.begin(), first.end(),
                                [](const ShownText& t) { return t.text.startsWith(QLatin1String("2026-03-01")); }),
                  20);
        const QImage firstPixels = pixelsOnTheWindow(chart);
        const QImage firstGrab = chart.grab().toImage();

        for (const std::string& s : c.away) {
            step(s);
            settle();
        }
        ASSERT_NE(chart.TitleText(), QStringLiteral("PER SECOND[1/3]"));
        ASSERT_NE(unlike(textsShown(chart), first), "");
        for (const std::string& s : c.back) {
            step(s);
            settle();
        }

        PaintWatch watch(chart);
        step(c.last);
        ASSERT_TRUE(chart.isVisible());
        ASSERT_EQ(chart.TitleText(), QStringLiteral("PER SECOND[1/3]"));
        // As the action ends, what the scene holds; then, once everything
        // pending has run, every paint made since the step (those inside the
        // action's own flush of events first) and the pixels left on the
        // window. (The flush is bounded in time: on a busy machine the chart
        // may first be painted after the action, so the window's pixels are
        // compared only then.)
        EXPECT_EQ(unlike(textsShown(chart), first), "");
        settle();
        ASSERT_FALSE(watch.paints().empty());
        for (std::size_t i = 0; i < watch.paints().size(); ++i)
            EXPECT_EQ(unlike(watch.paints()[i], first), "") << "paint " << i + 1;
        EXPECT_EQ(unlike(textsShown(chart), first), "");
        EXPECT_TRUE(pixelsOnTheWindow(chart) == firstPixels) << "the window shows other pixels than at first";
        EXPECT_TRUE(chart.grab().toImage() == firstGrab);
    }
    EXPECT_TRUE(messages.texts().empty());
}

} // namespace
