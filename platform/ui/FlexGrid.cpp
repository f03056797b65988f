#include "FlexGrid.h"

#include "Fonts.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <variant>

namespace ui {
namespace {

constexpr int kTwipsPerInch = 1440;
constexpr int kDefaultColWidthTwips = 960;
constexpr int kDefaultRowHeightTwips = 240;

double screenDpiX()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->logicalDotsPerInchX() : 96.0;
}

double screenDpiY()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->logicalDotsPerInchY() : 96.0;
}

// A plain decimal ("-12", "3.50", ".5"), decided without parsing it.
bool plainDecimal(const QString& text)
{
    const QChar* p = text.constData();
    const QChar* end = p + text.size();
    while (p != end && p->isSpace())
        ++p;
    while (end != p && (end - 1)->isSpace())
        --end;
    if (end - p > 64)
        return false;
    if (p != end && (*p == u'-' || *p == u'+'))
        ++p;
    int digits = 0;
    bool point = false;
    for (; p != end; ++p) {
        if (p->unicode() >= u'0' && p->unicode() <= u'9')
            ++digits;
        else if (*p == u'.' && !point)
            point = true;
        else
            return false;
    }
    return digits > 0;
}

// Whether `text` has a character no number text can hold (QString::toDouble
// reads the C locale: digits, sign, point, exponent, "inf", "nan", blanks).
bool cannotBeNumber(const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (!((u >= u'0' && u <= u'9') || c.isSpace() || u == u'+' || u == u'-' || u == u'.'
              || QStringView(u"eEiInNfFaA").contains(c)))
            return true;
    }
    return false;
}

bool looksNumeric(const QString& text)
{
    if (plainDecimal(text))
        return true;
    if (cannotBeNumber(text))
        return false;
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

// The role of a data cell's value (setCellValue).
constexpr int kValueRole = Qt::UserRole;

// A cell written by setTextMatrix: what it shows comes from its own members
// (byDefault) unless a value was set on the cell later, which wins.
class WrittenCell : public QTableWidgetItem {
public:
    WrittenCell() : QTableWidgetItem(UserType) {}
    QVariant data(int role) const final
    {
        QVariant set = QTableWidgetItem::data(role);
        return set.isValid() ? set : byDefault(role);
    }

protected:
    virtual QVariant byDefault(int role) const = 0;
};

// A data cell. Its alignment follows its text, right for a number and left
// otherwise, decided when the cell is drawn rather than when it is written;
// and it holds the text it was written with as a plain member (a year's
// series writes thousands of cells, the window shows a few dozen): as given,
// or as the UTF-8 bytes it was written in, made a QString only when read.
class DataCell final : public WrittenCell {
public:
    explicit DataCell(const QString& text) : m_text(text) {}
    explicit DataCell(std::string utf8) : m_text(std::move(utf8)) {}
    QTableWidgetItem* clone() const override { return new DataCell(*this); }

private:
    QVariant byDefault(int role) const override
    {
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return written();
        case Qt::TextAlignmentRole:
            return static_cast<int>(looksNumeric(text()) ? (Qt::AlignRight | Qt::AlignVCenter)
                                                         : (Qt::AlignLeft | Qt::AlignVCenter));
        default:
            return {};
        }
    }
    QString written() const
    {
        if (const auto* utf8 = std::get_if<std::string>(&m_text))
            return QString::fromUtf8(utf8->data(), static_cast<qsizetype>(utf8->size()));
        return std::get<QString>(m_text);
    }

    std::variant<QString, std::string> m_text;
};

// A cell of a fixed row or column: its text centred on the button colour it
// was written with (a year's series numbers thousands of rows).
class FixedCell final : public WrittenCell {
public:
    FixedCell(const QString& text, const QBrush& background) : m_text(text), m_background(background) {}
    QTableWidgetItem* clone() const override { return new FixedCell(*this); }

private:
    QVariant byDefault(int role) const override
    {
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return m_text;
        case Qt::TextAlignmentRole:
            return static_cast<int>(Qt::AlignCenter);
        case Qt::BackgroundRole:
            return QVariant::fromValue(m_background);
        default:
            return {};
        }
    }

    QString m_text;
    QBrush m_background;
};

// Draws the top-left cell (row 0 of column 0) on the table's corner button.
class CornerPainter : public QObject {
public:
    CornerPainter(FlexGrid* grid, QAbstractButton* corner) : QObject(grid), m_grid(grid), m_corner(corner) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_corner || event->type() != QEvent::Paint)
            return false;
        QStyleOptionHeader opt;
        opt.initFrom(m_corner);
        opt.palette.setCurrentColorGroup(QPalette::Active);  // the button itself is disabled
        opt.state = QStyle::State_Enabled | QStyle::State_Raised | QStyle::State_Horizontal;
        opt.rect = m_corner->rect();
        opt.position = QStyleOptionHeader::OnlyOneSection;
        opt.orientation = Qt::Horizontal;
        opt.textAlignment = Qt::AlignCenter;
        if (m_grid->Rows() > 0 && m_grid->Cols() > 0 && m_grid->FixedRows() > 0 && m_grid->FixedCols() > 0)
            opt.text = m_grid->TextMatrix(0, 0);
        QPainter painter(m_corner);
        m_corner->style()->drawControl(QStyle::CE_Header, &opt, &painter, m_corner);
        return true;
    }

private:
    FlexGrid* m_grid;
    QAbstractButton* m_corner;
};

} // namespace

FlexGrid::FlexGrid(QWidget* parent) : QTableWidget(parent)
{
    setFont(fixedPitchFont(9));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    // Tab moves the focus on to the next control, as in the grid control; it
    // never walks the cells. Qt also "tabs" out of a focused view that is
    // hidden, which would otherwise move the current cell one column on.
    setTabKeyNavigation(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    fitRowHeight();
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setHighlightSections(false);
    verticalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_backColor = palette().color(QPalette::Base);

    // The wheel is the window's (its hook scrolls by TopRow): the scroll bars
    // hand it on to the parent as the cells do.
    verticalScrollBar()->installEventFilter(this);
    horizontalScrollBar()->installEventFilter(this);

    if (auto* corner = findChild<QAbstractButton*>())
        corner->installEventFilter(new CornerPainter(this, corner));

    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        // The user's scrolling, or a laid-out grid that grew: code sets TopRow itself.
        if (!m_settingTop && isVisible())
            m_topRow = rowAtScrollValue(value);
    });
    // The fixed cells shown as headers answer clicks as the other cells do:
    // a press there picks the row or column first.
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
        connect(header, &QHeaderView::sectionClicked, this, [this](int) { emit Click(); });
        connect(header, &QHeaderView::sectionDoubleClicked, this, [this](int) { emit DblClick(); });
    }
    connect(this, &QTableWidget::currentCellChanged, this, [this](int row, int col, int, int) {
        if (m_settingCurrent || row < 0 || col < 0)
            return;
        m_row = row;
        m_col = col;
    });

    setRowCount(2);
    setColumnCount(2);
    m_colWidthTwips.assign(2, kDefaultColWidthTwips);
    applyColWidth(0);
    applyColWidth(1);
    applyFixed();
}

bool FlexGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel
        && (watched == verticalScrollBar() || watched == horizontalScrollBar())) {
        event->ignore();
        return true; // not accepted: Qt offers it to the parents
    }
    return QTableWidget::eventFilter(watched, event);
}

void FlexGrid::checkCell(int row, int col) const
{
    if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount())
        throw std::out_of_range("FlexGrid: no cell (" + std::to_string(row) + ", " + std::to_string(col) + ")");
}

int FlexGrid::Rows() const { return rowCount(); }

void FlexGrid::setRows(int n)
{
    if (n < 0)
        throw std::out_of_range("FlexGrid: Rows below 0");
    const int old = rowCount();
    setRowCount(n);
    // Rows that stay keep their state: only new rows need the fixed layout.
    applyFixed(std::min(old, n));
    clampCurrent();
    applyTopRow();
}

int FlexGrid::Cols() const { return columnCount(); }

void FlexGrid::setCols(int n)
{
    if (n < 0)
        throw std::out_of_range("FlexGrid: Cols below 0");
    const int old = columnCount();
    setColumnCount(n);
    m_colWidthTwips.resize(static_cast<std::size_t>(n), kDefaultColWidthTwips);
    for (int c = old; c < n; ++c)
        applyColWidth(c);
    applyFixed();
    clampCurrent();
}

int FlexGrid::FixedRows() const { return m_fixedRows; }

void FlexGrid::setFixedRows(int n)
{
    if (n < 0)
        throw std::out_of_range("FlexGrid: FixedRows below 0");
    m_fixedRows = n;
    applyFixed();
    clampCurrent();
    applyTopRow();
}

int FlexGrid::FixedCols() const { return m_fixedCols; }

void FlexGrid::setFixedCols(int n)
{
    if (n < 0)
        throw std::out_of_range("FlexGrid: FixedCols below 0");
    m_fixedCols = n;
    applyFixed();
    clampCurrent();
}

int FlexGrid::Row() const { return m_row; }

void FlexGrid::setRow(int r)
{
    checkCell(r, 0);
    m_row = r;
    clampCurrent();
}

int FlexGrid::Col() const { return m_col; }

void FlexGrid::setCol(int c)
{
    checkCell(0, c);
    m_col = c;
    clampCurrent();
}

int FlexGrid::TopRow() const { return m_topRow; }

void FlexGrid::setTopRow(int r)
{
    if (r < 0 || r >= rowCount())
        return;
    m_topRow = r;
    applyTopRow();
}

int FlexGrid::firstScrollableRow() const
{
    const int rows = rowCount();
    for (int r = 0; r < rows; ++r)
        if (!isRowHidden(r))
            return r;
    return std::min(m_fixedRows > 0 ? 1 : 0, std::max(rows - 1, 0));
}

void FlexGrid::applyTopRow()
{
    m_topRow = std::clamp(m_topRow, firstScrollableRow(), std::max(rowCount() - 1, 0));
    // A hidden grid lays itself out and scrolls to TopRow when it is shown
    // (showEvent): a grid refilled while hidden is laid out once, not per
    // change of its shape.
    if (!isVisible())
        return;
    executeDelayedItemsLayout();
    updateGeometries();
    // Per-item scrolling: the scroll bar counts the rows shown above the top one.
    int shownAbove = 0;
    for (int i = 0; i < m_topRow; ++i)
        if (!isRowHidden(i))
            ++shownAbove;
    m_settingTop = true;
    verticalScrollBar()->setValue(shownAbove);
    m_settingTop = false;
    // A laid-out grid cannot scroll past its last page: TopRow is what it shows.
    m_topRow = rowAtScrollValue(verticalScrollBar()->value());
}

int FlexGrid::rowAtScrollValue(int value) const
{
    const int rows = rowCount();
    int shown = 0;
    for (int r = 0; r < rows; ++r) {
        if (isRowHidden(r))
            continue;
        if (shown == value)
            return r;
        ++shown;
    }
    return std::max(rows - 1, 0);
}

void FlexGrid::showEvent(QShowEvent* event)
{
    QTableWidget::showEvent(event);
    applyTopRow();
}

QString FlexGrid::TextMatrix(int row, int col) const
{
    checkCell(row, col);
    const QTableWidgetItem* it = item(row, col);
    return it ? it->text() : QString();
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text)
{
    checkCell(row, col);
    const bool fixedCell = row < m_fixedRows || col < m_fixedCols;
    const auto dress = [&](QTableWidgetItem* it) {
        if (fixedCell) {
            it->setTextAlignment(Qt::AlignCenter);
            it->setBackground(palette().brush(QPalette::Button));
        } else {
            it->setTextAlignment(looksNumeric(text) ? (Qt::AlignRight | Qt::AlignVCenter)
                                                    : (Qt::AlignLeft | Qt::AlignVCenter));
        }
    };
    if (QTableWidgetItem* it = item(row, col)) {
        it->setText(text);
        it->setData(kValueRole, QVariant()); // a text alone has no value
        dress(it);
    } else if (fixedCell) {
        setItem(row, col, new FixedCell(text, palette().brush(QPalette::Button)));
    } else {
        setItem(row, col, new DataCell(text));
    }
    if (row == 0 || col == 0)
        syncHeaderText(row, col);
}

void FlexGrid::setCellValue(int row, int col, const std::string& value)
{
    checkCell(row, col);
    if (!item(row, col))
        setItem(row, col, new DataCell(QString()));
    item(row, col)->setData(kValueRole, QByteArray(value.data(), static_cast<qsizetype>(value.size())));
}

std::optional<std::string> FlexGrid::CellValue(int row, int col) const
{
    checkCell(row, col);
    const QTableWidgetItem* cell = item(row, col);
    const QVariant value = cell ? cell->data(kValueRole) : QVariant();
    if (!value.isValid())
        return std::nullopt;
    const QByteArray bytes = value.toByteArray();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

void FlexGrid::setTextMatrixUtf8(int row, int col, std::string text)
{
    checkCell(row, col);
    // A cell already there, a fixed cell and a cell of a header take the
    // text as any other write does.
    if (row < m_fixedRows || col < m_fixedCols || row == 0 || col == 0 || item(row, col)) {
        setTextMatrix(row, col, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
        return;
    }
    setItem(row, col, new DataCell(std::move(text)));
}

void FlexGrid::beginFill()
{
    if (m_fillDepth++ == 0)
        m_modelSignalsWereBlocked = model()->blockSignals(true);
}

void FlexGrid::endFill()
{
    if (m_fillDepth == 0 || --m_fillDepth > 0)
        return;
    QAbstractItemModel* m = model();
    m->blockSignals(m_modelSignalsWereBlocked);
    if (m_modelSignalsWereBlocked)
        return;
    const int rows = rowCount();
    const int cols = columnCount();
    if (rows > 0 && cols > 0)
        emit m->dataChanged(m->index(0, 0), m->index(rows - 1, cols - 1));
    if (cols > 0)
        emit m->headerDataChanged(Qt::Horizontal, 0, cols - 1);
    if (rows > 0)
        emit m->headerDataChanged(Qt::Vertical, 0, rows - 1);
}

QString FlexGrid::TextArray(int index) const
{
    const int cols = columnCount();
    if (cols <= 0 || index < 0)
        throw std::out_of_range("FlexGrid: no cell at TextArray index");
    return TextMatrix(index / cols, index % cols);
}

void FlexGrid::setTextArray(int index, const QString& text)
{
    const int cols = columnCount();
    if (cols <= 0 || index < 0)
        throw std::out_of_range("FlexGrid: no cell at TextArray index");
    setTextMatrix(index / cols, index % cols, text);
}

int FlexGrid::ColWidth(int col) const
{
    if (col < 0 || col >= columnCount())
        throw std::out_of_range("FlexGrid: no column " + std::to_string(col));
    return m_colWidthTwips.at(static_cast<std::size_t>(col));
}

void FlexGrid::setColWidth(int col, int twips)
{
    if (col < 0 || col >= columnCount())
        throw std::out_of_range("FlexGrid: no column " + std::to_string(col));
    m_colWidthTwips.at(static_cast<std::size_t>(col)) = std::max(twips, 0);
    applyColWidth(col);
}

int FlexGrid::Width() const { return pixelsToTwips(width()); }

QColor FlexGrid::BackColor() const { return m_backColor; }

void FlexGrid::setBackColor(const QColor& c)
{
    m_backColor = c;
    QPalette p = palette();
    p.setColor(QPalette::Base, c);
    setPalette(p);
    viewport()->update();
}

void FlexGrid::Clear()
{
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            if (QTableWidgetItem* it = item(r, c)) {
                it->setText(QString());
                it->setData(kValueRole, QVariant());
            }
    applyFixed();
}

bool FlexGrid::Visible() const { return !isHidden(); }

void FlexGrid::setVisible(bool v) { QTableWidget::setVisible(v); }

void FlexGrid::Refresh()
{
    viewport()->update();
    horizontalHeader()->viewport()->update();
    verticalHeader()->viewport()->update();
}

FlexGrid::ClipBlock FlexGrid::clipBlock() const
{
    ClipBlock b{m_row, m_row, m_col, m_col, false};
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    if (!ranges.isEmpty()) {
        b.top = rowCount();
        b.left = columnCount();
        b.bottom = b.right = -1;
        for (const QTableWidgetSelectionRange& range : ranges) {
            b.top = std::min(b.top, range.topRow());
            b.bottom = std::max(b.bottom, range.bottomRow());
            b.left = std::min(b.left, range.leftColumn());
            b.right = std::max(b.right, range.rightColumn());
        }
    }
    if (rowCount() == 0 || columnCount() == 0 || b.top < 0 || b.left < 0)
        return {0, -1, 0, -1, false};
    // Header cells are not selectable; a whole-column pick spans them in Qt.
    const bool headerCol = m_fixedCols > 0 && columnCount() > 1;
    if (headerCol && b.left == 0 && b.right > 0)
        b.left = 1;
    b.bottom = std::min(b.bottom, rowCount() - 1);
    b.right = std::min(b.right, columnCount() - 1);
    if (m_fixedRows > 0 && rowCount() == 1) {
        // Nothing but the header row: the block is the header.
        b.top = b.bottom = 0;
        b.headerOnly = true;
    } else if (m_fixedRows > 0 && b.top == 0) {
        b.top = std::min(1, b.bottom);
    }
    return b;
}

QString FlexGrid::Clip() const
{
    const ClipBlock b = clipBlock();
    QString text;
    for (int r = b.top; r <= b.bottom; ++r) {
        for (int c = b.left; c <= b.right; ++c) {
            if (c > b.left)
                text += QLatin1Char('\t');
            text += TextMatrix(r, c);
        }
        text += QStringLiteral("\r\n");
    }
    return text;
}

QString FlexGrid::ClipHtml() const
{
    const ClipBlock b = clipBlock();
    if (b.bottom < b.top || b.right < b.left)
        return QString();
    auto row = [&](int r, const char* cell) {
        QString line = QStringLiteral("<tr>");
        for (int c = b.left; c <= b.right; ++c)
            line += QStringLiteral("<%1>%2</%1>").arg(QLatin1String(cell), TextMatrix(r, c).toHtmlEscaped());
        return line + QStringLiteral("</tr>");
    };
    QString html = QStringLiteral("<table>");
    if (m_fixedRows > 0)
        html += QStringLiteral("<thead>") + row(0, "th") + QStringLiteral("</thead>");
    if (!b.headerOnly) {
        html += QStringLiteral("<tbody>");
        for (int r = b.top; r <= b.bottom; ++r)
            html += row(r, "td");
        html += QStringLiteral("</tbody>");
    }
    return html + QStringLiteral("</table>");
}

double FlexGrid::twipsPerPixelX() { return kTwipsPerInch / screenDpiX(); }

double FlexGrid::twipsPerPixelY() { return kTwipsPerInch / screenDpiY(); }

int FlexGrid::twipsToPixels(int twips)
{
    return static_cast<int>(std::lround(twips / twipsPerPixelX()));
}

int FlexGrid::pixelsToTwips(int pixels)
{
    return static_cast<int>(std::lround(pixels * twipsPerPixelX()));
}

void FlexGrid::setRowHeightPixels(int pixels)
{
    m_rowHeightPx = std::max(pixels, 1);
    fitRowHeight();
}

int FlexGrid::rowHeightPixels() const { return verticalHeader()->defaultSectionSize(); }

void FlexGrid::fitRowsToHeight(int rows)
{
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, horizontalScrollBar());
    const int inner = height() - 2 * frameWidth() - bar;
    rows = std::max(rows, 1);
    // The header row needs its text's full height; the other rows share what
    // it leaves when it is taller than their even share.
    const int header = headerTextHeight();
    const int even = inner / rows;
    setRowHeightPixels(even >= header || rows == 1 ? even : (inner - header) / (rows - 1));
}

int FlexGrid::headerTextHeight() const
{
    // What the style needs around a header text with an ascender and a
    // descender, in the header's own font.
    QStyleOptionHeader opt;
    opt.initFrom(horizontalHeader());
    opt.text = QStringLiteral("Qg_");
    opt.fontMetrics = QFontMetrics(horizontalHeader()->font());
    return style()->sizeFromContents(QStyle::CT_HeaderSection, &opt, QSize(), horizontalHeader()).height();
}

void FlexGrid::fitRowHeight()
{
    // The grid control's rows are 240 twips, or the font's line where that is
    // taller, unless the owner set the height. The fixed row shown as the
    // header is a row like the others, but never lower than its text with
    // the style's margins: a shorter header cuts off underscores and tails.
    const int height =
        m_rowHeightPx > 0 ? m_rowHeightPx : std::max(twipsToPixels(kDefaultRowHeightTwips), fontMetrics().height());
    verticalHeader()->setMinimumSectionSize(std::min(height, verticalHeader()->minimumSectionSize()));
    verticalHeader()->setDefaultSectionSize(height);
    verticalHeader()->setMinimumSectionSize(height);
    horizontalHeader()->setFixedHeight(std::max(height, headerTextHeight()));
}

void FlexGrid::changeEvent(QEvent* event)
{
    QTableWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitRowHeight();
}

void FlexGrid::wheelEvent(QWheelEvent* event)
{
    event->ignore();
}

void FlexGrid::keyPressEvent(QKeyEvent* event)
{
    emit KeyDown(event->key(), event->modifiers());
    // Qt's own Ctrl+C would put the current cell alone on the clipboard,
    // over the selection the window copied on KeyDown.
    if (event->matches(QKeySequence::Copy)) {
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void FlexGrid::mousePressEvent(QMouseEvent* event)
{
    // A new click: whatever came of an earlier double-click's release (the
    // action the double-click started may have dropped it), this press's
    // release is a Click.
    m_afterDoubleClick = false;
    QTableWidget::mousePressEvent(event);
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* event)
{
    QTableWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    if (m_afterDoubleClick) {
        m_afterDoubleClick = false;
        return;
    }
    emit Click();
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableWidget::mouseDoubleClickEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    m_afterDoubleClick = true;
    emit DblClick();
}

void FlexGrid::applyFixed(int fromRow)
{
    const int rows = rowCount();
    const int cols = columnCount();
    const bool headerRow = m_fixedRows > 0 && rows > 0;
    const bool headerCol = m_fixedCols > 0 && cols > 0;
    horizontalHeader()->setVisible(headerRow);
    verticalHeader()->setVisible(headerCol);
    for (int r = fromRow; r < rows; ++r)
        if (isRowHidden(r) != (headerRow && r == 0))
            setRowHidden(r, headerRow && r == 0);
    for (int c = 0; c < cols; ++c)
        setColumnHidden(c, headerCol && c == 0);
    // The header items change without a notice each (a new row's empty item
    // would cost one per row): the model announces them at once.
    QAbstractItemModel* m = model();
    const bool wasBlocked = m->blockSignals(true);
    bool horizontalChanged = false;
    bool verticalChanged = false;
    if (headerRow)
        for (int c = 0; c < cols; ++c)
            horizontalChanged |= syncHorizontalHeader(c);
    if (headerCol)
        for (int r = fromRow; r < rows; ++r)
            verticalChanged |= syncVerticalHeader(r);
    m->blockSignals(wasBlocked);
    if (!wasBlocked && horizontalChanged)
        emit m->headerDataChanged(Qt::Horizontal, 0, cols - 1);
    if (!wasBlocked && verticalChanged)
        emit m->headerDataChanged(Qt::Vertical, fromRow, rows - 1);
    if (headerCol)
        applyColWidth(0);
    if (auto* corner = findChild<QAbstractButton*>())
        corner->update();
}

// A changed header text is set on its item while the item is off the header:
// QTableWidget finds the section of a header item whose text changes in place
// by a linear search of the header, which made refilling the fixed column of
// a long table quadratic.
bool FlexGrid::syncHorizontalHeader(int col)
{
    const QTableWidgetItem* it = item(0, col);
    const QString text = it ? it->text() : QString();
    const QTableWidgetItem* h = horizontalHeaderItem(col);
    if (h && h->text() == text)
        return false;
    QTableWidgetItem* renamed = h ? takeHorizontalHeaderItem(col) : new QTableWidgetItem;
    renamed->setText(text);
    setHorizontalHeaderItem(col, renamed);
    return true;
}

bool FlexGrid::syncVerticalHeader(int row)
{
    const QTableWidgetItem* it = item(row, 0);
    const QString text = it ? it->text() : QString();
    const QTableWidgetItem* h = verticalHeaderItem(row);
    if (h && h->text() == text)
        return false;
    QTableWidgetItem* renamed = h ? takeVerticalHeaderItem(row) : new QTableWidgetItem;
    renamed->setText(text);
    setVerticalHeaderItem(row, renamed);
    return true;
}

void FlexGrid::syncHeaderText(int row, int col)
{
    if (row == 0 && m_fixedRows > 0)
        syncHorizontalHeader(col);
    if (col == 0 && m_fixedCols > 0)
        syncVerticalHeader(row);
    if (row == 0 && col == 0)
        if (auto* corner = findChild<QAbstractButton*>())
            corner->update();
}

void FlexGrid::applyColWidth(int col)
{
    const int px = twipsToPixels(m_colWidthTwips.at(static_cast<std::size_t>(col)));
    setColumnWidth(col, px);
    if (col == 0 && m_fixedCols > 0)
        verticalHeader()->setFixedWidth(px);
}

void FlexGrid::clampCurrent()
{
    const int rows = rowCount();
    const int cols = columnCount();
    m_row = rows == 0 ? 0 : std::clamp(m_row, 0, rows - 1);
    m_col = cols == 0 ? 0 : std::clamp(m_col, 0, cols - 1);
    if (rows == 0 || cols == 0)
        return;
    if (isRowHidden(m_row) || isColumnHidden(m_col) || (currentRow() == m_row && currentColumn() == m_col))
        return;
    // Code that moves the current cell leaves the scroll position (TopRow) alone.
    const bool scrolls = hasAutoScroll();
    setAutoScroll(false);
    m_settingCurrent = true;
    setCurrentCell(m_row, m_col);
    m_settingCurrent = false;
    setAutoScroll(scrolls);
}

} // namespace ui
