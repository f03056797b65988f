#pragma once

#include <QColor>
#include <QString>
#include <QTableWidget>

namespace ui {

// A QTableWidget behind the grid members the program uses. Row 0 and column 0
// are ordinary cells (the fixed header row and numbering column), so row and
// column indices match the ones the display routines write. Widths are in
// twips (1440 to the inch), converted with the screen's DPI.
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
    int TopRow() const;       // first scrollable row shown
    void setTopRow(int r);

    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);
    QString TextArray(int index) const;            // cell index = row * Cols + col
    void setTextArray(int index, const QString& text);

    int ColWidth(int col) const;                   // twips
    void setColWidth(int col, int twips);
    int Width() const;                             // twips

    QColor BackColor() const;
    void setBackColor(const QColor& c);

    void Clear();                                  // empties every cell, keeps the shape
    bool Visible() const;
    void setVisible(bool v) override;
    void Refresh();

    static int twipsToPixels(int twips);
    static int pixelsToTwips(int pixels);

signals:
    void Click();
    void DblClick();
    void KeyDown(int key, Qt::KeyboardModifiers modifiers);
};

} // namespace ui
