/*
 * Charts one grid column, one chart page at a time, and sets the toolbar's chart buttons to match.
 * Initialize must run first: it stores the grid, chart and toolbar, checks the column, finds the
 * maximum and its page, and fixes the value axis. The page methods then set m_CurrentPage and
 * m_PageTopRow and call GraphDisp. GraphDisp clears the chart, reads that page's labels and values
 * from the grid again, and calls CtrlButton. Each step catches any exception, shows an error box
 * that names the step, and returns false.
 */
#include "clsGraphCommon.h"

#include "platform/ui/Chart.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageService.h"
#include "session/ErrorBox.h"
#include "platform/ui/Toolbar.h"

#include <QLocale>
#include <cmath>
#include <stdexcept>
#include <string>

namespace {

// Chart points per page. Initialize gives the chart this many rows; every later step reads
// chart.RowCount() instead.
constexpr int kPagePoints = 20;
const QString kStartTime = QStringLiteral("START TIME");
const QString kEndTime = QStringLiteral("END TIME");
const QString kStatus = QStringLiteral("STATUS");

void failed(const char* member)
{
    showErrorBox("clsGraphCommon", member);
}

// A unit written "1" followed by zeros, or "0." zeros "1", read as a number
// so that it is the same double as its text.
double decimalUnit(int exponent)
{
    // Example: exponent 2 gives "100", and exponent -3 gives "0." plus "00" plus "1", which is
    // "0.001".
    if (exponent >= 0)
        return QString(QLatin1Char('1') + QString(exponent, QLatin1Char('0'))).toDouble();
    return QString(QStringLiteral("0.") + QString(-exponent - 1, QLatin1Char('0')) + QLatin1Char('1')).toDouble();
}

} // namespace

// Example: "-.5e3x" keeps the sign, reads ".5", takes "e3", stops at 'x', and becomes "-0.5e3",
// which is -500.
double clsGraphCommon::cellValue(const QString& text)
{
    // Blanks are skipped wherever they stand; reading stops at the first
    // character that cannot continue the number.
    QString s;
    for (QChar ch : text)
        if (ch != QLatin1Char(' ') && ch != QLatin1Char('\t') && ch != QLatin1Char('\n') && ch != QLatin1Char('\r'))
            s += ch;
    qsizetype i = 0;
    QString number;
    if (i < s.size() && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')))
        number += s[i++];
    bool digits = false;
    bool point = false;
    while (i < s.size()) {
        const QChar ch = s[i];
        // Only ASCII digits count. A digit from another script ends the number.
        if (ch.isDigit() && ch.unicode() < 0x80) {
            digits = true;
        } else if (ch == QLatin1Char('.') && !point) {
            point = true;
        } else {
            break;
        }
        number += ch;
        ++i;
    }
    // A text with no digit, such as "abc" or "-.", reads as 0.
    if (!digits)
        return 0;
    // A 'd' or 'D' marker is written as 'e'. The marker must have at least one character after it.
    if (i + 1 < s.size() && QStringLiteral("eEdD").contains(s[i])) {
        qsizetype j = i + 1;
        QString exponent = QStringLiteral("e");
        if (s[j] == QLatin1Char('+') || s[j] == QLatin1Char('-'))
            exponent += s[j++];
        const qsizetype firstDigit = j;
        while (j < s.size() && s[j].isDigit() && s[j].unicode() < 0x80)
            exponent += s[j++];
        // A marker with no digits after it is dropped: "5e+" reads as 5.
        if (j > firstDigit)
            number += exponent;
    }
    // A bare point gets a zero on its empty side: "5." becomes "5.0".
    if (number.endsWith(QLatin1Char('.')))
        number += QLatin1Char('0');
    if (number.startsWith(QLatin1Char('.')) || number.startsWith(QStringLiteral("-.")) || number.startsWith(QStringLiteral("+.")))
        number.insert(number.indexOf(QLatin1Char('.')), QLatin1Char('0'));
    bool ok = false;
    const double v = number.toDouble(&ok);
    // A value that does not parse or overflows, such as "1e999", gives 0.
    return ok && std::isfinite(v) ? v : 0;
}

bool clsGraphCommon::isNumeric(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return false;
    // Read as the grid's figures are written (the session fixes a '.'
    // decimal point and ',' grouping), not as the desktop's locale writes
    // numbers: under a comma-decimal locale every figure with a point would
    // fail.
    bool ok = false;
    const double v = QLocale::c().toDouble(trimmed, &ok);
    // A text that parses to infinity or NaN does not count as numeric.
    return ok && std::isfinite(v);
}

// Ceiling division through a negated floor. Example: 41/20 = 2.05, and -floor(-2.05) = 3. A zero
// divisor throws instead.
int clsGraphCommon::RoundUpDiv(int a, int b)
{
    if (b == 0)
        throw std::domain_error("RoundUpDiv: division by zero");
    return static_cast<int>(-std::floor(-(static_cast<double>(a) / b)));
}

bool clsGraphCommon::Initialize(ui::FlexGrid& grid, ui::Chart& chart, ui::Toolbar& toolbar)
{
    m_Grid = &grid;
    m_Chart = &chart;
    m_Toolbar = &toolbar;
    chart.setRowCount(kPagePoints);
    chart.setColumnCount(1);
    chart.setColumn(1);
    // The chart row count must be set before this line reads it. Example: 41 data rows at 20
    // points a page give 3 pages.
    m_LastPage = RoundUpDiv(grid.Rows() - 1, chart.RowCount());
    m_CurrentPage = 1;
    m_PageTopRow = 1;
    m_MaxRow = 1;
    m_MaxPage = 1;
    m_MaxPageTopRow = 1;
    // The maximum starts at 0, so only a positive cell replaces it. If no cell is positive, the
    // maximum row stays 1.
    m_MaxValue = 0;
    // On refusal nothing is drawn, and the value axis is left as it was.
    if (!GraphColumnCheck())
        return false;
    MaxValueSearch();
    MemoriValues(m_MaxValue);
    chart.setValueScaleAuto(false);
    chart.setValueScaleMaximum(m_AxisMax);
    chart.setValueScaleMinimum(m_AxisMin);
    return true;
}

// s and e become the last columns headed START TIME and END TIME. The chosen column must lie right
// of both. Example: with those headers in columns 1 and 2, only column 3 onward passes. Empty
// cells pass, and any other non-numeric cell refuses the column.
bool clsGraphCommon::GraphColumnCheck()
{
    const ui::FlexGrid& grid = *m_Grid;
    const int c = grid.Col();
    const int cols = grid.Cols();
    const int rows = grid.Rows();
    // No data row, or no such column: nothing that could be drawn.
    bool refuse = rows < 2 || c < 0 || c >= cols;
    if (!refuse) {
        int s = 0;
        int e = 0;
        for (int col = 1; col < cols; ++col) {
            const QString header = grid.TextArray(col);
            if (header == kStartTime)
                s = col;
            if (header == kEndTime)
                e = col;
        }
        refuse = c <= s || c <= e || grid.TextArray(c) == kStatus;
        for (int r = 1; !refuse && r < rows; ++r) {
            const QString text = grid.TextMatrix(r, c);
            refuse = !text.isEmpty() && !isNumeric(text);
        }
    }
    if (refuse)
        ui::MsgBox("選択されている項目は不正です", ui::MsgIcon::Exclamation);
    return !refuse;
}

// The strict '>' keeps the first row that reaches the maximum. Example: maximum in row 45 with 20
// points a page gives page 3, top row 41.
void clsGraphCommon::MaxValueSearch()
{
    const int c = m_Grid->Col();
    const int rows = m_Grid->Rows();
    for (int r = 1; r < rows; ++r) {
        const double v = cellValue(m_Grid->TextMatrix(r, c));
        if (v > m_MaxValue) {
            m_MaxValue = v;
            m_MaxRow = r;
        }
    }
    const int pageSize = m_Chart->RowCount();
    m_MaxPage = RoundUpDiv(m_MaxRow, pageSize);
    m_MaxPageTopRow = (m_MaxPage - 1) * pageSize + 1;
}

// Example: 347 grows the unit 1, 10, 100 (floor 3.47 < 10), then rounds up to 4 × 100 = 400. For
// 0.047 the unit shrinks 0.1, then 0.01 (floor 4.7 ≥ 1), giving 5 × 0.01. Zero, a negative or a
// non-finite value gives an axis of 0 to 1.
void clsGraphCommon::MemoriValues(double max)
{
    m_AxisMin = 0;
    if (!(max > 0) || !std::isfinite(max)) {
        m_AxisMax = 1;
        return;
    }
    int exponent = 0;
    double unit = 1;
    if (max >= 1) {
        while (std::floor(max / unit) >= 10)
            unit = decimalUnit(++exponent);
    } else {
        exponent = -1;
        unit = decimalUnit(exponent);
        while (std::floor(max / unit) < 1)
            unit = decimalUnit(--exponent);
    }
    m_AxisMax = -std::floor(-(max / unit)) * unit;
}

bool clsGraphCommon::StartPage()
{
    try {
        if (!m_Grid)
            throw std::logic_error("not initialized");
        m_CurrentPage = 1;
        m_PageTopRow = 1;
        GraphDisp();
        return true;
    } catch (...) {
        failed("StartPage");
        return false;
    }
}

// On the last page nothing changes, and the call still returns true.
bool clsGraphCommon::AtferPage()
{
    try {
        if (!m_Grid)
            throw std::logic_error("not initialized");
        if (m_CurrentPage < m_LastPage) {
            m_CurrentPage += 1;
            m_PageTopRow += m_Chart->RowCount();
            GraphDisp();
        }
        return true;
    } catch (...) {
        failed("AtferPage");
        return false;
    }
}

bool clsGraphCommon::BeforePage()
{
    try {
        if (!m_Grid)
            throw std::logic_error("not initialized");
        if (m_CurrentPage > 1) {
            m_CurrentPage -= 1;
            m_PageTopRow -= m_Chart->RowCount();
            GraphDisp();
        }
        return true;
    } catch (...) {
        failed("BeforePage");
        return false;
    }
}

// The top row comes from the current row count. Example: 41 rows at 20 a page give (3-1)×20+1 =
// 41.
bool clsGraphCommon::EndPage()
{
    try {
        if (!m_Grid)
            throw std::logic_error("not initialized");
        const int pageSize = m_Chart->RowCount();
        m_CurrentPage = m_LastPage;
        m_PageTopRow = (RoundUpDiv(m_Grid->Rows() - 1, pageSize) - 1) * pageSize + 1;
        GraphDisp();
        return true;
    } catch (...) {
        failed("EndPage");
        return false;
    }
}

bool clsGraphCommon::MaxValuePage()
{
    try {
        if (!m_Grid)
            throw std::logic_error("not initialized");
        m_CurrentPage = m_MaxPage;
        m_PageTopRow = m_MaxPageTopRow;
        GraphDisp();
        return true;
    } catch (...) {
        failed("MaxValuePage");
        return false;
    }
}

bool clsGraphCommon::GraphDisp()
{
    try {
        ui::FlexGrid& grid = *m_Grid;
        ui::Chart& chart = *m_Chart;
        const int c = grid.Col();
        int t = 0;
        // t is the last START TIME or END TIME column at or left of the charted column. Its cells
        // become the point labels.
        for (int col = 1; col <= c; ++col) {
            const QString header = grid.TextArray(col);
            if (header == kStartTime || header == kEndTime)
                t = col;
        }
        // The chart stays hidden while it is cleared and refilled, and is shown again after the
        // last point is set.
        chart.setVisible(false);
        GraphClear();
        chart.setTitleText(grid.TextArray(c) + QLatin1Char('[') + QString::number(m_CurrentPage) + QLatin1Char('/')
                           + QString::number(m_LastPage) + QLatin1Char(']'));
        const int pageSize = chart.RowCount();
        const int n = grid.Rows() - 1;
        const bool lastPage = m_CurrentPage == m_LastPage;
        // The number of points on the last page. Example: 41 rows at 20 a page leave 41-40 = 1, so
        // the loops stop after the first point.
        const int lastPoint = n - (m_LastPage - 1) * pageSize;
        for (int k = 1; k <= pageSize; ++k) {
            chart.setRowLabel(k, 1, grid.TextMatrix(m_PageTopRow + k - 1, t));
            if (lastPage && k >= lastPoint)
                break;
        }
        for (int k = 1; k <= pageSize; ++k) {
            const QString text = grid.TextMatrix(m_PageTopRow + k - 1, c);
            const double v = cellValue(text);
            chart.setRow(k);
            // Empty cells and negative values are drawn as 0.
            chart.setData(!text.isEmpty() && v >= 0 ? v : 0);
            if (lastPage && k >= lastPoint)
                break;
        }
        chart.setVisible(true);
        chart.Refresh();
        CtrlButton();
        return true;
    } catch (...) {
        failed("GraphDisp");
        return false;
    }
}

// Blanks every label and point, so a short last page keeps nothing from the page drawn before it.
bool clsGraphCommon::GraphClear()
{
    try {
        ui::Chart& chart = *m_Chart;
        for (int k = 1; k <= chart.RowCount(); ++k) {
            chart.setRowLabel(k, 1, QString());
            chart.setRow(k);
            chart.setData(0);
        }
        return true;
    } catch (...) {
        failed("GraphClear");
        return false;
    }
}

bool clsGraphCommon::CtrlButton()
{
    try {
        // Index i of this array and of the on/rule arrays refer to the same button. GRAPH_DISP
        // (index 2) is never enabled here.
        static const char* const keys[] = {"GRAPH_START", "GRAPH_LEFT", "GRAPH_DISP", "GRAPH_MAX",
                                           "LIST", "GRAPH_RIGHT", "GRAPH_END"};
        // Four rules in order, each setting all seven; a later one overrides.
        bool on[7] = {true, true, false, true, true, true, true};
        // Page 1 turns off only the first three buttons.
        if (m_CurrentPage == 1)
            for (int i : {0, 1, 2})
                on[i] = false;
        // On the last page GRAPH_RIGHT and GRAPH_END go off. A single page leaves only LIST
        // enabled.
        if (m_CurrentPage == m_LastPage) {
            const bool rule[7] = {true, true, false, true, true, false, false};
            std::copy(std::begin(rule), std::end(rule), std::begin(on));
        }
        if (m_LastPage == 1) {
            const bool rule[7] = {false, false, false, false, true, false, false};
            std::copy(std::begin(rule), std::end(rule), std::begin(on));
        }
        for (int i = 0; i < 7; ++i)
            m_Toolbar->setButtonEnabled(QString::fromLatin1(keys[i]), on[i]);
        return true;
    } catch (...) {
        failed("CtrlButton");
        return false;
    }
}
