#include "DispStatementGrid.h"

#include <QString>

#include "session/ModuleCommon.h"
#include "platform/ui/FlexGrid.h"

namespace section {

void fillStatementGrid(ui::FlexGrid& g, const StatementGridFill& f)
{
    const int cols = static_cast<int>(f.headers.size());
    g.setVisible(false);
    g.Clear();
    g.setCols(2);
    g.setRows(2);
    g.setFixedCols(1);
    g.setFixedRows(1);
    g.setCols(cols);
    g.setRows(g.FixedRows() + f.rows);
    for (int c = 0; c < cols; ++c)
        g.setTextArray(c, QString::fromStdString(f.headers[static_cast<std::size_t>(c)]));
    if (f.headersOnly) {
        g.setRows(g.FixedRows());
    } else {
        for (int r = 1; r <= f.rows; ++r)
            g.setTextMatrix(r, 0, QString::number(r));
        if (f.rows > 0) {
            g.setTextMatrix(1, 1, QString::fromStdString(f.key));
            g.setTextMatrix(1, 2, QString::fromStdString(f.startId));
            g.setTextMatrix(1, 3, QString::fromStdString(f.endId));
        }
        for (int r = 1; r <= f.rows; ++r)
            for (int c = 4; c < cols; ++c)
                g.setTextMatrix(r, c, QString::fromStdString(f.cell(r - 1, c)));
    }
    ModuleCommon::gColWidthFit(g);
    g.setVisible(true);
    g.Refresh();
}

} // namespace section
