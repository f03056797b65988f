#pragma once

#include <QString>

namespace ui {
class Chart;
class FlexGrid;
class Toolbar;
}

// Draws the current column of a time-series table (row 0 headers, one row per
// interval) as a chart, 20 points to a page, and sets the chart buttons of the
// toolbar. Reads the grid again for every page; never writes to it.
class clsGraphCommon {
public:
    // Checks the grid's current column and prepares the pages, the maximum
    // and the value axis; draws nothing. A column that cannot be charted
    // (the time column or one left of it, "STATUS", a text that is not a
    // number, a table without data rows, no such column) shows
    // "選択されている項目は不正です" with the exclamation icon and returns false.
    bool Initialize(ui::FlexGrid& grid, ui::Chart& chart, ui::Toolbar& toolbar);
    bool AtferPage();
    bool BeforePage();
    bool StartPage();
    bool EndPage();
    bool MaxValuePage();
    // The value axis: 0 to max rounded up on its leading digit (1 for 0).
    void MemoriValues(double max);

    int LastPage() const { return m_LastPage; }
    int CurrentPage() const { return m_CurrentPage; }
    int PageTopRow() const { return m_PageTopRow; }
    double MaxValue() const { return m_MaxValue; }
    int MaxRow() const { return m_MaxRow; }
    int MaxPage() const { return m_MaxPage; }
    int MaxPageTopRow() const { return m_MaxPageTopRow; }
    double AxisMax() const { return m_AxisMax; }
    double AxisMin() const { return m_AxisMin; }

    // The number a cell's text begins with (0 when it begins with none).
    static double cellValue(const QString& text);
    // Whether the whole text reads as a number in the form the grid's
    // figures are written ('.' decimal point, ',' grouping, exponent,
    // surrounding blanks), whatever the desktop's locale.
    static bool isNumeric(const QString& text);

private:
    bool GraphClear();
    bool CtrlButton();
    bool GraphDisp();
    bool GraphColumnCheck();
    void MaxValueSearch();
    static int RoundUpDiv(int a, int b);

    ui::FlexGrid* m_Grid = nullptr;
    ui::Chart* m_Chart = nullptr;
    ui::Toolbar* m_Toolbar = nullptr;
    int m_LastPage = 0;
    int m_CurrentPage = 0;
    int m_PageTopRow = 0;
    double m_MaxValue = 0;
    int m_MaxRow = 0;
    int m_MaxPage = 0;
    int m_MaxPageTopRow = 0;
    double m_AxisMax = 0;
    double m_AxisMin = 0;
};
