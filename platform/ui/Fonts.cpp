/*
 * Builds the monospaced font for the fixed-pitch lists and grids at a given point size.
 */
#include "Fonts.h"

namespace ui {

QFont fixedPitchFont(qreal pointSize)
{
    QFont font(QStringLiteral("Noto Sans Mono CJK JP"));
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPointSizeF(pointSize);
    return font;
}

} // namespace ui
