#pragma once

#include <QColor>
#include <QString>
#include <QTableWidget>
#include <optional>
#include <string>
#include <vector>

namespace ui {

// A QTableWidget behind the grid members the program uses. Row 0 and column 0
// are ordinary cells (the fixed header row and numbering column), so row and
// column indices match the ones the display routines write. Widths are in
// twips (1440 to the inch), converted with the screen's DPI.
//
// Fixed rows and columns: the first fixed row is shown in the horizontal
// header and the first fixed column in the vertical header, so they stay in
// view whatever is scrolled; the cells behind them keep their text and are
// read and written like any other. Fixed rows or columns beyond the first are
// shown as ordinary rows in the header colour (the program uses at most one).
//
// Cell access outside 0 .. Rows - 1 / 0 .. Cols - 1 throws std::out_of_range,
// as the grid control raises its own error.
//
// The grid never scrolls itself by the wheel: wheel events are left to the
// window, whose wheel hook moves TopRow.
class FlexGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit FlexGrid(QWidget* parent = nullptr);

    int Rows() const;
    void setRows(int n);
    int Cols() const;
    void setCols(int n);
    int FixedRows() const;
    void setFixedRows(int n);
    int FixedCols() const;
    void setFixedCols(int n);
    int Row() const;          // current cell's row
    void setRow(int r);
    int Col() const;          // current cell's column
    void setCol(int c);
    // The first scrollable row shown. Kept for a hidden grid too, which shows
    // it when it appears; a shown grid stops at its last page.
    int TopRow() const;
    void setTopRow(int r);

    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);
    // The same for a text in UTF-8, which a new data cell keeps as it is
    // until the text is read.
    void setTextMatrixUtf8(int row, int col, std::string text);
    // The value a data cell shows, kept beside its text where the writer
    // gives it (the record's value a section's grid shows): what a row's
    // series is keyed by. Nothing for a cell given none.
    void setCellValue(int row, int col, const std::string& value);
    std::optional<std::string> CellValue(int row, int col) const;
    QString TextArray(int index) const;            // cell index = row * Cols + col
    void setTextArray(int index, const QString& text);

    // Many cell writes at once (a whole grid's content): between the two
    // calls cells and headers change without a change notice per cell, and
    // the outermost endFill announces every cell and header at once. Pairs
    // nest; the shape (Rows, Cols, fixed rows and columns) must not change
    // inside one. FillScope pairs them for a block of code.
    void beginFill();
    void endFill();
    class FillScope {
    public:
        explicit FillScope(FlexGrid& grid) : m_grid(grid) { m_grid.beginFill(); }
        ~FillScope() { m_grid.endFill(); }
        FillScope(const FillScope&) = delete;
        FillScope& operator=(const FillScope&) = delete;

    private:
        FlexGrid& m_grid;
    };

    // The height of every row in pixels; the fixed header row is never lower
    // than its text needs (headerTextHeight). Unless set, the control's 240
    // twips or the font's line where taller.
    void setRowHeightPixels(int pixels);
    int rowHeightPixels() const;
    // Row heights for the grid's present height: `rows` rows (the header row
    // included) in view whole, also above a horizontal scroll bar.
    void fitRowsToHeight(int rows);
    // The height the header row needs for its text, descenders included.
    int headerTextHeight() const;

    int ColWidth(int col) const;                   // twips
    void setColWidth(int col, int twips);
    int Width() const;                             // twips

    QColor BackColor() const;
    void setBackColor(const QColor& c);

    void Clear();                                  // empties every cell, keeps the shape
    bool Visible() const;
    void setVisible(bool v) override;
    void Refresh();

    // The selected block (the rectangle around the selection) as text: cells
    // of a row joined by TAB, every row ended by CR LF, so that editors and
    // line-based tools on Linux see one line per row. With nothing selected,
    // the current cell. Cells shown as headers are not part of a selection,
    // except in a grid of nothing but its header row, whose block is the
    // header row itself.
    QString Clip() const;
    // The same block as an HTML table for spreadsheets, the header row's
    // cells of the block's columns first as <th> cells: a header-only
    // grid's copy is marked as its header, like the header above the rows of
    // any other copy.
    QString ClipHtml() const;

    static int twipsToPixels(int twips);
    static int pixelsToTwips(int pixels);
    static double twipsPerPixelX();
    static double twipsPerPixelY();

signals:
    void Click();
    void DblClick();
    void KeyDown(int key, Qt::KeyboardModifiers modifiers);

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct ClipBlock {
        int top, bottom, left, right;
        bool headerOnly;
    };
    ClipBlock clipBlock() const;
    void checkCell(int row, int col) const;
    // Header row and column shown as headers; rows before `fromRow` are
    // taken as already done.
    void applyFixed(int fromRow = 0);
    void syncHeaderText(int row, int col);
    // Each gives the header section the text of its cell; true when it changed.
    bool syncHorizontalHeader(int col);
    bool syncVerticalHeader(int row);
    void applyColWidth(int col);
    void clampCurrent();
    void fitRowHeight();
    int firstScrollableRow() const;
    void applyTopRow();
    int rowAtScrollValue(int value) const;

    int m_fixedRows = 1;
    int m_fixedCols = 1;
    int m_row = 1;
    int m_col = 1;
    std::vector<int> m_colWidthTwips;
    QColor m_backColor;
    bool m_settingCurrent = false;
    // The release of a double-click's second press gives no Click; set by
    // that press, cleared by its release or by any later press (the release
    // may never come: input made during a busy action is dropped).
    bool m_afterDoubleClick = false;
    bool m_settingTop = false;
    int m_topRow = 1;
    int m_rowHeightPx = 0; // 0: from the font
    int m_fillDepth = 0;
    bool m_modelSignalsWereBlocked = false;
};

} // namespace ui
