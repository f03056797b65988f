#include "Clipboard.h"

#include "FlexGrid.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace ui {

void copyGridSelection(const FlexGrid& grid)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    auto* data = new QMimeData;
    data->setText(grid.Clip());
    data->setHtml(grid.ClipHtml());
    clipboard->setMimeData(data);
}

} // namespace ui
