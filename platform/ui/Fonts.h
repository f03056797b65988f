#pragma once

#include <QFont>

namespace ui {

// The monospaced CJK font of the fixed-pitch lists and grids, whose lines are
// padded to columns by CP932 byte count (a double-byte character is two
// columns wide).
QFont fixedPitchFont(qreal pointSize = 9);

} // namespace ui
