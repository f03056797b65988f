/*
 * Toggles the statement-text grid between the original pieces and the shaped lines, with `shaped`
 * recording which one is shown. Shaping reads the grid's current rows and cells through a
 * GridView, and only then does draw rewrite the grid.
 */
#include "ModuleDispSqlShapingText.h"

#include <QString>

#include "DispStatementGrid.h"
#include "session/ModuleCommon.h"
#include "clsSQLShaping.h"
#include "platform/ui/FlexGrid.h"

namespace ModuleDispSqlShapingText {
namespace {

// Rewrites the grid using the shaper's column names and its first three column values. The text in
// row r is the shaped or the original line r.
void draw(const clsSQLShaping& s, ui::FlexGrid& grid, int rows, bool shapedLines)
{
    const std::string headers[] = {"NO", s.Col1Name(), s.Col2Name(), s.Col3Name(), s.Col4Name()};
    section::fillStatementGrid(grid, {headers, rows, false, s.Col1Value(), s.Col2Value(), s.Col3Value(),
                                      [&](int r, int) { return shapedLines ? s.shp_sql_text(r) : s.org_sql_text(r); }});
}

void DispSqlShapingText_Shaped(bool& shaped, clsSQLShaping& shaper, ui::FlexGrid& grid)
{
    const clsSQLShaping::GridView view{
        [&grid] { return grid.Rows(); },
        [&grid](int c) { return grid.TextArray(c).toStdString(); },
        [&grid](int r, int c) { return grid.TextMatrix(r, c).toStdString(); },
        [](const std::string& text) { return ModuleCommon::cp932ByteLength(QString::fromStdString(text)); }};
    // If Initialize or ExecShaping fails, shaped stays false and the grid is left as it was.
    if (!shaper.Initialize(view))
        return;
    if (!shaper.ExecShaping())
        return;
    shaped = true;
    draw(shaper, grid, shaper.shp_rownum(), true);
}

void DispSqlShapingText_Pieces(bool& shaped, clsSQLShaping& shaper, ui::FlexGrid& grid)
{
    // The pieces come from the shaper's stored original rows, not from the grid.
    shaped = false;
    draw(shaper, grid, shaper.org_rownum(), false);
}

} // namespace

void gDispSqlShapingText(bool& shaped, clsSQLShaping& shaper, ui::FlexGrid& grid)
{
    if (shaped)
        DispSqlShapingText_Pieces(shaped, shaper, grid);
    else
        DispSqlShapingText_Shaped(shaped, shaper, grid);
}

} // namespace ModuleDispSqlShapingText
