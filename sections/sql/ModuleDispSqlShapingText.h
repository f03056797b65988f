#pragma once

class clsSQLShaping;
namespace ui { class FlexGrid; }

// The double-click on the statement text's column: the piece view becomes
// the shaped lines (shaped turns true) and the shaped lines the pieces again.
namespace ModuleDispSqlShapingText {

void gDispSqlShapingText(bool& shaped, clsSQLShaping& shaper, ui::FlexGrid& grid);

} // namespace ModuleDispSqlShapingText
