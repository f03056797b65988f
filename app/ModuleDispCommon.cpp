#include "ModuleDispCommon.h"

#include "ListLines.h"
#include "FormMain.h"
#include "platform/oradb/OraDatabase.h"
#include "platform/ui/MessageService.h"
#include "session/ActionRead.h"
#include "session/AppGlobals.h"
#include "session/clsDbInstance.h"
#include "session/clsSnapId.h"
#include "session/clsSnapRange.h"

namespace ModuleDispCommon {

ListLoad gDispDbInstance_Load(FormMain& form)
{
    gDbInstance = std::make_unique<clsDbInstance>();
    gDbInstance->Initialize(gOraDatabase);
    if (!gDbInstance->getDB_INSTANCE()) {
        ui::MsgBox("DB_INSTANCEの取得に失敗しました", ui::MsgIcon::Critical);
        return gDbInstance->refusedBusy() ? ListLoad::Busy : ListLoad::Failed;
    }
    if (gDbInstance->rownum() == 0) {
        ui::MsgBox("有効なDB_INSTANCE情報が存在しませんでした", ui::MsgIcon::Critical);
        return ListLoad::Empty;
    }
    form.ComboDbInstance.Clear();
    for (int i = 0; i < gDbInstance->rownum(); ++i) {
        form.ComboDbInstance.AddItem(QString::fromStdString(listlines::dbInstanceLine(*gDbInstance, i)));
        form.ComboDbInstance.setItemData(i, i);
    }
    return ListLoad::Loaded;
}

ListLoad gDispSnapId_Load(FormMain& form, const std::string& dbid, const std::string& instanceNumber, bool useRange)
{
    // Loaded beside the list shown, which the sections and the list's lines
    // read until the new one takes its place: a load refused while another
    // program writes the file leaves the list shown as it is.
    auto loaded = std::make_unique<clsSnapId>();
    loaded->Initialize(gOraDatabase);
    std::string start, end;
    if (useRange && gSnapRange) {
        start = gSnapRange->GET_START_ID();
        end = gSnapRange->GET_END_ID();
    }
    loaded->setBAIND_VALUE(dbid, instanceNumber, start, end);
    if (!loaded->getSTART_END_SNAP_ID(useRange)) {
        const bool busy = loaded->refusedBusy();
        if (!busy)
            gSnapId = std::move(loaded);
        ui::MsgBox("SNAP_IDの取得に失敗しました", ui::MsgIcon::Critical);
        return busy ? ListLoad::Busy : ListLoad::Failed;
    }
    gSnapId = std::move(loaded);
    gSnapId->unsetBAIND_VALUE();
    form.mainGridRecord().intervalListReplaced();
    if (gSnapId->rownum() == 0) {
        ui::MsgBox("SNAP_IDが2件未満でした", ui::MsgIcon::Critical);
        form.ListSnapId.Clear();
        return ListLoad::Empty;
    }
    // The lines are made as they are shown, from the list the global holds
    // then: a reload replaces the global before its lines (a repaint in
    // between shows blank lines, never a list that is gone).
    form.ListSnapId.setLines(gSnapId->rownum(), [](int i) {
        return gSnapId && i < gSnapId->rownum() ? QString::fromStdString(listlines::snapIdLine(*gSnapId, i)) : QString();
    });
    return ListLoad::Loaded;
}

void clearSnapIdList(FormMain& form)
{
    gSnapId = std::make_unique<clsSnapId>();
    gSnapId->Initialize(gOraDatabase);
    form.mainGridRecord().intervalListReplaced();
    form.ListSnapId.Clear();
}

void gDispSection_Load(FormMain& form, const std::string& version, const std::string& parallel)
{
    form.ListSection.Clear();
    int index = 0;
    for (const catalogue::SectionRow& e : catalogue::sections()) {
        if (!catalogue::isOffered(e.availability(), version, parallel))
            continue;
        form.ListSection.AddItem(QString::fromUtf8(e.text.data(), static_cast<qsizetype>(e.text.size())));
        form.ListSection.item(index++)->setData(Qt::UserRole, e.id);
    }
    // The section list has no click handler: selecting draws nothing.
    if (form.ListSection.ListCount() > 0)
        form.ListSection.setListIndex(0);
}

namespace {

// What the section recipes draw with: the session's database and interval
// list, the main grid, the selected interval and the version. The section
// about to be drawn becomes the session's action, for the DBA watching it.
section::DrawContext drawContext(FormMain& form, const std::string& version, const catalogue::SectionRow& section)
{
    if (gOraDatabase)
        gOraDatabase->setAction(section.text);
    return {gOraDatabase, gSnapId.get(), &form.MSFlexGridMain, form.ListSnapId.ListIndex(), version};
}

// The catalogue row of the selected list item, found by the id the item
// carries; nullptr when nothing is selected or the item carries no id.
const catalogue::SectionRow* selectedSection(FormMain& form, std::span<const catalogue::SectionRow> table)
{
    const int index = form.ListSection.ListIndex();
    if (index < 0)
        return nullptr;
    bool isId = false;
    const int id = form.ListSection.item(index)->data(Qt::UserRole).toInt(&isId);
    return isId ? catalogue::findById(table, id) : nullptr;
}

// After a draw that left the grid as it was (a failure): the grid shows
// nothing the lists do not name. The selected section's grid, drawn from the
// interval list shown, keeps its rows, and the list's highlight goes back to
// the interval they are of; that section's series over that list stays, as
// it is of every interval. Anything else (another section's rows, another
// instance's or another range's, rows left half-drawn) is emptied to its
// header row.
void showOnlyWhatTheListsName(FormMain& form, int sectionId)
{
    const MainGridContent& shown = form.mainGridContent();
    if (shown.sectionId == sectionId && shown.ofListShown) {
        if (shown.kind == MainGridContent::Kind::Series)
            return;
        if (shown.kind == MainGridContent::Kind::SectionGrid && shown.interval >= 0
            && shown.interval < form.ListSnapId.ListCount()) {
            form.ListSnapId.setListIndexQuietly(shown.interval);
            return;
        }
    }
    form.mainGridRecord() = {};
    form.MSFlexGridMain.setRows(form.MSFlexGridMain.FixedRows());
}

} // namespace

bool gDispSection_Grid(FormMain& form, const std::string& version, std::span<const catalogue::SectionRow> table)
{
    form.MSFlexGridMain.setVisible(true);
    form.MSFlexGridSql.setVisible(false);
    form.MSFlexGridPlan.setVisible(false);
    const catalogue::SectionRow* row = selectedSection(form, table);
    if (!row)
        return true;
    for (const char* key : {"GRID", "SQL", "PLAN"})
        form.ToolbarTop.setButtonEnabled(QString::fromLatin1(key), row->statementButtons());
    if (!row->entry->grid)
        return true;
    const section::DrawContext ctx = drawContext(form, version, *row);
    // Ended unchecked: every statement under it runs in a recipe's own
    // scope (GridRecipes), which looks at the read before its rows are
    // drawn; nothing read here is used after that look. The boxes of its
    // failures are shown once it has ended, the grid and the lists in step.
    const ActionRead read(ctx.database);
    MainGridContent drawn{MainGridContent::Kind::SectionGrid, row->id, version, 0, {}};
    drawn.interval = ctx.selected;
    try {
        if (form.mainGridRecord().draw(std::move(drawn), [&] { return row->entry->grid(ctx); }))
            return true;
    } catch (...) {
        showOnlyWhatTheListsName(form, row->id);
        throw;
    }
    showOnlyWhatTheListsName(form, row->id);
    return false;
}

bool gDispSection_TimeSeries(FormMain& form, const std::string& version, std::span<const catalogue::SectionRow> table)
{
    // The series of what the grid shows, whatever the list selects now: a
    // section's grid keys the clicked row's series, a series left in place
    // by a failed draw is drawn again from the row it came from. A grid drawn
    // on another version (an instance of another version chosen since) has
    // rows the version's own layout does not name: nothing.
    const MainGridContent& shown = form.mainGridContent();
    if (shown.kind == MainGridContent::Kind::Nothing || shown.version != version)
        return false;
    const catalogue::SectionRow* row = catalogue::findById(table, shown.sectionId);
    if (!row || !row->entry->series.draw)
        return false;
    int from = shown.fromRow;
    std::vector<std::optional<std::string>> cells = shown.fromCells;
    if (shown.kind == MainGridContent::Kind::SectionGrid) {
        // The row's data: the values the section's grid was filled from, not
        // the texts shown; a cell given no value keys nothing.
        const ui::FlexGrid& grid = form.MSFlexGridMain;
        from = grid.Row();
        cells.clear();
        if (from >= 0 && from < grid.Rows())
            for (int c = 0; c < grid.Cols(); ++c)
                cells.push_back(grid.CellValue(from, c));
    }
    section::ClickedRow clicked;
    clicked.row = from;
    clicked.cell = [&cells](int col) -> std::optional<std::string> {
        if (col < 0 || static_cast<std::size_t>(col) >= cells.size())
            return std::nullopt;
        return cells[static_cast<std::size_t>(col)];
    };
    // Every statement of the series in one read transaction. Ended
    // unchecked: the statements run in the recipe's own scope, which looks
    // at the read before its rows are drawn (no section runs one outside).
    // The boxes of its failures are shown once it has ended.
    const section::DrawContext ctx = drawContext(form, version, *row);
    const ActionRead read(ctx.database);
    const MainGridContent drawn{MainGridContent::Kind::Series, row->id, version, from, cells};
    return form.mainGridRecord().draw(drawn, [&] { return row->entry->series.draw(ctx, clicked); });
}

} // namespace ModuleDispCommon
