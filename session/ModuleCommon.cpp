#include "ModuleCommon.h"

#include "AppGlobals.h"
#include "ErrorBox.h"
#include "platform/oradb/OraDatabase.h"
#include "platform/ui/FlexGrid.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

// The help pages are compiled into this library; a static library's resources
// are registered only when asked for.
static void initHelpResource()
{
    Q_INIT_RESOURCE(help);
}

namespace ModuleCommon {
namespace {

constexpr int kMinColWidth = 500;
constexpr int kTwipsPerByte = 108;

} // namespace

bool OPEN_Conect(const std::string& userName, const std::string& password, const std::string& tnsName)
{
    try {
        // Stored before the logon: a failed attempt keeps its session.
        gOraSession = std::make_shared<oradb::OraSession>();
        const std::string connectText = userName + "/" + password;
        gOraDatabase = gOraSession->OpenDatabase(tnsName, connectText, oradb::ORADB_DEFAULT);
        return true;
    } catch (...) {
        logFailureAndShowBox("ModuleCommon", "OPEN_Conect");
        return false;
    }
}

bool CLOSE_Connect()
{
    try {
        gOraDatabase.reset();
        gOraSession.reset();
        return true;
    } catch (...) {
        logFailureAndShowBox("ModuleCommon", "CLOSE_Connect");
        return false;
    }
}

int cp932ByteLength(const QString& text)
{
    int bytes = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text.at(i).unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
            bytes += 2;
        } else if (u < 0x80 || (u >= 0xFF61 && u <= 0xFF9F)) {
            bytes += 1; // ASCII and half-width katakana are single bytes
        } else {
            bytes += 2;
        }
    }
    return bytes;
}

namespace {

// A column's width for its longest text of `bytes` CP932 bytes.
int fitWidth(std::int64_t bytes)
{
    const std::int64_t width = std::max<std::int64_t>(kMinColWidth, std::int64_t{kTwipsPerByte} * bytes);
    if (width > std::numeric_limits<int>::max())
        throw std::overflow_error("gColWidthFit: column width overflow");
    return static_cast<int>(width);
}

} // namespace

void gColWidthFit(ui::FlexGrid& grid)
{
    const int cols = grid.Cols();
    if (cols < 1 || grid.Rows() < 1)
        return;
    for (int c = 0; c < cols; ++c) {
        int bytes = 0;
        const int rows = grid.Rows();
        for (int r = 0; r < rows; ++r)
            bytes = std::max(bytes, cp932ByteLength(grid.TextMatrix(r, c)));
        grid.setColWidth(c, fitWidth(bytes));
    }
}

void fillGrid(ui::FlexGrid& g, GridText text)
{
    auto q = [](const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); };
    g.setVisible(false);
    // Shrunk before it is emptied: clearing first would empty every cell of
    // the earlier grid only to drop them. Rows first: they leave the table
    // as one block, columns one piece per row.
    g.setRows(2);
    g.setCols(2);
    g.Clear();
    g.setFixedCols(1);
    g.setFixedRows(1);
    const int cols = static_cast<int>(text.headers.size());
    g.setCols(cols);
    g.setRows(g.FixedRows() + text.rows);
    const int rows = g.Rows();
    // The columns' longest texts, measured as gColWidthFit measures them,
    // taken as the cells are written: every cell is empty until its write,
    // so unless a cell is written twice these are the grid's own.
    std::vector<int> widest(static_cast<std::size_t>(cols), 0);
    std::vector<bool> written(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols), false);
    bool eachOnce = true;
    const auto measured = [&](int r, int c, int bytes) {
        const std::size_t cell = static_cast<std::size_t>(r) * static_cast<std::size_t>(cols) + static_cast<std::size_t>(c);
        eachOnce = eachOnce && !written[cell];
        written[cell] = true;
        int& w = widest[static_cast<std::size_t>(c)];
        w = std::max(w, bytes);
    };
    const auto put = [&](int r, int c, const QString& s) {
        g.setTextMatrix(r, c, s);
        measured(r, c, cp932ByteLength(s));
    };
    {
        const ui::FlexGrid::FillScope fill(g);
        for (int c = 0; c < cols; ++c)
            put(0, c, q(text.headers[static_cast<std::size_t>(c)]));
        for (int r = 1; r <= text.rows; ++r)
            put(r, 0, QString::number(r));
        // The cells' texts go in as the UTF-8 they are; a text of ASCII
        // alone is as many CP932 bytes long as it has bytes.
        for (GridText::Cell& cell : text.cells) {
            const std::string& s = cell.text;
            const bool ascii = std::all_of(s.begin(), s.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x80; });
            const int bytes = ascii ? static_cast<int>(s.size()) : cp932ByteLength(q(s));
            if (text.keepValues) {
                const std::string value = s;
                g.setTextMatrixUtf8(cell.row, cell.col, std::move(cell.text));
                g.setCellValue(cell.row, cell.col, value);
            } else {
                g.setTextMatrixUtf8(cell.row, cell.col, std::move(cell.text));
            }
            measured(cell.row, cell.col, bytes);
        }
    }
    if (eachOnce) {
        for (int c = 0; c < cols; ++c)
            g.setColWidth(c, fitWidth(widest[static_cast<std::size_t>(c)]));
    } else {
        gColWidthFit(g);
    }
    g.setVisible(true);
    g.Refresh();
}

bool gWidthScrollCheck(ui::FlexGrid& grid)
{
    try {
        std::int32_t total = 0;
        for (int i = 0; i < grid.Cols(); ++i) {
            if (__builtin_add_overflow(total, grid.ColWidth(i), &total))
                throw std::overflow_error("gWidthScrollCheck: width total overflow");
        }
        // Half to even, as the conversion to a whole number rounds.
        const int previous = std::fegetround();
        std::fesetround(FE_TONEAREST);
        const double quotient = std::nearbyint(total / 14.48);
        std::fesetround(previous);
        return grid.Width() < quotient;
    } catch (...) {
        showErrorBox("ModuleCommon", "gWidthScrollCheck");
        return false;
    }
}

QString helpFilePath()
{
    static const bool registered = (initHelpResource(), true);
    (void)registered;
    return QStringLiteral(":/help/Sennavik.html");
}

} // namespace ModuleCommon
