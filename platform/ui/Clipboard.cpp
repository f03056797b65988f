#include "Clipboard.h"

#include "FlexGrid.h"

#include <QClipboard>
#include <QGuiApplication>

namespace ui {

void copyGridSelection(const FlexGrid& grid)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(grid.Clip());
}

} // namespace ui
