/*
 * Collects the statement-detail entries once per program run: the text and plan routines taken as
 * they are, and a shaping toggle that passes one shared shaper to the shaping routine.
 */
#include "StatementDetail.h"

#include "sections/sql/ModuleDispSQLPlan.h"
#include "sections/sql/ModuleDispSqlShapingText.h"
#include "sections/sql/ModuleDispSqlText.h"
#include "sections/sql/clsSQLShaping.h"

namespace statementdetail {

const Entries& entries()
{
    // Function-local static, so the toggle always works on this one shaper and the shaping state
    // it holds across calls.
    static clsSQLShaping shaper; // the main window's one shaper
    static const Entries e{
        &ModuleDispSqlText::gDispSqlText,
        &ModuleDispSQLPlan::gDispSQLPlan,
        [](bool& shaped, ui::FlexGrid& sqlGrid) { ModuleDispSqlShapingText::gDispSqlShapingText(shaped, shaper, sqlGrid); },
    };
    return e;
}

} // namespace statementdetail
